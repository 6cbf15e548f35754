/*
 * Checks the conversion between code page bytes and UTF-16, the stepping over multi-byte
 * characters and the small wide-string helpers. Most tests walk a table of rows and name the
 * failing row in the message. Conversion and stepping are tied together: the offsets a conversion
 * reports must fall where CharNextLength would step, for good and bad bytes alike. The last code
 * page test checks that by brute force, the earlier ones with chosen examples.
 */
#include <gtest/gtest.h>

#include "html/reading/wide_strings.h"
#include "platform/codepages.h"

namespace {

TEST(CodePages, ConversionsBothWays) {
  // Each row has to hold in both directions, so the bytes must be the very ones WideToMultiByte
  // picks for the text.
  struct {
    int codePage;
    std::string bytes;
    std::u16string text;
  } rows[] = {
      {874, "\xA1", u"\u0E01"},          {932, "\x82\xA0", u"\u3042"},     {936, "\xC4\xE3", u"\u4F60"},
      {949, "\xB0\xA1", u"\uAC00"},      {950, "\xA4\x40", u"\u4E00"},     {1250, "\x9A", u"\u0161"},
      {1251, "\xE9", u"\u0439"},         {1252, "\x80", u"\u20AC"},        {1253, "\xE1", u"\u03B1"},
      {1254, "\xFD", u"\u0131"},         {1255, "\xE0", u"\u05D0"},        {1256, "\xC7", u"\u0627"},
      {1257, "\xE0", u"\u0105"},         {1258, "\xD0", u"\u0110"},        {1361, "\x88\x61", u"\uAC00"},
      {28592, "\xB1", u"\u0105"},        {65001, "\xE2\x82\xAC", u"\u20AC"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.codePage);
    EXPECT_TRUE(IsCodePageSupported(r.codePage));
    EXPECT_EQ(MultiByteToWide(r.codePage, r.bytes), r.text);
    EXPECT_EQ(WideToMultiByte(r.codePage, r.text), r.bytes);
  }
  // Page 1251 has no U+00E9, so it becomes a question mark and not a plain e.
  EXPECT_EQ(WideToMultiByte(1251, u"a\u00E9"), "a?");
  EXPECT_FALSE(IsCodePageSupported(12345));
  // MultibyteToWideString, spelled with a small b, is a different function from MultiByteToWide:
  // for an unsupported page it gives what the system's ANSI page gives.
  EXPECT_EQ(MultibyteToWideString(12345, "ab"), MultiByteToWide(CP_ACP, "ab"));
}

TEST(CodePages, SystemPagesFollowTheLanguage) {
  // The language decides, and for Chinese the country too: TW gives 950, CN 936. An encoding or
  // modifier after the name has no say, so ja_JP.eucJP still gives 932. "C" and an empty locale
  // give the same pages as en_US.
  struct {
    const char* locale;
    int ansi, oem, mac;
  } rows[] = {
      {"ru_RU.UTF-8", 1251, 866, 10007}, {"pl_PL", 1250, 852, 10029}, {"ja_JP.eucJP", 932, 932, 932},
      {"zh_TW.UTF-8", 950, 950, 950},    {"zh_CN", 936, 936, 936},    {"de_DE@euro", 1252, 850, 10000},
      {"en_US.UTF-8", 1252, 437, 10000}, {"C", 1252, 437, 10000},     {"", 1252, 437, 10000},
  };
  for (const auto& r : rows) {
    const TSystemCodePages pages = SystemCodePagesForLocale(r.locale);
    EXPECT_EQ(pages.Ansi, r.ansi) << r.locale;
    EXPECT_EQ(pages.Oem, r.oem) << r.locale;
    EXPECT_EQ(pages.Mac, r.mac) << r.locale;
  }
  // What CP_OEMCP stands for depends on the machine, so only an ASCII letter is compared, which is
  // the same in all the OEM pages above.
  EXPECT_EQ(MultiByteToWide(CP_OEMCP, "A"), u"A");
  EXPECT_TRUE(IsCodePageSupported(CP_MACCP));
}

TEST(CodePages, CharacterStepping) {
  // Incomplete or invalid sequences step by one byte. In 932, 0xA4 is a single-byte katakana, and
  // 0x82 before a space is a lead byte without a trail. In UTF-8, E0 80 80 is overlong and ED A0
  // 80 encodes a surrogate, so neither is taken as three bytes.
  struct {
    int codePage;
    std::string bytes;
    size_t length;
  } rows[] = {
      {932, "\x82\xA0", 2}, {932, "\xA4\xA0", 1},  {932, "\x82", 1},           {932, "\x82 ", 1},
      {936, "\xC4\xE3", 2}, {950, "\xA4\x40", 2},  {1361, "\x88\x61", 2},      {1251, "\xE9\xE9", 1},
      {65001, "\xC3\xA9", 2}, {65001, "\xE2\x82\xAC", 3}, {65001, "\xF0\x9F\x98\x80", 4},
      {65001, "\xC3", 1},   {65001, "\xE0\x80\x80", 1}, {65001, "\xED\xA0\x80", 1},
  };
  for (const auto& r : rows)
    EXPECT_EQ(CharNextLength(r.codePage, r.bytes.data(), r.bytes.size()), r.length)
        << r.codePage << " " << r.bytes.size();
  // No bytes left gives 0, so a loop that steps by this length must test for the end itself.
  EXPECT_EQ(CharNextLength(932, "", 0), 0u);
  EXPECT_EQ(CharUnitCount(65001, "\xF0\x9F\x98\x80", 4), 2u);
  std::vector<uint32_t> offsets;
  EXPECT_EQ(MultiByteToWide(65001, "a\xC3\xA9\xF0\x9F\x98\x80z", offsets), u"a\u00E9\U0001F600z");
  // There is one offset per UTF-16 unit, the byte where its character starts: é takes bytes 1 and
  // 2, and the emoji at 3 fills two units, both marked 3, which puts z at 7.
  EXPECT_EQ(offsets, (std::vector<uint32_t>{0, 1, 3, 3, 7}));
  EXPECT_EQ(MultiByteToWide(1251, "\xE9x", offsets), u"\u0439x");
  // The vector still held five entries; the conversion replaces them and does not append.
  EXPECT_EQ(offsets, (std::vector<uint32_t>{0, 1}));
}

// A double-byte page, a character of it and a pair the step takes whole but the page does not
// assign.
struct DoubleBytePage {
  int codePage;
  std::string good;
  // A single unit, so each good character adds exactly one entry to the expected offsets.
  char16_t goodUnit;
  // Must be two bytes that are stepped over together: the offsets of the BadPair case count on it.
  std::string bad;
};
const DoubleBytePage kDoubleBytePages[] = {
    {932, "\x82\xA0", u'\u3042', "\x85\x40"},  {936, "\xC4\xE3", u'\u4F60', "\xA2\xA0"},
    {949, "\xB0\xA1", u'\uAC00', "\x81\x40"},  {950, "\xA4\x40", u'\u4E00', "\x81\x40"},
    {1361, "\x88\x61", u'\uAC00', "\xA2\xA0"},
};

// A bad character gives one U+FFFD and the text after it stays in step; a lead byte cut off at
// the end of the bytes, or followed by a byte that cannot trail, is a bad character of its own.
TEST(CodePages, DoubleByteBadCharactersStayInStep) {
  struct Case {
    const char* name;
    std::string bytes;
    std::u16string text;
    std::vector<uint32_t> offsets;
  };
  for (const DoubleBytePage& page : kDoubleBytePages) {
    const std::string lead = page.good.substr(0, 1);
    // In BadPair the bad pair fills bytes 0 and 1, the good character 2 and 3, and x stands at 4.
    // In LeadBeforeSpace only the lead byte is bad; the space at 1 must survive as a character.
    const Case cases[] = {
        {"BadPair", page.bad + page.good + "x", {u'\xFFFD', page.goodUnit, u'x'}, {0, 2, 4}},
        {"LeadAtEnd", "a" + page.good + lead, {u'a', page.goodUnit, u'\xFFFD'}, {0, 1, 3}},
        {"LeadBeforeSpace", lead + " " + page.good, {u'\xFFFD', u' ', page.goodUnit}, {0, 1, 2}},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(page.codePage) + " " + c.name);
      std::vector<uint32_t> offsets;
      EXPECT_EQ(MultiByteToWide(page.codePage, c.bytes, offsets), c.text);
      EXPECT_EQ(offsets, c.offsets);
    }
  }
  // The pairs of the bug report: the trail byte of a bad pair never starts a character.
  std::vector<uint32_t> offsets;
  // EA F7 is the bad pair at 0, E6 E3 the character at 2, then w at 4 and x at 5.
  EXPECT_EQ(MultiByteToWide(932, "\xEA\xF7\xE6\xE3\x77\x78", offsets), u"\xFFFD\u8DC2wx");
  EXPECT_EQ(offsets, (std::vector<uint32_t>{0, 2, 4, 5}));
  // 0x40 alone would be an at sign; as the trail of a bad pair it must vanish into the one U+FFFD.
  EXPECT_EQ(MultiByteToWide(932, "\x85\x40\x88\x9F", offsets), u"\xFFFD\u4E9C");
  EXPECT_EQ(offsets, (std::vector<uint32_t>{0, 2}));
}

