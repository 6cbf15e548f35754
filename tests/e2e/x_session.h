#pragma once
// A private X server (Xvfb) for end-to-end tests, the program under test started in a disc
// folder, and what the tests read back: windows, their geometry and shape, and input sent with
// xdotool.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

class XSession {
 public:
  XSession() {
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("pipe");
    const std::string fd = std::to_string(fds[1]);
    FServer = Spawn({"Xvfb", "-displayfd", fd, "-screen", "0", "1024x768x24", "-nolisten", "tcp"}, "");
    close(fds[1]);
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) throw std::runtime_error("Xvfb did not start");
    FDisplayName = ":" + number;
    FDisplay = XOpenDisplay(FDisplayName.c_str());
    if (!FDisplay) throw std::runtime_error("cannot open " + FDisplayName);
    // A window that goes away between two requests is no reason to end the tests.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  }
  ~XSession() {
    if (FDisplay) XCloseDisplay(FDisplay);
    kill(FServer, SIGTERM);
    waitpid(FServer, nullptr, 0);
  }

  const std::string& DisplayName() const { return FDisplayName; }
  Display* display() const { return FDisplay; }

  // Starts a program with DISPLAY set, in a folder, with extra environment entries.
  pid_t Start(const std::vector<std::string>& argv, const std::string& folder,
              const std::vector<std::string>& environment = {}) {
    std::vector<std::string> env = environment;
    env.push_back("DISPLAY=" + FDisplayName);
    env.push_back("QT_QPA_PLATFORM=xcb");  // the tests themselves may run off screen
    return Spawn(argv, folder, env);
  }

  // The first mapped top-level window of the given size, or of any size when 0; waits up to
  // seconds.
  std::optional<Window> WaitForWindow(int width = 0, int height = 0, int seconds = 20) {
    for (int attempt = 0; attempt < seconds * 10; ++attempt) {
      Window root = DefaultRootWindow(FDisplay), parent, *children = nullptr;
      unsigned count = 0;
      XQueryTree(FDisplay, root, &root, &parent, &children, &count);
      std::optional<Window> found;
      for (unsigned i = 0; i < count && !found; ++i) {
        XWindowAttributes a;
        if (XGetWindowAttributes(FDisplay, children[i], &a) && a.map_state == IsViewable && a.width > 1 &&
            (width == 0 || (a.width == width && a.height == height)))
          found = children[i];
      }
      if (children) XFree(children);
      if (found) return found;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return std::nullopt;
  }

  // How many top-level windows are viewable now.
  int ViewableWindows() {
    Window root = DefaultRootWindow(FDisplay), parent, *children = nullptr;
    unsigned count = 0;
    XQueryTree(FDisplay, root, &root, &parent, &children, &count);
    int viewable = 0;
    for (unsigned i = 0; i < count; ++i) {
      XWindowAttributes a;
      if (XGetWindowAttributes(FDisplay, children[i], &a) && a.map_state == IsViewable && a.width > 1) ++viewable;
    }
    if (children) XFree(children);
    return viewable;
  }

  // Position of the window's top-left corner on the screen.
  std::pair<int, int> Position(Window w) {
    XSync(FDisplay, False);
    int x = 0, y = 0;
    Window child;
    XTranslateCoordinates(FDisplay, w, DefaultRootWindow(FDisplay), 0, 0, &x, &y, &child);
    return {x, y};
  }

  // The window's bounding shape as rectangles (left, top, right, bottom), relative to the window.
  std::vector<XRectangle> Shape(Window w) {
    XSync(FDisplay, False);
    int count = 0, ordering = 0;
    XRectangle* rects = XShapeGetRectangles(FDisplay, w, ShapeBounding, &count, &ordering);
    std::vector<XRectangle> out(rects, rects + count);
    if (rects) XFree(rects);
    return out;
  }

  // The colour shown at a screen point, as 0xRRGGBB.
  uint32_t ScreenPixel(int x, int y) {
    XSync(FDisplay, False);
    XImage* image = XGetImage(FDisplay, DefaultRootWindow(FDisplay), x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) return 0;
    const uint32_t pixel = static_cast<uint32_t>(XGetPixel(image, 0, 0)) & 0xFFFFFF;
    XDestroyImage(image);
    return pixel;
  }

  // Runs xdotool with the arguments on this display and waits for it.
  void Xdotool(const std::vector<std::string>& args) {
    std::vector<std::string> argv = {"xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    const pid_t pid = Start(argv, "");
    waitpid(pid, nullptr, 0);
  }

  // Waits up to timeout for a process to end; its exit code, or nullopt while it still runs.
  static std::optional<int> WaitForExit(pid_t pid, std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    do {
      int status = 0;
      if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } while (std::chrono::steady_clock::now() < end);
    return std::nullopt;
  }

 private:
  static pid_t Spawn(const std::vector<std::string>& argv, const std::string& folder,
                     const std::vector<std::string>& extraEnv = {}) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
      const std::string entry = *e;
      bool replaced = false;
      for (const std::string& extra : extraEnv)
        if (entry.substr(0, entry.find('=') + 1) == extra.substr(0, extra.find('=') + 1)) replaced = true;
      if (!replaced) env.push_back(entry);
    }
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    const pid_t pid = fork();
    if (pid == 0) {
      if (!folder.empty() && chdir(folder.c_str()) != 0) _exit(126);
      std::vector<char*> args, envp;
      for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
      args.push_back(nullptr);
      for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
      envp.push_back(nullptr);
      execvpe(args[0], args.data(), envp.data());
      _exit(127);
    }
    return pid;
  }

  pid_t FServer = -1;
  std::string FDisplayName;
  Display* FDisplay = nullptr;
};
