#pragma once
// Helpers on UTF-16 text used by the HTML reading, layout and viewer layers.
#include <cstddef>
#include <string>
#include <string_view>

// Length of zero-terminated UTF-16 text.
size_t StrLenW(const char16_t* str);
// First occurrence of subStr in str (both zero-terminated), or nullptr.
const char16_t* StrPosW(const char16_t* str, const char16_t* subStr);
// First / last occurrence of ch in str, or nullptr. Searching for 0 finds the terminator.
const char16_t* StrScanW(const char16_t* str, char16_t ch);
const char16_t* StrRScanW(const char16_t* str, char16_t ch);

// 1-based position of subStr in str; 0 when absent (an empty subStr is absent).
int WidePos(std::u16string_view subStr, std::u16string_view str);
std::u16string WideUpperCase1(std::u16string_view str);
std::u16string WideLowerCase1(std::u16string_view str);
bool WideSameText1(std::u16string_view a, std::u16string_view b);
bool WideSameStr1(std::u16string_view a, std::u16string_view b);
// Removes units below 33 from both ends.
std::u16string WideTrim(std::u16string_view str);

inline int IntMin(int a, int b) { return a < b ? a : b; }
inline int IntMax(int a, int b) { return a > b ? a : b; }

// Code-page conversions; an unknown code page falls back to the system ANSI code page.
std::u16string MultibyteToWideString(int codePage, std::string_view bytes);
std::string WideStringToMultibyte(int codePage, std::u16string_view text);
