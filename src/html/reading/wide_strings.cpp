/*
 * Works on UTF-16 text in two forms: zero-terminated pointers, scanned unit by unit up to the 0,
 * and string views, which carry their own length. The case and code-page work goes to platform
 * routines, and the two conversions first swap an unsupported code page for CP_ACP. Nothing is
 * kept between calls.
 */
#include "html/reading/wide_strings.h"

#include "platform/codepages.h"

size_t StrLenW(const char16_t* str) {
  const char16_t* p = str;
  while (*p) ++p;
  return static_cast<size_t>(p - str);
}

const char16_t* StrPosW(const char16_t* str, const char16_t* subStr) {
  if (!*subStr) return nullptr;
  for (const char16_t* s = str; *s; ++s) {
    const char16_t* a = s;
    const char16_t* b = subStr;
    // The test of *a stops the walk at the end of str; without it two terminators would compare
    // equal and both pointers would run past them.
    while (*a && *a == *b) {
      ++a;
      ++b;
    }
    if (!*b) return s;
  }
  return nullptr;
}

const char16_t* StrScanW(const char16_t* str, char16_t ch) {
  for (const char16_t* p = str;; ++p) {
    if (*p == ch) return p;
    if (!*p) return nullptr;
  }
}

const char16_t* StrRScanW(const char16_t* str, char16_t ch) {
  const char16_t* found = nullptr;
  for (const char16_t* p = str;; ++p) {
    if (*p == ch) found = p;
    if (!*p) return found;
  }
}

int WidePos(std::u16string_view subStr, std::u16string_view str) {
  if (subStr.empty()) return 0;
  const size_t at = str.find(subStr);
  // Found at index 1, as "b" in "abc", gives 2, which leaves 0 free for "absent".
  return at == std::u16string_view::npos ? 0 : static_cast<int>(at) + 1;
}

std::u16string WideUpperCase1(std::u16string_view str) { return WideUpperCase(str); }
std::u16string WideLowerCase1(std::u16string_view str) { return WideLowerCase(str); }

bool WideSameText1(std::u16string_view a, std::u16string_view b) {
  return a.size() == b.size() && WideUpperCase1(a) == WideUpperCase1(b);
}

bool WideSameStr1(std::u16string_view a, std::u16string_view b) { return a == b; }

// For text of blanks only, first reaches last, the second loop does not run and the result is
// empty.
std::u16string WideTrim(std::u16string_view str) {
  size_t first = 0;
  size_t last = str.size();
  while (first < last && str[first] < 33) ++first;
  while (last > first && str[last - 1] < 33) --last;
  return std::u16string(str.substr(first, last - first));
}

std::u16string MultibyteToWideString(int codePage, std::string_view bytes) {
  if (!IsCodePageSupported(codePage)) codePage = CP_ACP;
  return MultiByteToWide(codePage, bytes);
}

std::string WideStringToMultibyte(int codePage, std::u16string_view text) {
  if (!IsCodePageSupported(codePage)) codePage = CP_ACP;
  return WideToMultiByte(codePage, text);
}
