/*
 * Compares what a scanner yields for small pages with the symbols, text units and source positions
 * expected of it. Table rows pair a page with its expected dump, and the parameterised fixtures
 * run one test body per row through Scan. Tests that need the scanner's state or a handler drive a
 * THtmlScanner by hand: StartDocument loads the page, NextChar fetches the first character, and
 * then ReadNextSymbol, a content reader or ScanToEnd goes on from there. The expected strings are
 * in the dump's own format, so a change to that format breaks rows here even when the scanner is
 * unchanged.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "html/reading/id_name_list.h"
#include "html/reading/parse_error.h"
#include "html/reading/scanner.h"
#include "scan_dump.h"

namespace {

// The page is a std::string and not a char pointer because some rows hold a zero byte inside the
// page; those rows pass the length to the constructor.
struct ScanCase {
  const char* name;
  std::string page;
  std::string expected;
};

class ScanTable : public testing::TestWithParam<ScanCase> {};

// Scan's defaults apply to these rows: code page 1252, char set 0, and decimal references below
// 256 read as page bytes.
TEST_P(ScanTable, SymbolStream) { EXPECT_EQ(Scan(GetParam().page), GetParam().expected); }

// Positions are byte offsets of the first byte behind a unit. In "&lt;b&gt;x" the references start
// at 0 and 5, so the four units stand at 0, 4, 5 and 9. A run of blanks becomes one space at the
// run's first blank, and U+1F600 gives two units that share offset 0. The number after # is the
// value read as an integer: 50% gives 50, a unit such as em gives 0, and halves go to the even
// neighbour (12.5 to 12, -7.5 to -8).
const ScanCase kCases[] = {
    {"BlanksBecomeOneSpace", "a  \r\n\t b", "T \"a b\" @0,1,7"},
    {"SingleAndDoubleSpaces", "ab cd  ef g\th", "T \"ab cd ef g h\" @0,1,2,3,4,5,7,8,9,10,11,12"},
    {"LfCrIsOneLineEnd", "a\n\rb<p>", "T \"a b\" @0,1,3\n<P> @4"},
    {"AmpWithSemicolon", "&amp;", "T \"&\" @0"},
    {"AmpWithoutSemicolon", "&amp", "T \"&\" @0"},
    {"DecimalAmp", "&#38;", "T \"&\" @0"},
    {"HexAmp", "&#x26;", "T \"&\" @0"},
    {"EntityNamesAreCaseSensitive", "&AMP;", "T \"&AMP;\" @0,1,2,3,4"},
    {"UnknownEntityKept", "&bogus;", "T \"&bogus;\" @0,1,2,3,4,5,6"},
    {"EmptyNumericReference", "&#;", "T \"&#;\" @0,1,2"},
    {"HexWithoutDigits", "a&#x;", "T \"a&#x;\" @0,1,2,3,4"},
    {"TabReferenceIsSpace", "&#9;", "T \" \" @0"},
    {"CarriageReturnReferenceIsSpace", "a&#13;b", "T \"a b\" @0,1,6"},
    {"LineFeedReferenceIsSpace", "&#10;", "T \" \" @0"},
    {"ControlReferenceIsQuestionMark", "&#7;", "T \"?\" @0"},
    {"NamedEntitiesKeepPositions", "&lt;b&gt;x", "T \"<b>x\" @0,4,5,9"},
    {"NamedEntityAboveLatin1", "&alpha;&Eacute", "T \"\\u03B1\\u00C9\" @0,7"},
    {"AmpersandBeforeTagStaysText", "a &<b>", "T \"a &\" @0,1,2\n<B> @3"},
    {"HeadingWithLevel", "<H3 align=center>", "<Heading> @0 h3 ALIGN(Align)=center#0"},
    {"HeadingEndWithLevel", "x</h2 >", "T \"x\" @0\n</Heading> @1 h2"},
    {"NoSeventhHeading", "<H7>", "<Command> @0"},
    {"EndOfEmptyElement", "</BR>", "<Command> @0"},
    {"UnknownTag", "<blink foo=1>", "<Command> @0 FOO(Other)=1#1"},
    {"SlashEndsTagContent", "<BR/ clear=all>x", "<BR> @0\nT \"x\" @15"},
    {"BorderAlone", "<TABLE BORDER>", "<Table> @0 BORDER(Border)=#1"},
    {"QuotedPercent", "<TD WIDTH=\"50%\">", "<TD> @0 WIDTH(Width)=50%#50"},
    {"NumberWithSpacedPercent", "<TD width=50 %>", "<TD> @0 WIDTH(Width)=50%#50"},
    {"NumberWithPixelUnit", "<TD width=100px>", "<TD> @0 WIDTH(Width)=100px#100"},
    {"NumberWithOtherUnit", "<TD width=100em>", "<TD> @0 WIDTH(Width)=100em#0"},
    {"RealRoundsToEven", "<IMG WIDTH=12.5>", "<Img> @0 WIDTH(Width)=12.5#12"},
    {"QuotedNegativeReal", "<IMG WIDTH=' -7.5 '>", "<Img> @0 WIDTH(Width)= -7.5 #-8"},
    {"HugeNumberIsHeld", "<IMG WIDTH=99999999999>", "<Img> @0 WIDTH(Width)=99999999999#2147483647"},
    {"QuotedValueOverTwoLines", "<IMG ALT=\"a\r\nb\">", "<Img> @0 ALT(Alt)=ab#0"},
    {"EntityInAttribute", "<a href=\"x&amp;y&#x41;&alpha\">", "<A> @0 HREF(Href)=x&yA&alpha#0"},
    {"CarriageReturnReferenceInAttribute", "<img alt=\"a&#13;b\">", "<Img> @0 ALT(Alt)=a b#0"},
    {"UnderscoreEndsAttributes", "<p a_b=1 align=left>", "<P> @0 A(Other)=#0"},
    {"Doctype", "<!DOCTYPE HTML PUBLIC \"x\">a", "T \"a\" @26"},
    {"CommentWithDoubleDash", "<!-- a -- b -->x", "T \"x\" @15"},
    {"CommentClosings", "<!-- a --->1<!-- b --!>2<!-- c -- >3<!---->4", "T \"1234\" @11,23,35,43"},
    {"LoneLessThan", "a < b", "T \"a \" @0,1\nT \"<\" @2\nT \" b\" @3,4"},
    {"OpenCommentAtEnd", "<B>x<!-- open", "<B> @0\n! Open Comment at End of HTML File"},
    {"OpenDeclarationAtEnd", "<!DOCTYPE", "! Open Comment at End of HTML File"},
    {"ControlByte", "a\x01", "T \"a\" @0\n! Not an HTML or Text document"},
    {"Utf8Mark", "\xEF\xBB\xBF" "a\xC3\xA9", "T \"a\\u00E9\" @0,1"},
    {"IncludeWithoutHandlerIsComment", "<!--#include file=x -->y", "T \"y\" @23"},
    {"ScriptStartLeavesGreaterThan", "<script>", "<Script> @0\nT \">\" @7"},
    {"NulShowsAsQuestionMarkAndReadingGoesOn", std::string("ab\0<p>", 6), "T \"ab?\" @0,1,2\n<P> @3"},
    {"NulInUtf8IsReplacementCharacter", std::string("\xEF\xBB\xBF" "a\0b", 6), "T \"a\\uFFFDb\" @0,1,4"},
    // A reference names a character up to U+10FFFF; beyond it (however many digits) or a
    // surrogate half names none.
    {"ReferenceBeyondLastCharacter", "&#4294967361;&#x110000;", "T \"\\uFFFD\\uFFFD\" @0,13"},
    {"ReferenceOfManyDigits", "&#99999999999999999999999999;a", "T \"\\uFFFDa\" @0,29"},
    {"SurrogateReference", "&#xD800;", "T \"\\uFFFD\" @0"},
    {"ReferenceBeyondSixteenBits", "&#x1F600;", "T \"\\uD83D\\uDE00\" @0,0"},
};

// The row's name becomes the end of the test's name, so it must be unique in the table and hold
// nothing but letters, digits and underscores, or gtest refuses the suite.
INSTANTIATE_TEST_SUITE_P(Pages, ScanTable, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<ScanCase>& info) { return info.param.name; });

TEST(ScannerCharacterSets, DecimalReferencesAreBytesUntilAFontIsSeen) {
  // The same page has three kinds of reference: decimal at 0, named at 6 and hexadecimal at 14.
  const std::string page = "&#233;&eacute;&#x439;";
  // Byte 233 is U+0439 in code page 1251, so the decimal reference gives the Cyrillic letter,
  // while the named and hexadecimal ones name Unicode characters whatever the page.
  EXPECT_EQ(Scan(page, 1251, 204), "T \"\\u0439\\u00E9\\u0439\" @0,6,14");
  // The switch changes the first unit alone; 233 is now U+00E9.
  EXPECT_EQ(Scan(page, 1251, 204, THtmlScanner::DecimalReferences::Unicode), "T \"\\u00E9\\u00E9\\u0439\" @0,6,14");
}

TEST(ScannerCharacterSets, EachDocumentStartsReadingDecimalReferencesAsBytes) {
  THtmlScanner scanner;
  // StartDocument takes the char set before the code page, while Scan takes the code page first;
  // swapping the two numbers still compiles.
  scanner.StartDocument("&#233;", 204, 1251);
  scanner.SetDecimalReferences(THtmlScanner::DecimalReferences::Unicode);
  // The second start must drop the Unicode setting made for the first document. If it leaked
  // through, the dump would show U+00E9 in place of U+0439.
  scanner.StartDocument("&#233;", 204, 1251);
  // StartDocument does not fetch a character itself, so NextChar must come once before the first
  // symbol is read.
  scanner.NextChar();
  EXPECT_EQ(ScanToEnd(scanner), "T \"\\u0439\" @0");
}

TEST(ScannerCharacterSets, ByteReferencesInUtf8PagesAreCharacters) {
  // A lone byte E9 is no complete UTF-8 character, so in a page with the mark the number is taken
  // as a character even in the PageBytes mode. The offset is 0 because positions count from after
  // the mark's three bytes.
  EXPECT_EQ(Scan("\xEF\xBB\xBF&#233;"), "T \"\\u00E9\" @0");
}

TEST(ScannerCharacterSets, MultiByteTextKeepsFirstBytePositions) {
  // Each two-byte character is one unit, so the offsets jump from 1 to 3 after the first of them.
  EXPECT_EQ(Scan("a\x82\xA0" "b\x93\xFA", 932, 128), "T \"a\\u3042b\\u65E5\" @0,1,3,4");
  // The four-byte character at 1 needs two UTF-16 units; both carry offset 1, and "b" follows at
  // 5.
  EXPECT_EQ(Scan("\xEF\xBB\xBF" "a\xF0\x9F\x98\x80" "b"), "T \"a\\uD83D\\uDE00b\" @0,1,1,5");
}

// A long text comes in pieces of about 64 KiB (at most one read step of 4 KiB more) that together
// are the text, with every
// character whole (a UTF-8 piece never ends inside a character).
TEST(ScannerText, LongTextComesInWholePieces) {
  struct Case {
    const char* name;
    std::string page;
    std::u16string text;
  };
  const Case cases[] = {
      {"OneWord", std::string(200000, 'x'), std::u16string(200000, u'x')},
      {"Utf8Word", "\xEF\xBB\xBF" + [] {
         std::string s;
         // The fill constructor of std::string repeats one byte, so a two-byte character needs the
         // loop. The count matters: 70001 units are more than the 65536 + 4096 = 69632 a piece may
         // hold, so this row has to split.
         for (int i = 0; i < 70001; ++i) s += "\xC3\xA9";
         return s;
       }(), std::u16string(70001, u'\u00E9')},
  };
  for (const Case& c : cases) {
    THtmlScanner scanner;
    scanner.StartDocument(c.page, 0, 1252);
    scanner.NextChar();
    std::u16string text;
    int pieces = 0;
    // The loop stops at the first symbol that is not text; the check for EofSy after it tells a
    // finished page from text cut short by something else.
    for (scanner.ReadNextSymbol(); scanner.CurrentSym == TextSy; scanner.ReadNextSymbol()) {
      // The limit counts UTF-16 units, not bytes: the read step of 4096 can carry a piece past
      // 65536 before it is closed.
      EXPECT_LE(scanner.TextToken.Leng(), (1 << 16) + 4096) << c.name;
      text += scanner.TextToken.GetString();
      ++pieces;
    }
    EXPECT_EQ(scanner.CurrentSym, EofSy) << c.name;
    EXPECT_GT(pieces, 1) << c.name;
    // Comparing inside EXPECT_TRUE makes a failure print the case name and not two strings of up
    // to 200000 units.
    EXPECT_TRUE(text == c.text) << c.name;
  }
}

// A comment that fills the page up to startAt, so that text after it can be put across the
// 4096-byte boundary at which the reader reports progress.
std::string FillerUpTo(size_t startAt) { return startAt ? "<!--" + std::string(startAt - 7, 'x') + "-->" : ""; }

struct DoubleByteRun {
  const char* name;
  // Must be 0 or at least 7, because the filler's "<!--" and "-->" take seven bytes themselves; a
  // value from 1 to 6 would wrap the unsigned subtraction to a huge length. For 4094 the filler
  // holds 4087 x's.
  size_t startAt;
  std::string text;
  std::string expected;
};

class ShiftJisRuns : public testing::TestWithParam<DoubleByteRun> {};

TEST_P(ShiftJisRuns, OneUnitPerCharacterAtItsFirstByte) {
  const DoubleByteRun& run = GetParam();
  // The filler is a comment and yields no symbol, so the dump begins with the run itself, while
  // its offsets still count the filler's bytes.
  EXPECT_EQ(Scan(FillerUpTo(run.startAt) + run.text, 932, 128), run.expected);
}

// A pair that fits the lead and trail pattern but has no character becomes one U+FFFD for both
// bytes, so the next character starts two bytes on: after EA F7 the pair E6 E3 is read at 2, and
// F7 is not taken as a new lead. A lead whose next byte cannot belong to it is replaced alone, and
// that byte is kept: 82 before a space gives U+FFFD at 0 and the space at 1.
const DoubleByteRun kShiftJisRuns[] = {
    {"BadPairThenGoodPair", 0, "\x85\x40\x88\x9F", "T \"\\uFFFD\\u4E9C\" @0,2"},
    {"BadPairTrailNeverStartsACharacter", 0, "\xEA\xF7\xE6\xE3wx", "T \"\\uFFFD\\u8DC2wx\" @0,2,4,5"},
    {"LeadBeforeSpace", 0, "\x82 x", "T \"\\uFFFD x\" @0,1,2"},
    {"LeadAtEndOfRunBeforeReference", 0, "\x88&amp;\x88\x9F", "T \"\\uFFFD&\\u4E9C\" @0,1,6"},
    {"PairEndsAtBoundary", 4094, "\x88\x9F" "b", "T \"\\u4E9Cb\" @4094,4096"},
};

INSTANTIATE_TEST_SUITE_P(Pages, ShiftJisRuns, testing::ValuesIn(kShiftJisRuns),
                         [](const testing::TestParamInfo<DoubleByteRun>& info) { return info.param.name; });

// A double-byte code page with one of its characters (and that character as the dump writes
// it) and a pair the step takes whole but the page does not assign.
struct ScannedDoubleBytePage {
  const char* name;
  int codePage;
  uint8_t charSet;
  std::string good;
  std::string goodUnit;
  std::string bad;
};

class DoubleBytePages : public testing::TestWithParam<ScannedDoubleBytePage> {};

TEST_P(DoubleBytePages, BadAndCutCharactersStayInStep) {
  const ScannedDoubleBytePage& page = GetParam();
  // The first byte of a good pair is sure to be a lead byte of the page, so on its own it stands
  // for a character cut in half.
  const std::string lead = page.good.substr(0, 1);
  const std::string& good = page.goodUnit;
  // Offset 4095 puts the lead on the last byte before the 4096 boundary and its trail just after
  // it, so a reader that handled the two sides apart would lose step. A lead directly before "<b>"
  // must give U+FFFD alone and leave "<" to open the tag; a lead at the very end of the page gives
  // U+FFFD too.
  const struct {
    size_t startAt;
    std::string text;
    std::string expected;
  } cases[] = {
      {0, page.bad + page.good + "x", "T \"\\uFFFD" + good + "x\" @0,2,4"},
      {0, page.good + lead + "<b>", "T \"" + good + "\\uFFFD\" @0,2\n<B> @3"},
      {4095, page.good + "b", "T \"" + good + "b\" @4095,4097"},
      {4095, page.bad + page.good, "T \"\\uFFFD" + good + "\" @4095,4097"},
      {4095, lead + "<b>", "T \"\\uFFFD\" @4095\n<B> @4096"},
      {4095, lead, "T \"\\uFFFD\" @4095"},
  };
  for (const auto& c : cases) {
    // Six cases run under one test name, so the trace tells which of them failed.
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(Scan(FillerUpTo(c.startAt) + c.text, page.codePage, page.charSet), c.expected);
  }
}

// Code page and char set of a row belong together, as AssignCharSet pairs them: 128 with 932, 130
// with 1361, 136 with 950.
const ScannedDoubleBytePage kScannedDoubleBytePages[] = {
    {"ShiftJis", 932, 128, "\x82\xA0", "\\u3042", "\x85\x40"}, {"Gbk", 936, 134, "\xC4\xE3", "\\u4F60", "\xA2\xA0"},
    {"Uhc", 949, 129, "\xB0\xA1", "\\uAC00", "\x81\x40"},      {"Big5", 950, 136, "\xA4\x40", "\\u4E00", "\x81\x40"},
    {"Johab", 1361, 130, "\x88\x61", "\\uAC00", "\xA2\xA0"},
};

INSTANTIATE_TEST_SUITE_P(CodePages, DoubleBytePages, testing::ValuesIn(kScannedDoubleBytePages),
                         [](const testing::TestParamInfo<ScannedDoubleBytePage>& info) { return info.param.name; });

TEST(ScannerCharacterSets, Iso2022JpIsConvertedBeforeScanning) {
  THtmlScanner scanner;
  // The page is ASCII bytes and escape sequences: ESC $ B opens two-byte characters and ESC ( B
  // returns to ASCII. StartDocument finds the escapes itself and replaces the char set and code
  // page passed here.
  scanner.StartDocument("\x1B$B\x24\x22\x1B(Ba", 0, 1252);
  EXPECT_TRUE(scanner.DocConverted());
  EXPECT_EQ(scanner.CodePage, 932);
  EXPECT_EQ(scanner.CharSet, 128);
  scanner.NextChar();
  // Offsets refer to the converted bytes 82 A0 61, so "a" is at 2, although it was the ninth byte
  // of the original page.
  EXPECT_EQ(ScanToEnd(scanner), "T \"\\u3042a\" @0,2");
}

TEST(ScannerCharacterSets, EucJpMetaConvertsTheRestOfTheDocument) {
  THtmlScanner scanner;
  scanner.StartDocument("<meta content=\"text/html; charset=EUC-JP\">\n\xA4\xA2\xC6\xFC", 0, 1252);
  scanner.NextChar();
  scanner.ReadNextSymbol();
  ASSERT_EQ(scanner.CurrentSym, MetaSy);
  uint8_t charSet = 0;
  // With a scanner passed, TranslateCharset also converts the part of the page not yet read,
  // besides returning the char set; the charset tests of the tables pass nullptr and get the
  // lookup alone.
  ASSERT_TRUE(TranslateCharset(scanner.TagAttributes.Find(ContentSy)->Text, charSet, &scanner));
  EXPECT_EQ(charSet, 128);
  EXPECT_TRUE(scanner.DocConverted());
  // The converted text is Shift_JIS, so the scanner needs char set 128 and code page 932 before it
  // reads on.
  AssignCharSet(charSet, scanner.CharSet, scanner.CodePage);
  // Both encodings use two bytes for these characters, so the offsets 43 and 45 are those of the
  // original page as well.
  EXPECT_EQ(ScanToEnd(scanner), "T \" \\u3042\\u65E5\" @42,43,45");
}

struct IncludeLog {
  // One entry per handler call, in call order: the command, then each parameter in brackets.
  std::vector<std::string> calls;
};

TEST(ScannerIncludes, NestedDirectivesAreReadInPlace) {
  IncludeLog log;
  THtmlScanner scanner;
  // The handler gets the directive's first word and its parameters as "name=value" strings. What
  // it writes to iString is read in the directive's place; left empty, the directive vanishes.
  scanner.IncludeEvent = [&](TComponent*, const std::string& command, std::vector<std::string> params,
                             std::string& iString) {
    std::string call = command;
    for (const std::string& p : params) call += " [" + p + "]";
    log.calls.push_back(call);
    // The answer holds a directive of its own, which must reach the handler again before the
    // closing bracket is read.
    if (params.size() && params[0] == "name=one") iString = "[<!--#inc name=two -->]";
    if (params.size() && params[0] == "name=two") iString = "2";
  };
  scanner.StartDocument("a<!--#inc name=\"one\" -->b<!--#echo var='x&amp;y' Flag -->c", 0, 1252);
  scanner.NextChar();
  // Inserted characters have no bytes of their own in the page, so "[", "2" and "]" all carry 23,
  // the last byte of the directive that brought them in. "b" and "c" are back at their own
  // offsets.
  EXPECT_EQ(ScanToEnd(scanner), "T \"a[2]bc\" @0,23,23,23,24,57");
  // The nested call comes between its parent and the next directive. Quotes are taken off values,
  // references in them are decoded, and a bare word such as Flag arrives with an empty value.
  EXPECT_EQ(log.calls, (std::vector<std::string>{"inc [name=one]", "inc [name=two]", "echo [var=x&y] [Flag=]"}));
}

TEST(ScannerIncludes, CommentInsideADirectiveStillEndsAtTheEnd) {
  THtmlScanner scanner;
  scanner.IncludeEvent = [](TComponent*, const std::string&, std::vector<std::string>, std::string&) {};
  // The quote after file= is never closed, and the "-->" inside it does not end the directive, so
  // the page runs out. The error strikes while the symbol of <p> is still being read, which is why
  // no <P> line comes before the message.
  scanner.StartDocument("<p><!--#inc file=\"&<!-- x -->", 0, 1252);
  scanner.NextChar();
  EXPECT_EQ(ScanToEnd(scanner), "! Open Comment at End of HTML File");
}

TEST(ScannerIncludes, SelfRepeatingDirectiveEnds) {
  THtmlScanner scanner;
  scanner.IncludeEvent = [](TComponent*, const std::string&, std::vector<std::string>, std::string& iString) {
    // The answer is the directive itself, so without a bound on the nesting the scan would never
    // end. The expected dump shows the text going on with "b" at 15, the first byte after the
    // directive.
    iString = "<!--#again -->";
  };
  scanner.StartDocument("a<!--#again -->b", 0, 1252);
  scanner.NextChar();
  EXPECT_EQ(ScanToEnd(scanner), "T \"ab\" @0,15");
}

TEST(ScannerContent, ScriptKeepsItsTextAndComments) {
  struct Case {
    const char* page;
    THtmlScanner::ScriptHandling handling;
    const char* script;
    // The symbol ReadScriptContent must leave in CurrentSym: the end tag it met, or EofSy when the
    // page ends inside the script.
    Symb endSym;
    const char* after;
  } cases[] = {
      {"<script>if (a<b) x();\n</script >after", THtmlScanner::ScriptHandling::Keep, "if (a<b) x();\r\n", ScriptEndSy,
       "T \"after\" @32,33,34,35,36"},
      {"<script><!-- hide --></SCRIPT>x", THtmlScanner::ScriptHandling::Keep, "<!-- hide -->", ScriptEndSy,
       "T \"x\" @30"},
      {"<script><!-- </script> --></script>x", THtmlScanner::ScriptHandling::Drop, "", ScriptEndSy, "T \"x\" @35"},
      {"<script>open", THtmlScanner::ScriptHandling::Keep, "open", EofSy, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    THtmlScanner scanner;
    scanner.StartDocument(c.page, 0, 1252);
    scanner.NextChar();
    scanner.ReadNextSymbol();
    ASSERT_EQ(scanner.CurrentSym, ScriptSy);
    EXPECT_EQ(scanner.ReadScriptContent(c.handling), c.script);
    EXPECT_EQ(scanner.CurrentSym, c.endSym);
    // Comment marks are plain text inside a kept script, so the reader must put the scanner back
    // to recognising comments before the page goes on.
    EXPECT_EQ(scanner.Comments(), THtmlScanner::CommentReading::Recognised);
    EXPECT_EQ(ScanToEnd(scanner), c.after);
  }
}

TEST(ScannerContent, TitleAndTextArea) {
  THtmlScanner scanner;
  scanner.StartDocument("<title>Hello &amp;\r\n bye</title><textarea>a&amp;b\r\nline2 <b></TEXTAREA x>rest", 0, 1252);
  scanner.NextChar();
  scanner.ReadNextSymbol();
  ASSERT_EQ(scanner.CurrentSym, TitleSy);
  // The title's reference is decoded, and the line end with the blank after it shrinks to one
  // space.
  EXPECT_EQ(scanner.ReadTitle(), "Hello & bye");
  EXPECT_EQ(scanner.CurrentSym, TitleEndSy);
  scanner.ReadNextSymbol();
  ASSERT_EQ(scanner.CurrentSym, TextAreaSy);
  // Unlike a title, a text area keeps its line ends and takes <b> as text. Its end tag is matched
  // in capitals and with a further word in it, and "rest" then starts at 73, right behind it.
  EXPECT_EQ(scanner.ReadTextAreaContent(1252), "a&b\r\nline2 <b>");
  EXPECT_EQ(ScanToEnd(scanner), "T \"rest\" @73,74,75,76");
}

// The builder reads STYLE content character by character: line ends paired into one CR, tabs as
// spaces, comments left in place for the style-sheet reader.
TEST(ScannerState, StepCharReadsRawCharacters) {
  THtmlScanner scanner;
  scanner.StartDocument("<style>\n\r\t/*x*/<!--y-->\r\n", 0, 1252);
  scanner.NextChar();
  scanner.ReadNextSymbol();
  ASSERT_EQ(scanner.CurrentSym, StyleSy);
  std::string read;
  // The first StepChar moves past the ">" of the start tag, so that character is not collected; a
  // current character of 0 marks the end of the page.
  for (scanner.StepChar(); scanner.CurChar() != 0; scanner.StepChar()) read += static_cast<char>(scanner.CurChar());
  EXPECT_EQ(read, "\r /*x*/<!--y-->\r");
}

