// Time from process start to the first painted window: the launcher on the demo disc beside a
// minimal Qt program that shows one painted window (this program itself, started with
// --minimal-window), and the launcher on a copy of the demo disc whose welcome page is a 10 MB
// page (the window must not wait for its start pages). Both run in one private X server; the first paint is seen when a pixel of
// the new window is no longer black.
// Qt's headers come before X11's, whose macros (Status, Bool) they would otherwise meet.
#include <QApplication>
#include <QPainter>
#include <QWidget>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "generated_pages.h"

namespace {

std::string gSelf;
std::string gDisplay;
Display* gX = nullptr;

struct MinimalWindow : QWidget {
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Qt::white); }
};

int RunMinimalWindow(int argc, char** argv) {
  QApplication app(argc, argv);
  MinimalWindow w;
  w.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  w.resize(480, 320);
  w.show();
  return app.exec();
}

pid_t Spawn(const std::vector<std::string>& argv, const std::string& folder) {
  const pid_t pid = fork();
  if (pid == 0) {
    if (!folder.empty() && chdir(folder.c_str()) != 0) _exit(126);
    setenv("DISPLAY", gDisplay.c_str(), 1);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  return pid;
}

// Waits until a viewable top-level window shows a non-black pixel at (x, y).
bool WaitForFirstPaint(int x, int y) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < end) {
    Window root = DefaultRootWindow(gX), parent, *children = nullptr;
    unsigned count = 0;
    XQueryTree(gX, root, &root, &parent, &children, &count);
    for (unsigned i = 0; i < count; ++i) {
      XWindowAttributes a;
      if (!XGetWindowAttributes(gX, children[i], &a) || a.map_state != IsViewable || a.width <= x) continue;
      XImage* image = XGetImage(gX, children[i], x, y, 1, 1, AllPlanes, ZPixmap);
      const bool painted = image && (XGetPixel(image, 0, 0) & 0xFFFFFF) != 0;
      if (image) XDestroyImage(image);
      if (painted) {
        XFree(children);
        return true;
      }
    }
    if (children) XFree(children);
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  return false;
}

void TimeStartUp(benchmark::State& state, const std::vector<std::string>& argv, const std::string& folder) {
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = Spawn(argv, folder);
    const bool painted = WaitForFirstPaint(100, 40);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    if (!painted) {
      state.SkipWithError("no painted window");
      break;
    }
    state.SetIterationTime(std::chrono::duration<double>(elapsed).count());
  }
}

void BM_LauncherDemoDisc(benchmark::State& state) {
  TimeStartUp(state, {std::string(DISCMENU_BINARY_DIR) + "/src/launcher/discmenu"},
              std::string(DISCMENU_BINARY_DIR) + "/demo-disc");
}
void BM_MinimalQtWindow(benchmark::State& state) { TimeStartUp(state, {gSelf, "--minimal-window"}, ""); }

// A copy of the demo disc with a 10 MB page of paragraphs, inline tags and links as its welcome
// page, made once.
const std::string& BigStartPageDisc() {
  static std::string folder;
  if (folder.empty()) {
    namespace fs = std::filesystem;
    folder = "/tmp/discmenu-bench-bigstart-" + std::to_string(getpid());
    fs::copy(std::string(DISCMENU_BINARY_DIR) + "/demo-disc", folder, fs::copy_options::recursive);
    std::ofstream(folder + "/pages/welcome.htm", std::ios::binary | std::ios::trunc)
        << generated_pages::Page(1, 10 * generated_pages::kMB);
  }
  return folder;
}

void BM_LauncherDemoDiscOwnStartPage(benchmark::State& state) { BM_LauncherDemoDisc(state); }
void BM_LauncherDemoDisc10MBStartPage(benchmark::State& state) {
  TimeStartUp(state, {std::string(DISCMENU_BINARY_DIR) + "/src/launcher/discmenu"}, BigStartPageDisc());
}

BENCHMARK(BM_LauncherDemoDisc)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);
BENCHMARK(BM_MinimalQtWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);
BENCHMARK(BM_LauncherDemoDiscOwnStartPage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_LauncherDemoDisc10MBStartPage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--minimal-window") == 0) return RunMinimalWindow(argc, argv);
  gSelf = argv[0];
  int fds[2];
  if (pipe(fds) != 0) return 1;
  const pid_t server = fork();
  if (server == 0) {
    close(fds[0]);
    const std::string fd = std::to_string(fds[1]);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp", nullptr);
    _exit(127);
  }
  close(fds[1]);
  std::string number;
  char c;
  while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  gDisplay = ":" + number;
  gX = XOpenDisplay(gDisplay.c_str());
  if (!gX) return 1;
  // Windows come and go while they are polled; a request on one that is gone is no reason to stop.
  XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  XCloseDisplay(gX);
  std::filesystem::remove_all("/tmp/discmenu-bench-bigstart-" + std::to_string(getpid()));
  kill(server, SIGTERM);
  waitpid(server, nullptr, 0);
  return 0;
}
