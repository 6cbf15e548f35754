#pragma once
// A private headless Wayland compositor (weston, drawing in memory) for end-to-end tests: a
// program started on it, and screenshots of the whole output read back as pictures.
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "images/png/png_image.h"

class WaylandSession {
 public:
  static bool Available() { return access("/usr/bin/weston", X_OK) == 0 && access("/usr/bin/weston-screenshooter", X_OK) == 0; }

  WaylandSession() {
    char pattern[] = "/tmp/discmenu-wayland-XXXXXX";
    FRuntime = mkdtemp(pattern);
    chmod(FRuntime.c_str(), 0700);
    // --debug lets the screenshooter client read the output back.
    FCompositor = Spawn({"weston", "--backend=headless-backend.so", "--use-pixman", "--debug", "--socket=discmenu-test",
                         "--width=1024", "--height=768", "--idle-time=0"},
                        FRuntime, {});
    for (int attempt = 0; attempt < 100 && !std::filesystem::exists(FRuntime + "/discmenu-test"); ++attempt)
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  ~WaylandSession() {
    kill(FCompositor, SIGTERM);
    waitpid(FCompositor, nullptr, 0);
    std::filesystem::remove_all(FRuntime);
  }

  bool Running() const { return std::filesystem::exists(FRuntime + "/discmenu-test"); }

  // Starts a program on the compositor with Qt's Wayland platform, in a folder.
  pid_t Start(const std::vector<std::string>& argv, const std::string& folder,
              const std::vector<std::string>& environment = {}) {
    std::vector<std::string> env = environment;
    env.push_back("QT_QPA_PLATFORM=wayland");
    return Spawn(argv, folder, env);
  }

  // The whole output as a picture, or nothing when no screenshot came.
  std::optional<TBitmap> Screenshot() {
    for (const auto& entry : std::filesystem::directory_iterator(FRuntime))
      if (entry.path().extension() == ".png") std::filesystem::remove(entry.path());
    const pid_t shooter = Spawn({"weston-screenshooter"}, FRuntime, {});
    waitpid(shooter, nullptr, 0);
    for (const auto& entry : std::filesystem::directory_iterator(FRuntime)) {
      if (entry.path().extension() != ".png") continue;
      std::ifstream in(entry.path(), std::ios::binary);
      const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      TPNGImage picture;
      picture.LoadFromBytes(bytes.data(), bytes.size());
      return TBitmap(picture);
    }
    return std::nullopt;
  }

 private:
  pid_t Spawn(const std::vector<std::string>& argv, const std::string& folder, const std::vector<std::string>& extraEnv) {
    std::vector<std::string> env = {"XDG_RUNTIME_DIR=" + FRuntime, "WAYLAND_DISPLAY=discmenu-test"};
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    const pid_t pid = fork();
    if (pid == 0) {
      if (chdir(folder.c_str()) != 0) _exit(126);
      for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
      unsetenv("DISPLAY");  // nothing may fall back to X
      std::vector<char*> args;
      for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
      args.push_back(nullptr);
      const int devnull = open("/dev/null", O_WRONLY);
      if (devnull >= 0) dup2(devnull, STDERR_FILENO);
      execvp(args[0], args.data());
      _exit(127);
    }
    return pid;
  }

  std::string FRuntime;
  pid_t FCompositor = -1;
};
