#pragma once
// A run of UTF-16 text with the source position of every unit.
#include <cstdint>
#include <string>
#include <vector>

class TCharCollection;

class TokenObj {
 public:
  TokenObj();
  void AddUnicodeChar(char16_t unit, int32_t pos) {
    FText.push_back(unit);
    FPositions.push_back(pos);
  }
  // Converts the collected bytes from codePage (an unknown code page reads as the system ANSI
  // one); each unit gets the position of the first byte of the character it came from.
  void AddString(const TCharCollection& chars, int codePage);
  void Concat(const TokenObj& other);
  // 1-based; ignored when n is outside the token.
  void Remove(int n);
  void Replace(int n, char16_t unit);
  void Clear() {
    FText.clear();
    FPositions.clear();
  }

  const std::u16string& GetString() const { return FText; }
  const std::vector<int32_t>& Positions() const { return FPositions; }
  int Leng() const { return static_cast<int>(FText.size()); }

 private:
  std::u16string FText;
  std::vector<int32_t> FPositions;
};
