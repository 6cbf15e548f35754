#pragma once
// Conversions between bytes in a Windows code page and UTF-16 / UTF-8.
// Code page numbers are the Windows ones (1251, 932, 65001, ...). Bytes that do not convert
// become U+FFFD (to UTF-16) or "?" (to bytes); conversion never fails.
#include <string>
#include <string_view>

constexpr int CP_UTF8 = 65001;

std::u16string MultiByteToWide(int codePage, std::string_view bytes);
std::string WideToMultiByte(int codePage, std::u16string_view text);

// UTF-8 is the native text of the desktop; these go through UTF-16.
std::string CodePageToUtf8(int codePage, std::string_view bytes);
std::string Utf8ToCodePage(int codePage, std::string_view utf8);
// True when every character of utf8 can be written in codePage; otherwise the first one
// that cannot is stored in offender (as UTF-8).
bool Utf8FitsCodePage(int codePage, std::string_view utf8, std::string* offender = nullptr);

std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view text);
