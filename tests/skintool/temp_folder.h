/*
 * Ties a uniquely named directory under /tmp to an object's lifetime: the constructor creates it
 * and the destructor deletes it with its contents. Reading and writing take paths relative to it.
 */
#pragma once
// A temporary folder for one test, removed with it, with small helpers to write and read files.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

class TempFolder {
 public:
  TempFolder() {
    char pattern[] = "/tmp/skintool-test-XXXXXX";
    // mkdtemp replaces the X's in place, so the pattern must be a writable array.
    FPath = mkdtemp(pattern);
  }
  ~TempFolder() {
    // The error_code overload reports a failed removal here instead of throwing from the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(FPath, ignored);
  }
  std::string Path(const std::string& relative = "") const { return relative.empty() ? FPath : FPath + "/" + relative; }

  void Write(const std::string& relative, const std::string& bytes) const {
    const std::filesystem::path p = Path(relative);
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
  }
  void Write(const std::string& relative, const std::vector<uint8_t>& bytes) const {
    Write(relative, std::string(bytes.begin(), bytes.end()));
  }
  std::vector<uint8_t> Read(const std::string& relative) const {
    std::ifstream in(Path(relative), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

 private:
  std::string FPath;
};
