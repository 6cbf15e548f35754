/*
 * Converts text between code page bytes, UTF-16 and UTF-8, and steps through bytes character by
 * character. Decoding takes one of three routes: a 256-entry table for single-byte pages, pair
 * tables for double-byte pages, and bit arithmetic for UTF-8. Encoding uses a reverse table for
 * single-byte pages other than 1258, and iconv for the rest. StepLength sets the character
 * boundaries for both stepping and multi-byte decoding, so a change there moves both together.
 * Descriptors and tables are cached per thread, and 0, 1 and 2 must be resolved before a table is
 * looked up.
 */
#include "platform/codepages.h"

#include <iconv.h>
#include <locale.h>
#include <wctype.h>

#include <array>
#include <bit>
#include <cerrno>
#include <cstdlib>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Expects a resolved number: 0, 1 and 2 give nullptr like any unknown page. This list alone
// decides which pages count as supported.
const char* IconvName(int codePage) {
  switch (codePage) {
    case 437: return "CP437";
    case 737: return "CP737";
    case 775: return "CP775";
    case 850: return "CP850";
    case 852: return "CP852";
    case 855: return "CP855";
    case 857: return "CP857";
    case 862: return "CP862";
    case 864: return "CP864";
    case 866: return "CP866";
    case 869: return "CP869";
    case 874: return "CP874";
    case 932: return "CP932";
    case 936: return "CP936";
    case 949: return "CP949";
    case 950: return "CP950";
    case 1250: return "CP1250";
    case 1251: return "CP1251";
    case 1252: return "CP1252";
    case 1253: return "CP1253";
    case 1254: return "CP1254";
    case 1255: return "CP1255";
    case 1256: return "CP1256";
    case 1257: return "CP1257";
    case 1258: return "CP1258";
    case 1361: return "JOHAB";
    case 10000: return "MACINTOSH";
    case 10007: return "MAC-CYRILLIC";
    case 10029: return "MAC-CENTRALEUROPE";
    case 28592: return "ISO-8859-2";
    case 65001: return "UTF-8";
    default: return nullptr;
  }
}

const char* IconvNameOrDefault(int codePage) {
  const char* name = IconvName(ResolveCodePage(codePage));
  return name ? name : "CP1252";
}

enum class Direction { ToWide, FromWide };

// UTF-16 text goes to and comes from iconv as char16_t units in memory, so iconv is asked for
// UTF-16 in the machine's own byte order.
static_assert(std::endian::native == std::endian::little || std::endian::native == std::endian::big,
              "UTF-16 units are exchanged with iconv in the machine's byte order");
constexpr const char* kUtf16InMemory = std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";

// One conversion descriptor per direction and code page, opened once; the state is reset
// before every use. nullptr when iconv does not know the code page.
iconv_t CachedIconv(const char* name, Direction direction) {
  struct Closer {
    void operator()(void* cd) const { iconv_close(static_cast<iconv_t>(cd)); }
  };
  // Per thread, because a descriptor carries conversion state that two threads must not share. The
  // key compares the name's address, not its text, so names must be string literals or live
  // equally long.
  thread_local std::map<std::pair<const char*, Direction>, std::unique_ptr<void, Closer>> cache;
  const auto key = std::make_pair(name, direction);
  auto it = cache.find(key);
  if (it == cache.end()) {
    iconv_t cd = direction == Direction::ToWide ? iconv_open(kUtf16InMemory, name) : iconv_open(name, kUtf16InMemory);
    // A failed open is not cached, so the closer only ever gets open descriptors.
    if (cd == reinterpret_cast<iconv_t>(-1)) return nullptr;
    it = cache.emplace(key, std::unique_ptr<void, Closer>(cd)).first;
  }
  iconv_t cd = static_cast<iconv_t>(it->second.get());
  // Puts the descriptor back in its initial state, so nothing left over from an earlier conversion
  // leaks into this one.
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  return cd;
}

