// How a page's bytes become text: a byte-order mark says UTF-8 or UTF-16 for the whole page, a
// declaration names its code page, and a page that says nothing is read in the code page of the
// user's language; htmlshot's --charset takes names as well as numbers.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/codepages.h"
#include "render_helpers.h"
#include "tools/htmlshot/charset_option.h"

namespace {

// "Привет" in UTF-16, little- or big-endian, after its byte-order mark, inside <p>.
std::string Utf16Page(bool little) {
  const std::u16string text = u"<p>\u041F\u0440\u0438\u0432\u0435\u0442</p>";
  std::string bytes = little ? "\xFF\xFE" : "\xFE\xFF";
  for (char16_t unit : text) {
    const char lo = static_cast<char>(unit & 0xFF), hi = static_cast<char>(unit >> 8);
    bytes += little ? std::string{lo, hi} : std::string{hi, lo};
  }
  return bytes;
}

const std::string kPrivetUtf8 = "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82";
const std::string kPrivet1251 = "\xCF\xF0\xE8\xE2\xE5\xF2";

TEST(PageEncoding, DetectedFromTheBytesOrTheDeclaration) {
  const struct {
    const char* name;
    std::string page;
    std::string text;  // UTF-8, as the dump shows it
  } rows[] = {
      {"UTF-8 mark", "\xEF\xBB\xBF<p>" + kPrivetUtf8 + "</p>", kPrivetUtf8},
      {"UTF-8 mark, text in a nested element", "\xEF\xBB\xBF<div><b>" + kPrivetUtf8 + "</b></div>", kPrivetUtf8},
      {"UTF-16 little-endian mark", Utf16Page(true), kPrivetUtf8},
      {"UTF-16 big-endian mark", Utf16Page(false), kPrivetUtf8},
      {"declared Windows-1251",
       "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\"><p>" + kPrivet1251, kPrivetUtf8},
      {"declared UTF-8", "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\"><p>" + kPrivetUtf8,
       kPrivetUtf8},
      // Nothing said: the code page of the user's language (Windows-1251 for ru, uk, be, bg, sr).
      {"undeclared", "<p>" + kPrivet1251, CodePageToUtf8(SystemCodePages().Ansi, kPrivet1251)},
  };
  for (const auto& row : rows) {
    const std::string dump = RenderPage(row.page).Dump();
    EXPECT_TRUE(DumpHas(dump, row.text)) << row.name << "\n" << dump;
  }
}

TEST(PageEncoding, UndeclaredPagesFollowTheLanguageOfTheLocale) {
  const struct {
    const char* locale;
    int codePage;
  } rows[] = {{"ru_RU.UTF-8", 1251}, {"uk_UA", 1251}, {"be_BY", 1251}, {"bg_BG", 1251}, {"sr_RS", 1251},
              {"de_DE.UTF-8", 1252}, {"fr_FR", 1252}, {"en_GB", 1252},  {"ja_JP.UTF-8", 932}, {"pl_PL", 1250}};
  for (const auto& row : rows) EXPECT_EQ(SystemCodePagesForLocale(row.locale).Ansi, row.codePage) << row.locale;
}

TEST(PageEncoding, HtmlshotCharsetNamesAndNumbers) {
  const struct {
    const char* option;
    std::optional<TCharsetChoice> choice;
  } rows[] = {
      {"204", TCharsetChoice{204, false}},        {"0", TCharsetChoice{0, false}},
      {"cp1251", TCharsetChoice{204, false}},     {"windows-1251", TCharsetChoice{204, false}},
      {"KOI8-R", TCharsetChoice{204, false}},     {"cp1252", TCharsetChoice{0, false}},
      {"shift_jis", TCharsetChoice{128, false}},  {"iso-8859-2", TCharsetChoice{31, false}},
      {"utf-8", TCharsetChoice{0, true}},         {"UTF8", TCharsetChoice{0, true}},
      {"256", std::nullopt},                      {"-1", std::nullopt},
      {"klingon", std::nullopt},                  {"", std::nullopt},
      {"euc-jp", std::nullopt},
  };
  for (const auto& row : rows) {
    const std::optional<TCharsetChoice> got = ParseCharsetOption(row.option);
    ASSERT_EQ(got.has_value(), row.choice.has_value()) << row.option;
    if (got) {
      EXPECT_EQ(got->CharSet, row.choice->CharSet) << row.option;
      EXPECT_EQ(got->Utf8, row.choice->Utf8) << row.option;
    }
  }
}

// --charset utf-8 and --charset cp1251 read a page that says nothing as they name.
TEST(PageEncoding, HtmlshotReadsAnUndeclaredPageInTheCharsetGiven) {
  char pattern[] = "/tmp/discmenu-encoding-XXXXXX";
  const std::string folder = mkdtemp(pattern);
  std::ofstream(folder + "/utf8.htm") << "<p>" << kPrivetUtf8;
  std::ofstream(folder + "/cp1251.htm") << "<p>" << kPrivet1251;
  TRenderOptions utf8;
  utf8.Utf8 = true;
  EXPECT_TRUE(DumpHas(RenderFile(folder + "/utf8.htm", utf8).Dump(), kPrivetUtf8));
  TRenderOptions cyrillic;
  cyrillic.CharSet = ParseCharsetOption("cp1251").value().CharSet;
  EXPECT_TRUE(DumpHas(RenderFile(folder + "/cp1251.htm", cyrillic).Dump(), kPrivetUtf8));
  std::filesystem::remove_all(folder);
}

}  // namespace
