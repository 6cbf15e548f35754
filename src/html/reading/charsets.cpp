/*
 * Resolves a character set named by a page to a font character set and code page, and re-encodes
 * Japanese and UTF-16 pages into forms the reader takes. TranslateCharset turns a name into a set
 * number, which may be the marker 31; AssignCharSet then resolves that marker to a real set and
 * code page. Both Japanese decoders share one row and cell conversion. Nothing here keeps state
 * between calls.
 */
#include "html/reading/charsets.h"

#include <array>

#include "platform/ascii.h"
#include "platform/codepages.h"

namespace {

struct CharSetName {
  std::string_view name;
  uint8_t charSet;
};

// Searched in order; "8859-1" comes before "8859-15" so that Latin-9 reads as ANSI too.
constexpr std::array<CharSetName, 46> kCharSetNames{{
    {"1252", 0},         {"8859-1", 0},     {"1253", 161},     {"8859-7", 161},
    {"1250", 238},       {"8859-2", 31},    {"1251", 204},     {"8859-5", 204},
    {"koi", 204},        {"866", 204},      {"1254", 162},     {"8859-3", 162},
    {"8859-9", 162},     {"1257", 186},     {"8859-4", 186},   {"932", 128},
    {"949", 129},        {"936", 134},      {"950", 136},      {"1255", 177},
    {"1256", 178},       {"1258", 163},     {"874", 222},      {"ansi", 0},
    {"default", 1},      {"symbol", 2},     {"shiftjis", 128}, {"shift_jis", 128},
    {"x-sjis", 128},     {"hangeul", 129},  {"gb2312", 134},   {"big5", 136},
    {"oem", 255},        {"johab", 130},    {"hebrew", 177},   {"arabic", 178},
    {"greek", 161},      {"turkish", 162},  {"vietnamese", 163}, {"thai", 222},
    {"easteurope", 238}, {"russian", 204},  {"euc-kr", 129},   {"5601", 129},
    {"euc-jp", 30},      {"8859-15", 0},
}};

struct CharSetCodePage {
  uint8_t charSet;
  int codePage;
};

// Only the first 19 pairs are searched; ISO-8859-2 is handled before the search.
constexpr std::array<CharSetCodePage, 20> kCodePages{{
    {0, 1252},   {1, 0},      {2, 0},      {77, 2},     {128, 932},
    {129, 949},  {130, 1361}, {134, 936},  {136, 950},  {255, 1},
    {161, 1253}, {162, 1254}, {163, 1258}, {177, 1255}, {178, 1256},
    {186, 1257}, {204, 1251}, {222, 874},  {238, 1250}, {31, 28592},
}};
constexpr size_t kSearchedCodePages = 19;

constexpr char kEsc = 0x1B;

// JIS X 0208 row and cell (each 7 bits) to a Shift_JIS byte pair.
void AppendJisAsShiftJis(std::string& out, unsigned row, unsigned cell) {
  // Two rows share one lead byte. Rows up to 0x5E end at lead 0x9F and row 0x5F starts at 0xE0,
  // which skips the range Shift_JIS uses for single-byte katakana. Row 0x24, cell 0x22 gives 0x82
  // 0xA0.
  const unsigned lead = ((row + 1) >> 1) + (row <= 0x5E ? 0x70 : 0xB0);
  unsigned trail;
  // An odd row takes the lower half of the trail range. The step from 0x1F to 0x20 leaves out
  // 0x7F, which is no trail byte: cell 0x5F gives 0x7E and cell 0x60 gives 0x80.
  if (row & 1) trail = cell + (cell >= 0x60 ? 0x20 : 0x1F);
  else trail = cell + 0x7E;
  out += static_cast<char>(lead);
  out += static_cast<char>(trail);
}

}  // namespace

int CodePageOfCharSet(uint8_t charSet, int fallback) {
  for (size_t i = 0; i < kSearchedCodePages; ++i)
    if (kCodePages[i].charSet == charSet) return kCodePages[i].codePage;
  return fallback;
}