// One iconv pass; a sequence that does not convert is replaced and skipped.
template <typename Out>
Out Convert(const char* name, Direction direction, const char* data, size_t size, size_t unitIn,
            const Out& replacement) {
  Out out;
  iconv_t cd = CachedIconv(name, direction);
  if (!cd) return out;
  using Unit = typename Out::value_type;
  char buffer[4096];
  char* in = const_cast<char*>(data);
  size_t inLeft = size;
  bool flushed = false;
  // Each round fills the buffer at most once. E2BIG only means that the buffer is full, so the
  // loop goes round again; once the input is used up, a final flush ends it.
  while (inLeft > 0 || !flushed) {
    char* outPtr = buffer;
    size_t outLeft = sizeof buffer;
    size_t rc;
    if (inLeft > 0) {
      rc = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    } else {
      // Emits a character some converters hold back (Vietnamese base letters).
      rc = iconv(cd, nullptr, nullptr, &outPtr, &outLeft);
      // The flush can itself run out of room, and only then is it repeated. Any other result ends
      // the loop.
      flushed = rc != static_cast<size_t>(-1) || errno != E2BIG;
    }
    const size_t produced = sizeof buffer - outLeft;
    // What was converted before an error is kept first, so the replacement lands exactly where the
    // bad sequence stood.
    out.append(reinterpret_cast<const Unit*>(buffer), produced / sizeof(Unit));
    if (inLeft > 0 && rc == static_cast<size_t>(-1) && errno != E2BIG) {
      out += replacement;
      // unitIn is how far to move past bad input: 2 when reading UTF-16, so an unconvertible
      // surrogate pair is skipped in two steps and gives two replacements. The limit to inLeft
      // keeps a cut sequence at the end from running past the data.
      const size_t skip = unitIn < inLeft ? unitIn : inLeft;
      in += skip;
      inLeft -= skip;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
  }
  return out;
}

// Byte-to-unit tables of the single-byte code pages, built once from iconv; the hot path of
// page text, which converts many short runs.
struct SingleByteTables {
  // U+FFFD marks a byte that has no single-unit character.
  std::array<char16_t, 256> toWide{};
  std::vector<uint16_t> fromWide;  // 65536 entries; 0xFFFF = no byte
};

// The code page must be resolved, single-byte and known to IconvName; callers check this first.
// For 1251, byte 0xC0 is U+0410, so toWide[0xC0] is 0x0410 and fromWide[0x0410] is 0xC0.
const SingleByteTables* TablesFor(int codePage) {
  thread_local std::map<int, std::unique_ptr<SingleByteTables>> cache;
  // A page's text asks for the same code page run after run.
  thread_local int lastCodePage = -1;
  // Stays valid as the map grows, because the map owns the tables by pointer and no entry is
  // erased.
  thread_local const SingleByteTables* last = nullptr;
  if (codePage == lastCodePage) return last;
  auto it = cache.find(codePage);
  if (it != cache.end()) {
    lastCodePage = codePage;
    last = it->second.get();
    return last;
  }
  auto tables = std::make_unique<SingleByteTables>();
  // Covers every char16_t value, so lookups need no bounds check; 0xFFFF cannot be mistaken for a
  // byte.
  tables->fromWide.assign(65536, 0xFFFF);
  const char* name = IconvName(codePage);
  for (int b = 0; b < 256; ++b) {
    const char byte = static_cast<char>(b);
    const std::u16string wide =
        Convert<std::u16string>(name, Direction::ToWide, &byte, 1, 1, std::u16string(1, u'\xFFFD'));
    // One byte must give exactly one unit, since Decode sizes its output by the number of bytes.
    const char16_t unit = wide.size() == 1 ? wide[0] : u'\xFFFD';
    tables->toWide[b] = unit;
    // When several bytes map to the same unit, the lowest byte wins and encoding stays
    // predictable.
    if (unit != u'\xFFFD' && tables->fromWide[unit] == 0xFFFF) tables->fromWide[unit] = b;
  }
  return cache.emplace(codePage, std::move(tables)).first->second.get();
}

bool IsUtf8Continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

bool InRange(unsigned char c, unsigned lo, unsigned hi) { return c >= lo && c <= hi; }

// Splits "ru_RU.UTF-8" into "ru" and "RU", ignoring the rest. "C" and "POSIX" give an empty
// language because only lower-case letters count. The territory is appended to, so it must come in
// empty.
std::string LocaleLanguage(std::string_view localeName, std::string* territory) {
  std::string lang;
  size_t i = 0;
  while (i < localeName.size() && localeName[i] >= 'a' && localeName[i] <= 'z') lang += localeName[i++];
  if (territory && i < localeName.size() && localeName[i] == '_') {
    ++i;
    while (i < localeName.size() && localeName[i] >= 'A' && localeName[i] <= 'Z') *territory += localeName[i++];
  }
  return lang;
}

// Made once and kept for the life of the process. It makes case mapping independent of the locale
// the process has set, with plain "C" as the fallback.
locale_t Utf8Locale() {
  static locale_t loc = [] {
    locale_t l = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    return l ? l : newlocale(LC_CTYPE_MASK, "C", static_cast<locale_t>(0));
  }();
  return loc;
}

// Maps unit by unit in place. Halves of surrogate pairs are left alone, since neither is a
// character by itself.
template <typename Map>
std::u16string MapUnits(std::u16string_view text, Map map) {
  std::u16string out(text);
  locale_t loc = Utf8Locale();
  for (char16_t& u : out) {
    if (u < 0x80) {
      u = static_cast<char16_t>(map(static_cast<wint_t>(u), loc));
    } else if (u < 0xD800 || u > 0xDFFF) {
      const wint_t mapped = map(static_cast<wint_t>(u), loc);
      // A result that needs more than one unit is dropped and the original kept, which holds the
      // length constant.
      if (mapped <= 0xFFFF) u = static_cast<char16_t>(mapped);
    }
  }
  return out;
}

}  // namespace