// Every two bytes starting above 127, followed by a space, in every multi-byte code page: the
// conversion gives one character's units per step, each the text of that character alone.
TEST(CodePages, ConversionAndSteppingAgreeOnEveryPair) {
  for (int codePage : {932, 936, 949, 950, 1361, 65001}) {
    SCOPED_TRACE(codePage);
    // ADD_FAILURE does not end the test, so both loops stop after five failures per page;
    // otherwise a broken converter could report all 32768 pairs.
    int failures = 0;
    std::vector<uint32_t> offsets, expectedOffsets;
    std::u16string expected;
    for (int lead = 0x80; lead < 0x100 && failures < 5; ++lead) {
      for (int trail = 0; trail < 0x100 && failures < 5; ++trail) {
        // Built from a list of characters, so a trail byte of 0 is kept as a real byte. The space
        // shows whether a step swallows more than the pair.
        const std::string bytes = {static_cast<char>(lead), static_cast<char>(trail), ' '};
        const std::u16string text = MultiByteToWide(codePage, bytes, offsets);
        expected.clear();
        expectedOffsets.clear();
        // Ends only because CharNextLength gives at least 1 while bytes are left; a 0 here would
        // loop forever.
        for (size_t at = 0; at < bytes.size();) {
          const size_t length = CharNextLength(codePage, bytes.data() + at, bytes.size() - at);
          const std::u16string one = MultiByteToWide(codePage, bytes.substr(at, length));
          expected += one;
          // Repeats the start once for each unit the character gave, the same form MultiByteToWide
          // reports.
          expectedOffsets.insert(expectedOffsets.end(), one.size(), static_cast<uint32_t>(at));
          at += length;
        }
        if (text != expected || offsets != expectedOffsets) {
          ADD_FAILURE() << "bytes " << lead << " " << trail;
          ++failures;
        }
      }
    }
  }
}

