#pragma once
// Makes a folder the current directory for a scope, as the launcher runs in the disc's folder.
#include <filesystem>
#include <string>

class TCurrentDirectory {
 public:
  explicit TCurrentDirectory(const std::string& nativeDir) : FSaved(std::filesystem::current_path()) {
    std::filesystem::current_path(nativeDir);
  }
  ~TCurrentDirectory() {
    std::error_code ignored;
    std::filesystem::current_path(FSaved, ignored);
  }
  TCurrentDirectory(const TCurrentDirectory&) = delete;
  TCurrentDirectory& operator=(const TCurrentDirectory&) = delete;

 private:
  std::filesystem::path FSaved;
};