bool IsCodePageSupported(int codePage) { return IconvName(ResolveCodePage(codePage)) != nullptr; }

int ResolveCodePage(int codePage) {
  switch (codePage) {
    case CP_ACP: return SystemCodePages().Ansi;
    case CP_OEMCP: return SystemCodePages().Oem;
    case CP_MACCP: return SystemCodePages().Mac;
    default: return codePage;
  }
}

// Chinese is decided by territory: "zh_TW" gives 950 for all three pages, while "zh_CN" or a bare
// "zh" gives 936. Other languages are looked up in the rows.
TSystemCodePages SystemCodePagesForLocale(std::string_view localeName) {
  std::string territory;
  const std::string lang = LocaleLanguage(localeName, &territory);
  struct Row {
    const char* languages;  // space-separated
    TSystemCodePages pages;
  };
  static const Row kRows[] = {
      {"ru uk be bg sr mk kk ky tt mn tg", {1251, 866, 10007}},
      {"cs pl hu sk sl hr ro sq bs", {1250, 852, 10029}},
      {"el", {1253, 737, 10000}},
      {"tr az", {1254, 857, 10000}},
      {"he yi", {1255, 862, 10000}},
      {"ar fa ur", {1256, 864, 10000}},
      {"lt lv et", {1257, 775, 10029}},
      {"vi", {1258, 1258, 10000}},
      {"th", {874, 874, 10000}},
      {"ja", {932, 932, 932}},
      {"ko", {949, 949, 949}},
      {"en", {1252, 437, 10000}},
  };
  if (lang == "zh") {
    const bool traditional = territory == "TW" || territory == "HK" || territory == "MO";
    const int cp = traditional ? 950 : 936;
    return {cp, cp, cp};
  }
  if (!lang.empty()) {
    for (const Row& row : kRows) {
      std::string_view list(row.languages);
      while (!list.empty()) {
        const size_t space = list.find(' ');
        // Compares whole words, so a language never matches part of another. For "uk" the first
        // word "ru" fails, three characters are dropped, and "uk" then matches, giving 1251, 866
        // and 10007. At the last word space is npos and substr takes all that is left.
        if (list.substr(0, space) == lang) return row.pages;
        if (space == std::string_view::npos) break;
        list.remove_prefix(space + 1);
      }
    }
    // A language without a row, such as "de", gets OEM page 850; an empty language, as from "C",
    // falls through to 437.
    if (lang != "c") return {1252, 850, 10000};
  }
  return {1252, 437, 10000};
}

// The environment is read at the first call only; later changes to the variables have no effect.
const TSystemCodePages& SystemCodePages() {
  static const TSystemCodePages pages = [] {
    for (const char* var : {"LC_ALL", "LC_CTYPE", "LANG"}) {
      const char* value = std::getenv(var);
      // The first variable that is set and not empty decides, even if its language is unknown; an
      // empty one counts as unset.
      if (value && *value) return SystemCodePagesForLocale(value);
    }
    return TSystemCodePages{};
  }();
  return pages;
}