void AssignCharSet(uint8_t requested, uint8_t& charSet, int& codePage) {
  // The marker is no font character set, so it must not reach charSet. It differs from a plain
  // request for 238 in its code page: 28592 here, 1250 from the table.
  if (requested == Latin2CharSetMarker) {
    charSet = EASTEUROPE_CHARSET;
    codePage = 28592;
    return;
  }
  // The desktop gives a font the character set it asks for, so the set obtained is the one
  // requested.
  const uint8_t obtained = requested;
  charSet = obtained;
  // The current code page is its own fallback, so a set without a table entry leaves it unchanged.
  codePage = CodePageOfCharSet(obtained, codePage);
}

void AssignUTF8(uint8_t& charSet, int& codePage) {
  charSet = ANSI_CHARSET;
  codePage = 65001;
}

bool TranslateCharset(std::string_view content, uint8_t& charSet, DocumentRecoder* document) {
  const std::string lower = ascii::ToLower(content);
  for (const CharSetName& entry : kCharSetNames) {
    // Substring search lets "text/html; charset=iso-8859-1" match without being parsed. When no
    // entry matches, charSet keeps its old value.
    if (lower.find(entry.name) == std::string::npos) continue;
    if (entry.charSet != EucJpCharSetMarker) {
      charSet = entry.charSet;
      return true;
    }
    // The document must change along with the reported set, since the marker 30 is replaced by
    // Shift_JIS either way.
    if (document) document->ConvertEucJpToShiftJis();
    charSet = SHIFTJIS_CHARSET;
    return true;
  }
  return false;
}

bool HasIso2022JpEscape(std::string_view text) {
  return text.find("\x1B$@") != std::string_view::npos || text.find("\x1B$B") != std::string_view::npos;
}

std::string Iso2022JpToShiftJis(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  bool doubleByte = false;
  size_t i = 0;
  while (i < text.size()) {
    // An escape sequence takes three bytes and gives no output; it only switches the mode. One cut
    // off by the end of the text is treated as ordinary bytes.
    if (text[i] == kEsc && i + 2 < text.size()) {
      const std::string_view esc = text.substr(i + 1, 2);
      if (esc == "(B" || esc == "(J") {
        doubleByte = false;
        i += 3;
        continue;
      }
      if (esc == "$@" || esc == "$B") {
        doubleByte = true;
        i += 3;
        continue;
      }
    }
    const unsigned first = static_cast<unsigned char>(text[i]) & 0x7F;
    // A pair is not formed across an escape, so an odd byte before ESC cannot swallow the switch
    // back to single bytes.
    if (doubleByte && i + 1 < text.size() && text[i + 1] != kEsc) {
      AppendJisAsShiftJis(out, first, static_cast<unsigned char>(text[i + 1]) & 0x7F);
      i += 2;
    } else {
      out += static_cast<char>(first);
      ++i;
    }
  }
  return out;
}

std::string EucJpToShiftJis(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const unsigned char b = static_cast<unsigned char>(text[i]);
    // Bytes up to 160 stand alone; a pair needs both bytes above 160. Dropping the high bit of
    // each gives the JIS row and cell: 0xA4 0xA2 becomes 0x24 0x22.
    if (b <= 160) {
      out += static_cast<char>(b);
      ++i;
    } else if (i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) > 160) {
      AppendJisAsShiftJis(out, b & 0x7F, static_cast<unsigned char>(text[i + 1]) & 0x7F);
      i += 2;
    } else {
      // A lone high byte keeps its place so that offsets stay valid.
      out += static_cast<char>(b & 0x7F);
      ++i;
    }
  }
  return out;
}

std::optional<std::string> Utf16PageAsUtf8(std::string_view page) {
  if (page.size() < 2) return std::nullopt;
  const auto b0 = static_cast<unsigned char>(page[0]), b1 = static_cast<unsigned char>(page[1]);
  const bool little = b0 == 0xFF && b1 == 0xFE, big = b0 == 0xFE && b1 == 0xFF;
  if (!little && !big) return std::nullopt;
  std::u16string text;
  text.reserve((page.size() - 2) / 2);
  // Starts behind the mark and steps by whole units, so an odd last byte is dropped. In
  // little-endian order 41 00 gives U+0041.
  for (size_t i = 2; i + 1 < page.size(); i += 2) {
    const auto lo = static_cast<unsigned char>(page[little ? i : i + 1]);
    const auto hi = static_cast<unsigned char>(page[little ? i + 1 : i]);
    text += static_cast<char16_t>(hi << 8 | lo);
  }
  return Utf16ToUtf8(text);
}
