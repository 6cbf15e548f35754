#pragma once
// A disc folder made for one test: a temporary directory that is the current directory while
// the fixture lives, a skin file written into it, and a recording desktop opener first on PATH
// that appends "<working folder>|<argument>" to a log for every open request.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "../support/test_application.h"
#include "../support/recording_opener.h"
#include "launcher/skin_file.h"

// A control record of a skin: its kind, caption and bounds.
inline TSkinControl SkinControl(TSkinRecordKind kind, const std::string& caption, uint16_t left, uint16_t top,
                                uint16_t width, uint16_t height) {
  TSkinControl c;
  c.RecordKind = kind;
  c.Caption = caption;
  c.Left = left, c.Top = top, c.Width = width, c.Height = height;
  return c;
}

// An action record of a skin: the control it belongs to, the pane it loads into and its path.
inline TLaunchAction SkinAction(int control, int pane, const std::string& path = "") {
  TLaunchAction a;
  a.ControlIndex = control;
  a.PaneIndex = pane;
  a.SetPathText(path);
  return a;
}

class DiscFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApplication();
    char pattern[] = "/tmp/discmenu-disc-XXXXXX";
    FRoot = mkdtemp(pattern);
    FOldCwd = std::filesystem::current_path();
    std::filesystem::create_directories(FRoot + "/bin");
    FLog = FRoot + "/opened.log";
    InstallRecordingOpener(FRoot + "/bin", FLog);
    FOldPath = getenv("PATH") ? getenv("PATH") : "";
    setenv("PATH", (FRoot + "/bin:" + FOldPath).c_str(), 1);
    std::filesystem::create_directories(FRoot + "/disc");
    std::filesystem::current_path(FRoot + "/disc");
  }
  void TearDown() override {
    std::filesystem::current_path(FOldCwd);
    setenv("PATH", FOldPath.c_str(), 1);
    std::filesystem::remove_all(FRoot);
  }

  std::string Disc() const { return FRoot + "/disc"; }
  void WriteFile(const std::string& relative, const std::string& text) {
    const std::filesystem::path p = FRoot + "/disc/" + relative;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
  }
  void WriteExecutable(const std::string& relativeToRoot, const std::string& script) {
    const std::string p = FRoot + "/" + relativeToRoot;
    std::filesystem::create_directories(std::filesystem::path(p).parent_path());
    std::ofstream(p) << script;
    chmod(p.c_str(), 0755);
  }
  void WriteSkin(const TSkinFile& skin) { WriteSkinInto(FRoot + "/disc", skin); }
  std::string LogPath() const { return FLog; }

  // The open requests recorded so far, waiting up to a few seconds for `count` of them
  // (the shell's opener runs detached).
  std::vector<std::string> Opened(size_t count) { return ReadOpenLog(FLog, count); }
  // Nothing more arrives for a moment.
  std::vector<std::string> OpenedAfterQuiet() {
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    return Opened(0);
  }

 private:
  std::string FRoot, FLog, FOldPath;
  std::filesystem::path FOldCwd;
};