// Unknown numbers count as single-byte, which agrees with their being converted as 1252.
bool IsSingleByteCodePage(int codePage) {
  switch (ResolveCodePage(codePage)) {
    case 932:
    case 936:
    case 949:
    case 950:
    case 1361:
    case 65001: return false;
    default: return true;
  }
}

namespace {

bool IsDoubleByteCodePage(int resolvedCodePage) {
  return resolvedCodePage != CP_UTF8 && !IsSingleByteCodePage(resolvedCodePage);
}

// CharNextLength for a resolved code page and at least one byte.
inline size_t StepLength(int codePage, const unsigned char* p, size_t size) {
  const unsigned char lead = p[0];
  // A lead byte at the very end has no trail byte to pair with, so it counts as one byte.
  if (lead < 0x80 || size < 2) return 1;
  const unsigned char trail = p[1];
  switch (codePage) {
    case 932:
      // Trail bytes overlap ASCII: in 83 5C the second byte looks like a backslash but belongs to
      // the character. Text must therefore be stepped from a known character start, not searched
      // byte by byte.
      return (InRange(lead, 0x81, 0x9F) || InRange(lead, 0xE0, 0xFC)) &&
                     (InRange(trail, 0x40, 0x7E) || InRange(trail, 0x80, 0xFC))
                 ? 2
                 : 1;
    case 936:
    case 949:
    case 950:
      // These ranges are shared by three pages and are wider than their assigned characters. A
      // pair in range without a character is still stepped over whole and decodes to one U+FFFD.
      return InRange(lead, 0x81, 0xFE) && InRange(trail, 0x40, 0xFE) && trail != 0x7F ? 2 : 1;
    case 1361:
      return (InRange(lead, 0x84, 0xD3) || InRange(lead, 0xD8, 0xDE) || InRange(lead, 0xE0, 0xF9)) &&
                     (InRange(trail, 0x31, 0x7E) || InRange(trail, 0x81, 0xFE))
                 ? 2
                 : 1;
    case 65001: {
      size_t need;
      // C0 and C1 are left out because they could only begin overlong forms.
      if (InRange(lead, 0xC2, 0xDF)) need = 2;
      else if (InRange(lead, 0xE0, 0xEF)) need = 3;
      else if (InRange(lead, 0xF0, 0xF4)) need = 4;
      else return 1;
      if (size < need) return 1;
      for (size_t i = 1; i < need; ++i)
        if (!IsUtf8Continuation(p[i])) return 1;
      // Overlong forms, surrogates and values beyond U+10FFFF are not characters.
      if (lead == 0xE0 && trail < 0xA0) return 1;
      // ED A0 80 would be U+D800, the first surrogate.
      if (lead == 0xED && trail > 0x9F) return 1;
      if (lead == 0xF0 && trail < 0x90) return 1;
      // F4 90 80 80 would be U+110000, one past the last code point.
      if (lead == 0xF4 && trail > 0x8F) return 1;
      return need;
    }
    default: return 1;
  }
}

constexpr char16_t kReplacement = u'\xFFFD';

// Passes the whole size as the skip length, so a failed character gives one replacement rather
// than one per byte. A result of several units also becomes U+FFFD, which keeps one unit per
// character.
char16_t ConvertOneCharacter(const char* name, const char* bytes, size_t size) {
  const std::u16string wide =
      Convert<std::u16string>(name, Direction::ToWide, bytes, size, size, std::u16string(1, kReplacement));
  return wide.size() == 1 ? wide[0] : kReplacement;
}

// The unit of each character of a double-byte code page, looked up by its bytes: a byte read
// alone, or a lead byte with the trail byte the step takes with it. Filled from iconv one
// character at a time, so that the text of a character never depends on the bytes around it;
// the pairs of a lead byte are filled when a page first uses that lead byte.
class DoubleByteTables {
 public:
  explicit DoubleByteTables(int codePage) : FCodePage(codePage), FName(IconvName(codePage)) {
    for (int b = 0; b < 256; ++b) {
      const char byte = static_cast<char>(b);
      // A lead byte alone is an incomplete sequence, so its entry here is U+FFFD.
      FSingle[b] = ConvertOneCharacter(FName, &byte, 1);
    }
  }

  char16_t Single(unsigned char byte) const { return FSingle[byte]; }

