#pragma once
// Shared by the launcher's tests: a recording desktop opener to put first on PATH, the log it
// writes ("<working folder>|<argument>" a line), and writing a skin file into a disc folder.
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "launcher/skin_file.h"

// Writes an executable "xdg-open" into binFolder that appends each request to log.
inline void InstallRecordingOpener(const std::string& binFolder, const std::string& log) {
  const std::string opener = binFolder + "/xdg-open";
  std::ofstream(opener) << "#!/bin/sh\nprintf '%s|%s\\n' \"$PWD\" \"$1\" >> '" << log << "'\n";
  chmod(opener.c_str(), 0755);
}

// The requests logged so far, waiting up to five seconds for `count` of them (openers run
// detached).
inline std::vector<std::string> ReadOpenLog(const std::string& log, size_t count) {
  std::vector<std::string> lines;
  for (int attempt = 0; attempt < 100; ++attempt) {
    lines.clear();
    std::ifstream in(log);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    if (lines.size() >= count) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return lines;
}

inline void WriteSkinInto(const std::string& discFolder, const TSkinFile& skin) {
  const std::vector<uint8_t> bytes = WriteSkinFile(skin);
  std::ofstream(discFolder + "/init.str", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