TEST(WideStrings, Helpers) {
  EXPECT_EQ(StrLenW(u"abc"), 3u);
  const char16_t* s = u"abcabc";
  EXPECT_EQ(StrPosW(s, u"ca"), s + 2);
  EXPECT_EQ(StrPosW(s, u"x"), nullptr);
  EXPECT_EQ(StrScanW(s, u'b'), s + 1);
  EXPECT_EQ(StrRScanW(s, u'b'), s + 4);
  EXPECT_EQ(StrScanW(s, u'z'), nullptr);
  // Positions count from 1, and 0 means not found, which is also the answer for an empty search
  // text. StrPosW above returns a pointer instead.
  EXPECT_EQ(WidePos(u"ca", u"abcabc"), 3);
  EXPECT_EQ(WidePos(u"", u"abc"), 0);
  EXPECT_EQ(WidePos(u"x", u"abc"), 0);
  // U+00DF has no single upper-case unit in the simple mapping and stays as it is, so the length
  // does not change.
  EXPECT_EQ(WideUpperCase1(u"abc\u0439\u00DF"), u"ABC\u0419\u00DF");
  EXPECT_EQ(WideLowerCase1(u"\u0419Z"), u"\u0439z");
  EXPECT_TRUE(WideSameText1(u"\u0439a", u"\u0419A"));
  EXPECT_FALSE(WideSameStr1(u"a", u"A"));
  // Control characters such as U+0001 are trimmed along with blanks.
  EXPECT_EQ(WideTrim(u" \t\r\na b\u0001 "), u"a b");
  EXPECT_EQ(WideTrim(u"   "), u"");
  EXPECT_EQ(IntMin(3, -2), -2);
  EXPECT_EQ(IntMax(3, -2), 3);
}

}  // namespace
