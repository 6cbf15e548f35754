/*
 * Checks the look-up tables and helpers a scanner relies on, without running one: symbols for tag
 * and attribute names, entity codes, char sets with their code pages, the Japanese conversions,
 * and the token that holds text beside its source positions. The tests share no state. Most of
 * them walk a local table of rows and name the failing row in the message.
 */
#include <gtest/gtest.h>

#include "html/reading/char_collection.h"
#include "html/reading/charsets.h"
#include "html/reading/entities.h"
#include "html/reading/tag_table.h"
#include "html/reading/token_obj.h"

namespace {

// The numeric values of the symbols are pinned at compile time, so adding or moving an enumerator
// stops the build here until these numbers are looked at.
static_assert(SymbCount == 209);
static_assert(Centersy == 57 && OtherAttribute == 59 && TextSy == 70 && EofSy == 71 && LabelEndSy == 207);

TEST(TagTable, LookUps) {
  EXPECT_EQ(TagTableSize(), 74u);
  EXPECT_EQ(AttributeTableSize(), 83u);
  // Names must come in capitals: "table" gives CommandSy, the answer for an unknown tag. An end
  // tag without a symbol of its own, such as </LI>, gives CommandSy as well.
  struct {
    const char* name;
    TagKind kind;
    Symb sym;
  } tags[] = {
      {"LABEL", TagKind::End, LabelEndSy}, {"LI", TagKind::Start, LISy},   {"LI", TagKind::End, CommandSy},
      {"H", TagKind::Start, HeadingSy},    {"COL", TagKind::Start, ColSy}, {"SELECTED", TagKind::Start, SelectedSy},
      {"table", TagKind::Start, CommandSy},
  };
  for (const auto& t : tags) EXPECT_EQ(LookUpTag(t.name, t.kind), t.sym) << t.name;
  EXPECT_EQ(LookUpAttribute("HTTP-EQUIV"), HttpEqSy);
  EXPECT_EQ(LookUpAttribute("VALUE"), ValueSy);
  EXPECT_EQ(LookUpAttribute("LABEL"), LabelSy);
  EXPECT_EQ(LookUpAttribute("ONLOAD"), OtherAttribute);
  // The way back from symbol to name gives small letters, although the look-up wants capitals.
  EXPECT_EQ(StartTagName(Centersy), "center");
  EXPECT_EQ(StartTagName(HeadingSy), "h");
  EXPECT_EQ(StartTagName(WbrSy), "wbr");
  EXPECT_EQ(EndTagName(TableEndSy), "table");
  EXPECT_EQ(EndTagName(CommandSy), "");
  EXPECT_EQ(EndSymbolOf(PSy), PEndSy);
  EXPECT_EQ(EndSymbolOf(BRSy), CommandSy);
}

TEST(Entities, CaseSensitiveNames) {
  EXPECT_EQ(EntityCount(), 252u);
  struct {
    const char* name;
    bool found;
    char16_t code;
  } rows[] = {{"nbsp", true, 160}, {"Auml", true, 196}, {"auml", true, 228}, {"euro", true, 8364},
              {"thetasym", true, 977}, {"apos", false, 0}, {"AMP", false, 0}, {"", false, 0}};
  for (const auto& r : rows) {
    char16_t code = 0;
    EXPECT_EQ(LookUpEntity(r.name, code), r.found) << r.name;
    // The code is compared for found names only; the rows for missing names hold 0 as filler.
    if (r.found) { EXPECT_EQ(code, r.code) << r.name; }
  }
}

TEST(Charsets, NamesAndCodePages) {
  struct {
    const char* content;
    bool found;
    int charSet;
    int codePage;  // after AssignCharSet
  } rows[] = {
      {"text/html; charset=ISO-8859-15", true, 0, 1252},  // caught by "8859-1"
      {"text/html; charset=windows-1251", true, 204, 1251},
      {"KOI8-R", true, 204, 1251},
      {"iso-8859-2", true, 31, 28592},
      {"Shift_JIS", true, 128, 932},
      {"big5", true, 136, 950},
      {"x-johab", true, 130, 1361},
      {"oem", true, 255, 1},
      {"default", true, 1, 0},
      {"utf-8", false, 0, 0},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.content);
    uint8_t charSet = 99;
    ASSERT_EQ(TranslateCharset(r.content, charSet, nullptr), r.found);
    // When the name is unknown, no char set is checked, so the row's remaining numbers are filler.
    if (!r.found) continue;
    EXPECT_EQ(charSet, r.charSet);
    uint8_t assigned = 0;
    // 777 is no row's expected page, so a row for which AssignCharSet wrote nothing would fail.
    int codePage = 777;
    AssignCharSet(charSet, assigned, codePage);
    EXPECT_EQ(codePage, r.codePage);
    // Set 31 is a stand-alone marker for ISO 8859-2: it selects code page 28592 and is then stored
    // as 238. The other sets in the table are stored unchanged.
    EXPECT_EQ(assigned, charSet == 31 ? 238 : charSet);
  }
  uint8_t cs = 0;
  int cp = 1251;
  AssignCharSet(99, cs, cp);  // a set without a code page leaves it
  EXPECT_EQ(cp, 1251);
  AssignUTF8(cs, cp);
  EXPECT_EQ(cs, 0);
  EXPECT_EQ(cp, 65001);
}

TEST(Charsets, JapaneseConversionsToShiftJis) {
  // JIS X 0208 "nihongo" in both encodings gives the Shift_JIS bytes 93FA 967B 8CEA.
  EXPECT_EQ(Iso2022JpToShiftJis("a\x1B$BF|K\\8l\x1B(Jb"), "a\x93\xFA\x96\x7B\x8C\xEA" "b");
  EXPECT_EQ(EucJpToShiftJis("a\xC6\xFC\xCB\xDC\xB8\xEC" "b"), "a\x93\xFA\x96\x7B\x8C\xEA" "b");
  EXPECT_EQ(EucJpToShiftJis("\xC6" "a").size(), 2u);  // a lone lead byte keeps the length
  // ESC $ @ opens two-byte characters and so calls for conversion; ESC ( B merely selects ASCII.
  EXPECT_TRUE(HasIso2022JpEscape("x\x1B$@"));
  EXPECT_FALSE(HasIso2022JpEscape("x\x1B(B"));
}

}  // namespace

namespace {

TEST(TokenObj, EditsKeepPositionsInStep) {
  TCharCollection chars;
  chars.AddRun("abcd", 4, 10);
  TokenObj token;
  token.AddString(chars, 1252);
  // Indexes count from 1. The run starts with "abcd" at 10 to 13; Remove(2) takes "b" with its
  // offset 11, and Replace(1) turns "a" into "X" but keeps offset 10. Index 0 is ignored, like one
  // beyond the end.
  token.Remove(2);
  token.Remove(9);  // beyond the end: ignored
  token.Replace(1, u'X');
  token.Replace(0, u'Y');
  EXPECT_EQ(token.GetString(), u"Xcd");
  EXPECT_EQ(token.Positions(), (std::vector<int32_t>{10, 12, 13}));
  TokenObj other;
  other.AddUnicodeChar(u'\u3042', 99);
  // The appended text brings its own offsets along, so they need not continue the earlier ones.
  token.Concat(other);
  EXPECT_EQ(token.GetString(), u"Xcd\u3042");
  EXPECT_EQ(token.Positions().back(), 99);
}

}  // namespace