  // A pair the step takes whole.
  char16_t Pair(unsigned char lead, unsigned char trail) {
    // The lead byte must be 0x80 or above; a two-byte step guarantees that. Lead 0x83 uses row 3.
    std::vector<char16_t>& row = FPairs[lead - 0x80];
    // An empty row means not filled yet; once filled it has 256 entries, even if all of them are
    // replacements.
    if (row.empty()) {
      row.assign(256, kReplacement);
      for (int t = 0; t < 256; ++t) {
        const unsigned char pair[2] = {lead, static_cast<unsigned char>(t)};
        if (StepLength(FCodePage, pair, 2) == 2)
          row[t] = ConvertOneCharacter(FName, reinterpret_cast<const char*>(pair), 2);
      }
    }
    return row[trail];
  }

 private:
  int FCodePage;
  const char* FName;
  std::array<char16_t, 256> FSingle{};
  std::array<std::vector<char16_t>, 128> FPairs;  // by lead byte - 0x80, each by trail byte
};

// Expects a resolved double-byte page. The tables fill in as they are read, so each thread has its
// own; the pointer stays valid while the thread lives.
DoubleByteTables* DoubleByteTablesFor(int codePage) {
  thread_local std::map<int, std::unique_ptr<DoubleByteTables>> cache;
  auto it = cache.find(codePage);
  if (it == cache.end()) it = cache.emplace(codePage, std::make_unique<DoubleByteTables>(codePage)).first;
  return it->second.get();
}

// Receives each unit of a conversion with the offset of the first byte of its character.
class UnitSink {
 public:
  // Keeps references, so the text and the offsets must outlive the sink. With null offsets only
  // the text is collected.
  UnitSink(std::u16string& text, std::vector<uint32_t>* offsets) : FText(text), FOffsets(offsets) {}
  void Add(char16_t unit, size_t offset) {
    FText.push_back(unit);
    if (FOffsets) FOffsets->push_back(static_cast<uint32_t>(offset));
  }

 private:
  std::u16string& FText;
  std::vector<uint32_t>* FOffsets;
};

// Conversion and stepping share one walk: every character the step delimits gives its units
// (one, or two for UTF-8 beyond U+FFFF), and a character that does not convert gives one U+FFFD.
void DecodeByCharacters(int codePage, std::string_view bytes, UnitSink& sink) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const size_t size = bytes.size();
  DoubleByteTables* tables = codePage == CP_UTF8 ? nullptr : DoubleByteTablesFor(codePage);
  for (size_t at = 0; at < size;) {
    const size_t length = StepLength(codePage, p + at, size - at);
    const unsigned char lead = p[at];
    if (tables) {
      sink.Add(length == 2 ? tables->Pair(lead, p[at + 1]) : tables->Single(lead), at);
    } else if (length == 1) {
      // In UTF-8 a one-byte step from 0x80 up is always an invalid byte.
      sink.Add(lead < 0x80 ? static_cast<char16_t>(lead) : kReplacement, at);
    } else {
      // The mask strips the length bits of the lead byte. For E2 82 AC the length is 3, the mask
      // 0x0F and the value starts at 2; six bits from each further byte make it 0x82, then 0x20AC.
      uint32_t value = lead & (0xFF >> (length + 1));
      for (size_t i = 1; i < length; ++i) value = (value << 6) | (p[at + i] & 0x3F);
      if (value < 0x10000) {
        sink.Add(static_cast<char16_t>(value), at);
      } else {
        // For U+1F600 this leaves 0xF600, whose upper ten bits give D83D and lower ten DE00. Both
        // units get the offset of the same lead byte.
        value -= 0x10000;
        sink.Add(static_cast<char16_t>(0xD800 + (value >> 10)), at);
        sink.Add(static_cast<char16_t>(0xDC00 + (value & 0x3FF)), at);
      }
    }
    at += length;
  }
}

std::u16string Decode(int codePage, std::string_view bytes, std::vector<uint32_t>* offsets) {
  int cp = ResolveCodePage(codePage);
  if (!IconvName(cp)) cp = 1252;
  std::u16string out;
  // Enough for every route, as no character gives more units than it has bytes.
  out.reserve(bytes.size());
  if (offsets) {
    offsets->clear();
    offsets->reserve(bytes.size());
  }
  if (cp == CP_UTF8 || IsDoubleByteCodePage(cp)) {
    UnitSink sink(out, offsets);
    DecodeByCharacters(cp, bytes, sink);
    return out;
  }
  const SingleByteTables* tables = TablesFor(cp);
  out.resize(bytes.size());
  for (size_t i = 0; i < bytes.size(); ++i) out[i] = tables->toWide[static_cast<unsigned char>(bytes[i])];
  if (offsets) {
    offsets->resize(bytes.size());
    // One byte is one unit here, so each offset equals its index.
    for (size_t i = 0; i < bytes.size(); ++i) (*offsets)[i] = static_cast<uint32_t>(i);
  }
  return out;
}

}  // namespace

