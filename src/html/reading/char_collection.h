#pragma once
// Bytes of page text waiting to be converted to UTF-16, each with its source position.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class TCharCollection {
 public:
  TCharCollection();
  void Add(char byte, int32_t pos) {
    FChars.push_back(byte);
    FIndices.push_back(pos);
  }
  // Appends count bytes whose positions follow on from firstPos.
  void AddRun(const char* bytes, size_t count, int32_t firstPos);
  void Concat(const TCharCollection& other);
  const std::string& GetAsString() const { return FChars; }
  const std::vector<int32_t>& Positions() const { return FIndices; }
  int GetSize() const { return static_cast<int>(FChars.size()); }
  void Clear() {
    FChars.clear();
    FIndices.clear();
  }

 private:
  std::string FChars;
  std::vector<int32_t> FIndices;
};
