#pragma once
// Conversions between bytes in a Windows code page and UTF-16 / UTF-8.
// Code page numbers are the Windows ones (1251, 932, 65001, ...); 0, 1 and 2 stand for the
// system ANSI, OEM and Macintosh code pages. Conversion never fails: to UTF-16, bytes are read
// as the characters CharNextLength steps over, and a character that does not convert becomes
// one U+FFFD, so conversion and stepping always agree on where characters begin; to bytes, a
// unit that does not convert becomes "?". An unknown code page converts as Windows-1252.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

constexpr int CP_ACP = 0;
constexpr int CP_OEMCP = 1;
constexpr int CP_MACCP = 2;
constexpr int CP_UTF8 = 65001;

std::u16string MultiByteToWide(int codePage, std::string_view bytes);
// The same text, and for each of its units the offset of the first byte of the character it
// came from.
std::u16string MultiByteToWide(int codePage, std::string_view bytes, std::vector<uint32_t>& unitOffsets);
std::string WideToMultiByte(int codePage, std::u16string_view text);

// UTF-8 is the native text of the desktop; these go through UTF-16.
std::string CodePageToUtf8(int codePage, std::string_view bytes);
std::string Utf8ToCodePage(int codePage, std::string_view utf8);
// True when every character of utf8 can be written in codePage; otherwise the first one
// that cannot is stored in offender (as UTF-8).
bool Utf8FitsCodePage(int codePage, std::string_view utf8, std::string* offender = nullptr);

std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view text);

// True for the code pages this platform converts (including 0, 1 and 2).
bool IsCodePageSupported(int codePage);
// 0, 1 and 2 replaced by the system's code pages; other numbers unchanged.
int ResolveCodePage(int codePage);

// The system code pages follow the user's locale (LC_ALL, LC_CTYPE, LANG) as the desktop would
// choose them for its language: ANSI 1252, OEM 437/850 and Macintosh 10000 for languages
// without a code page of their own.
struct TSystemCodePages {
  int Ansi = 1252;
  int Oem = 437;
  int Mac = 10000;
};
TSystemCodePages SystemCodePagesForLocale(std::string_view localeName);
const TSystemCodePages& SystemCodePages();

// Number of bytes (1..size) of the character that starts at data in codePage; 0 when size is 0.
// Multi-byte code pages (932, 936, 949, 950, 1361, 65001) step over lead/trail pairs and UTF-8
// sequences; an invalid or cut sequence is one byte.
size_t CharNextLength(int codePage, const char* data, size_t size);
// Number of UTF-16 units the character of CharNextLength gives (2 for UTF-8 beyond U+FFFF).
size_t CharUnitCount(int codePage, const char* data, size_t length);
// True when every character of codePage is one byte.
bool IsSingleByteCodePage(int codePage);

// Unicode case mapping of each unit (the length never changes; surrogates stay as they are).
std::u16string WideUpperCase(std::u16string_view text);
std::u16string WideLowerCase(std::u16string_view text);
