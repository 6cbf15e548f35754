#pragma once
// Character sets of pages: the names a page may give (META, FONT CHARSET), the Windows font
// character sets they stand for, the code pages of those, and the Japanese conversions that
// turn ISO-2022-JP and EUC-JP pages into Shift_JIS before they are read.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Windows font character-set numbers used by name here.
constexpr uint8_t ANSI_CHARSET = 0;
constexpr uint8_t SHIFTJIS_CHARSET = 128;
constexpr uint8_t EASTEUROPE_CHARSET = 238;
// Markers of the name table only: EUC-JP (converted to Shift_JIS) and ISO-8859-2.
constexpr uint8_t EucJpCharSetMarker = 30;
constexpr uint8_t Latin2CharSetMarker = 31;

// The code page of a character set (0, 1, 2 = system ANSI, OEM, Macintosh), or fallback when
// the set has none.
int CodePageOfCharSet(uint8_t charSet, int fallback);

// Sets the character set and code page carried by a property set for the requested character
// set. (The property set also gives its link fonts the resulting character set.)
void AssignCharSet(uint8_t requested, uint8_t& charSet, int& codePage);
// Code page 65001, character set 0.
void AssignUTF8(uint8_t& charSet, int& codePage);

// The document being read, as far as a character-set name can change it: "euc-jp" converts the
// whole document to Shift_JIS once, keeping the read cursor at the same offset.
class DocumentRecoder {
 public:
  virtual ~DocumentRecoder() = default;
  virtual void ConvertEucJpToShiftJis() = 0;
};

// Looks the lower-cased content up in the name table (a name matches anywhere in it, first entry
// wins). EUC-JP asks the document (when given) to convert itself and yields Shift_JIS.
bool TranslateCharset(std::string_view content, uint8_t& charSet, DocumentRecoder* document);

// True when the text holds ESC "$@" or ESC "$B" (the switch to JIS double-byte mode).
bool HasIso2022JpEscape(std::string_view text);
std::string Iso2022JpToShiftJis(std::string_view text);
// Keeps the length: every byte in gives one byte out.
std::string EucJpToShiftJis(std::string_view text);

// A page that starts with a UTF-16 byte-order mark (FF FE little-endian, FE FF big-endian),
// as UTF-8 without the mark, to be read in code page 65001; nothing for any other page. (A UTF-8
// mark is taken where the page is read.)
std::optional<std::string> Utf16PageAsUtf8(std::string_view page);