size_t CharNextLength(int codePage, const char* data, size_t size) {
  if (size == 0) return 0;
  return StepLength(ResolveCodePage(codePage), reinterpret_cast<const unsigned char*>(data), size);
}

size_t CharUnitCount(int codePage, const char* data, size_t length) {
  (void)data;
  // The length must come from CharNextLength for the same page; a four-byte UTF-8 step is the only
  // one that gives a surrogate pair.
  return ResolveCodePage(codePage) == CP_UTF8 && length == 4 ? 2 : 1;
}

std::u16string MultiByteToWide(int codePage, std::string_view bytes) { return Decode(codePage, bytes, nullptr); }

std::u16string MultiByteToWide(int codePage, std::string_view bytes, std::vector<uint32_t>& unitOffsets) {
  return Decode(codePage, bytes, &unitOffsets);
}

std::string WideToMultiByte(int codePage, std::u16string_view text) {
  const int cp = ResolveCodePage(codePage);
  // Vietnamese decomposes precomposed letters, which only the converter knows how to do.
  if (IconvName(cp) && IsSingleByteCodePage(cp) && cp != 1258) {
    const SingleByteTables* tables = TablesFor(cp);
    // Starts as all question marks, so units without a byte need no further handling. Each half of
    // a surrogate pair becomes its own "?".
    std::string out(text.size(), '?');
    for (size_t i = 0; i < text.size(); ++i) {
      const uint16_t b = tables->fromWide[text[i]];
      if (b != 0xFFFF) out[i] = static_cast<char>(b);
    }
    return out;
  }
  // Convert counts in bytes, hence two per unit for both the size and the skip.
  return Convert<std::string>(IconvNameOrDefault(cp), Direction::FromWide, reinterpret_cast<const char*>(text.data()),
                              text.size() * 2, 2, std::string("?"));
}

std::u16string Utf8ToUtf16(std::string_view utf8) { return MultiByteToWide(CP_UTF8, utf8); }
std::string Utf16ToUtf8(std::u16string_view text) { return WideToMultiByte(CP_UTF8, text); }

std::string CodePageToUtf8(int codePage, std::string_view bytes) {
  // UTF-8 passes through unchecked and unchanged, so malformed bytes survive here, whereas other
  // pages are rebuilt through UTF-16.
  if (codePage == CP_UTF8) return std::string(bytes);
  return Utf16ToUtf8(MultiByteToWide(codePage, bytes));
}

std::string Utf8ToCodePage(int codePage, std::string_view utf8) {
  if (codePage == CP_UTF8) return std::string(utf8);
  return WideToMultiByte(codePage, Utf8ToUtf16(utf8));
}

// Tests each character by a round trip: one that turns into "?" comes back different, while a real
// "?" comes back the same. The offender is written only on failure.
bool Utf8FitsCodePage(int codePage, std::string_view utf8, std::string* offender) {
  const std::u16string wide = Utf8ToUtf16(utf8);
  for (size_t i = 0; i < wide.size(); ++i) {
    // A surrogate pair is tested as one character, so the offender is never half of one.
    size_t len = (wide[i] >= 0xD800 && wide[i] < 0xDC00 && i + 1 < wide.size()) ? 2 : 1;
    const std::u16string_view one(wide.data() + i, len);
    if (MultiByteToWide(codePage, WideToMultiByte(codePage, one)) != one) {
      if (offender) *offender = Utf16ToUtf8(one);
      return false;
    }
    i += len - 1;
  }
  return true;
}

std::u16string WideUpperCase(std::u16string_view text) {
  return MapUnits(text, [](wint_t c, locale_t loc) { return towupper_l(c, loc); });
}

std::u16string WideLowerCase(std::u16string_view text) {
  return MapUnits(text, [](wint_t c, locale_t loc) { return towlower_l(c, loc); });
}
