/*
 * Compares the URL helpers' results with exact strings, mostly in tables where a row is one case
 * and the loop below prints its name or address on failure. Combine joins a base and a relative
 * address; the one-argument helpers split, tidy or convert a single address; ParseURL breaks one
 * into fields. HTMLToDos, DosToHTML and HTMLServerToDos cross between web and DOS spelling, where
 * the drive colon is written as a pipe. The tests share no state, so they run in any order, and a
 * new case is normally one more row.
 */
#include "html/reading/url_helpers.h"

#include <gtest/gtest.h>

namespace {

// a and b are the arguments in call order: base and relative address for Combine, address and root
// folder for HTMLServerToDos.
struct TwoArgCase {
  const char* name;
  const char* a;
  const char* b;
  const char* expected;
};

TEST(UrlHelpers, CombineResolvesAgainstTheBase) {
  const TwoArgCase cases[] = {
      {"parent", "http://host/a/b/", "../c.htm", "http://host/a/c.htm"},
      {"root relative", "http://host/a/", "/x/y.htm", "http://host/x/y.htm"},
      {"other host", "http://host/a/", "//other/z", "http://other/z"},
      {"cannot climb above root", "http://host/", "../../x", "http://host/x"},
      {"file base with single dot", "file:///c|/dir/", "sub/./p.htm", "file:///c|/dir/sub/p.htm"},
      {"file base root relative", "file:///c|/dir/", "/top.htm", "file:///c|/top.htm"},
      {"bare host gets slash", "http://host", "a.htm", "http://host/a.htm"},
      {"base without slash", "dir", "a.htm", "dir/a.htm"},
      {"empty relative", "http://host/a/", "", "http://host/a/"},
      {"spaces trimmed", "  http://host/a/ ", " b.htm ", "http://host/a/b.htm"},
      {"two parents", "http://host/a/b/c/", "../../d", "http://host/a/d"},
      {"base is a file", "http://host/a/page.htm", "x.htm", "http://host/a/page.htm/x.htm"},
      {"parent takes a dot segment along", "http://host/a/", "./../b", "http://host/a/b"},
      {"runs of single dots", "http://host/a/", "././b/./././c", "http://host/a/b/c"},
  };
  for (const auto& c : cases) EXPECT_EQ(Combine(c.a, c.b), c.expected) << c.name;
}

// Addresses straight from hostile pages: long runs of what each helper removes or decodes.
TEST(UrlHelpers, LongHostileAddresses) {
  const auto repeated = [](const std::string& piece, int count) {
    std::string s;
    for (int i = 0; i < count; ++i) s += piece;
    return s;
  };
  // 2000 parents meet a base with no folder to remove, and the host must survive them.
  EXPECT_EQ(Combine("http://h/", repeated("../", 2000) + "x"), "http://h/x");
  // Half a million characters in which each folder is cancelled by the parent after it. Rescanning
  // from the start after each removal would make the test crawl.
  EXPECT_EQ(Combine("http://host/dir/", repeated("a/../", 100000) + "x.htm"), "http://host/dir/x.htm");
  // One parent more than there are folders: 50000 cancel out and the last one is dropped at the
  // root.
  EXPECT_EQ(Combine("http://host/", repeated("a/", 50000) + repeated("../", 50001) + "x"), "http://host/x");
  EXPECT_EQ(Normalize("http://host/" + repeated("./", 100000) + "x.htm?q"), "http://host/x.htm?q");
  // The leading x matters, because a percent sign in first place stops decoding, as the "%41b" row
  // of the next test shows.
  EXPECT_EQ(HTMLToDos("x" + repeated("%41", 100000)), "x" + std::string(100000, 'A'));
  // Only a non-empty result is asked for, since the exact text is not part of what this pins down.
  EXPECT_FALSE(Combine("/../", "/../../" + std::string(5000, '.')).empty());
  EXPECT_EQ(Combine("", "/../"), "/");
}

TEST(UrlHelpers, OneArgumentHelpers) {
  struct Case {
    const char* name;
    // The helpers in this table share one signature, so a plain function pointer lets a single
    // loop run them all.
    std::string (*fn)(const std::string&);
    const char* input;
    const char* expected;
  };
  // HTMLToDos looks again at the place it has just decoded. In "a%2541" the %25 becomes a percent
  // sign, which together with the following 41 reads as %41 and gives "aA". In "a%25%341" the new
  // percent sign is followed by "%3", which is no hex number, so decoding stops there and leaves
  // "a%%341".
  const Case cases[] = {
      {"base drops file and query", GetBase, "http://host/dir/page.htm?q=1", "http://host/dir/"},
      {"base of bare file", GetBase, "page.htm", "page.htm/"},
      {"base of bare host", GetBase, "http://host", "http://host/"},
      {"normalize adds protocol, keeps query", Normalize, "somehost/dir/./x.htm?a", "http://somehost/dir/x.htm?a"},
      {"normalize bare host", Normalize, "http://host", "http://host/"},
      {"normalize file url", Normalize, "file://c:\\dir\\a.htm", "file://c|/dir/a.htm"},
      {"protocol lower-cased", GetProtocol, "HTTP://x/y", "http"},
      {"protocol of mailto", GetProtocol, "MailTo:a@b", "mailto"},
      {"no protocol", GetProtocol, "dir/a.htm", ""},
      {"extension before query", GetURLExtension, "pic.jpeg?x", "jpeg"},
      {"extension too long", GetURLExtension, "file.verylong", ""},
      {"extension of five", GetURLExtension, "a/b.abcde", "abcde"},
      {"no extension", GetURLExtension, "dir/file", ""},
      {"file name", GetURLFilenameAndExt, "http://h/d/f.htm", "f.htm"},
      {"file name without slash", GetURLFilenameAndExt, "f.htm", "f.htm"},
      {"dos to html", DosToHTML, "file://c:\\dir\\a.htm", "file://c|/dir/a.htm"},
      {"dos to html plain", DosToHTML, "c:\\x\\y.gif", "c|/x/y.gif"},
      {"html to dos", HTMLToDos, "file:///c|/my%20dir/a.htm", "c:\\my dir\\a.htm"},
      {"html to dos two slashes", HTMLToDos, "FILE://c|/a.htm", "c:\\a.htm"},
      {"bad escape stops decoding", HTMLToDos, "a%zz%20b", "a%zz%20b"},
      {"leading percent stops decoding", HTMLToDos, "%41b", "%41b"},
      {"escape too short", HTMLToDos, "ab%4", "ab%4"},
      {"decoded percent is read again", HTMLToDos, "a%2541", "aA"},
      {"decoded percent before an escape", HTMLToDos, "a%25%341", "a%%341"},
      {"normalize runs of single dots", Normalize, "http://h/././x/./", "http://h/x/"},
      {"no slash keeps pipes", HTMLToDos, "c|x", "c|x"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.fn(c.input), c.expected) << c.name;
}

TEST(UrlHelpers, IsFullURL) {
  const struct {
    const char* url;
    bool full;
  } cases[] = {{"mailto:a", true},         {"dir/page.htm", false}, {"x/http://y", false},
               {"http://h/p", true},       {"ftp://h", true},       {"page.htm?u=http://x", false},
               {"news:MAILTO:x", true},    {"", false}};
  for (const auto& c : cases) EXPECT_EQ(IsFullURL(c.url), c.full) << c.url;
}

TEST(UrlHelpers, ParseURLSplitsEveryPart) {
  const struct {
    const char* url;
    // The braces fill the fields in declaration order: protocol, user, password, host, port, path.
    // A missing protocol becomes http if the address starts with a slash, but stays empty for
    // "host/p". One slash after "http:" begins a path, two begin a host.
    TParsedURL expected;
  } cases[] = {
      {"http://user:pw@host:8080/dir/a.htm", {"http", "user", "pw", "host", "8080", "/dir/a.htm"}},
      {"http://host:8080/a", {"http", "", "", "host", "8080", "/a"}},
      {"ftp://user:pw@host/a", {"ftp", "user", "pw", "host", "", "/a"}},
      {"ftp://user@host", {"ftp", "user", "", "host", "", ""}},
      {"/dir/a.htm", {"http", "", "", "", "", "/dir/a.htm"}},
      {"//host/dir", {"http", "", "", "host", "", "/dir"}},
      {"http:/x", {"http", "", "", "", "", "/x"}},
      {"http:xy", {"http", "", "", "", "", "xy"}},
      {"mailto:me@example.org", {"mailto", "me", "", "example.org", "", ""}},
      {"host/p", {"", "", "", "host", "", "/p"}},
      {"", {}},
  };
  // Fields are compared one by one, so a failure shows which part was split wrongly.
  for (const auto& c : cases) {
    const TParsedURL r = ParseURL(c.url);
    EXPECT_EQ(r.Protocol, c.expected.Protocol) << c.url;
    EXPECT_EQ(r.User, c.expected.User) << c.url;
    EXPECT_EQ(r.Password, c.expected.Password) << c.url;
    EXPECT_EQ(r.Host, c.expected.Host) << c.url;
    EXPECT_EQ(r.Port, c.expected.Port) << c.url;
    EXPECT_EQ(r.Path, c.expected.Path) << c.url;
  }
}

TEST(UrlHelpers, HTMLServerToDosRootsAbsolutePaths) {
  // The root goes only in front of a path that starts with a single slash. A drive, a double slash
  // or a relative path is converted without it, and an empty root adds nothing.
  const TwoArgCase cases[] = {
      {"absolute gets root", "/docs/a.htm", "d:\\www", "d:\\www\\docs\\a.htm"},
      {"relative kept", "docs/a.htm", "d:\\www", "docs\\a.htm"},
      {"drive kept", "file:///c|/a.htm", "d:\\www", "c:\\a.htm"},
      {"unc kept", "//server/share", "d:\\www", "\\\\server\\share"},
      {"no root", "/a.htm", "", "\\a.htm"},
  };
  for (const auto& c : cases) EXPECT_EQ(HTMLServerToDos(c.a, c.b), c.expected) << c.name;
}

}  // namespace