class RecordingProgress : public ScanProgressReceiver {
 public:
  // Keeps the values in the order they arrive, so a missing or doubled report shows in the
  // comparison.
  void htProgress(int percent) override { values.push_back(percent); }
  std::vector<int> values;
};

TEST(ScannerState, ProgressEvery4096BytesOutsideTheCountingPass) {
  RecordingProgress progress;
  THtmlScanner scanner;
  scanner.Progress = &progress;
  scanner.ProgressShare = 50;
  scanner.StartDocument(std::string(10000, 'a'), 0, 1252);
  scanner.SetPass(THtmlScanner::ScanPass::Counting);
  scanner.NextChar();
  ScanToEnd(scanner);
  EXPECT_TRUE(progress.values.empty());
  // Rewind returns to the start and also ends the counting pass, since the reports below come
  // without another SetPass. The first character has to be fetched anew.
  scanner.Rewind();
  scanner.NextChar();
  ScanToEnd(scanner);
  // Reports fall at bytes 4096 and 8192 of 10000, scaled to a share of 50: 20.48 and 40.96, cut to
  // 20 and 40.
  EXPECT_EQ(progress.values, (std::vector<int>{20, 40}));
}

class FixedLocator : public SourcePositionLocator {
 public:
  // Ten times the offset, so a Y value read back tells which source position was registered.
  int YOfSourcePosition(int32_t pos) override { return pos * 10; }
};

TEST(ScannerState, IdAttributesRegisterAnchors) {
  FixedLocator locator;
  TIDNameList names(&locator);
  THtmlScanner scanner;
  scanner.IDNames = &names;
  scanner.StartDocument("<a id=Top>x<p id=\"top\" class=Big>", 0, 1252);
  scanner.NextChar();
  scanner.ReadNextSymbol();
  EXPECT_EQ(scanner.TagAttributes.GetID(), "top");
  ScanToEnd(scanner);
  ASSERT_EQ(names.Count(), 1);  // the later definition replaced the first
  // 220 stands for offset 22, the byte after the closing quote of the second id; its tag begins at
  // 11. The look-up ignores case.
  EXPECT_EQ(names.Find("TOP")->YPosition(), 220);
  // The attributes of the last tag survive the end of the page. GetID and GetClass lower their
  // values, while CreateStringList keeps the case as written.
  EXPECT_EQ(scanner.TagAttributes.GetClass(), "big");
  EXPECT_EQ(scanner.TagAttributes.CreateStringList(), (std::vector<std::string>{"ID=top", "CLASS=Big"}));
}

}  // namespace
