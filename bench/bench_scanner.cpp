// Scanning speed of the HTML scanner over a 10 MB page of each kind, with libxml2's HTML parser
// on the same bytes as a reference point (it also builds a tree, so it does more work).
#include <benchmark/benchmark.h>
#include <libxml/HTMLparser.h>

#include <cstdint>
#include <string>

#include "html/reading/scanner.h"

namespace {

// Builds synthetic pages of at least 10 MB in five mixes of content and times two readers over the
// same bytes. A page kind selects both the generator and the encoding given to the reader. Pages
// are made on first use and kept for the whole run, so the scanner and libxml2 meet identical
// input and page building stays outside the timed loops.
constexpr size_t kPageSize = 10 * 1024 * 1024;

// Linear congruential generator with a fixed start value, wrapping modulo 2^32. The low 8 bits are
// dropped because they repeat with short periods. The remaining 24 bits are reduced to 0..n-1, so
// n must not be zero.
class Random {
 public:
  uint32_t Next(uint32_t n) {
    state_ = state_ * 1664525u + 1013904223u;
    return (state_ >> 8) % n;
  }

 private:
  uint32_t state_ = 12345;
};

// The accented letters are single windows-1252 bytes, not UTF-8, to match the encoding InfoOf
// gives for these pages.
const char* const kWords[] = {"the", "disc", "menu", "starts", "programs", "and", "shows", "pages", "with",
                              "pictures", "tables", "lists", "for", "every", "user", "caf\xE9", "na\xEFve"};

std::string LatinWord(Random& r) { return kWords[r.Next(sizeof kWords / sizeof kWords[0])]; }

std::string CyrillicWord(Random& r) {
  std::string w;
  // Two to nine letters from 0xE0..0xFF, the lower-case Cyrillic range of windows-1251.
  for (uint32_t i = 0, n = 2 + r.Next(8); i < n; ++i) w += static_cast<char>(0xE0 + r.Next(32));
  return w;
}

std::string JapaneseWord(Random& r) {
  std::string w;
  for (uint32_t i = 0, n = 1 + r.Next(6); i < n; ++i) {
    if (r.Next(2)) {
      w += '\x82';  // hiragana
      // Trail bytes run from 0x9F to 0xF0, which after lead byte 0x82 are all hiragana in
      // Shift_JIS.
      w += static_cast<char>(0x9F + r.Next(82));
    } else {
      w += static_cast<char>(0x89 + r.Next(7));  // kanji
      // Trail bytes 0x40..0x7E stop short of 0x7F, which is not a valid trail byte. They overlap
      // ASCII letters and the backslash, but never '<' or '&'.
      w += static_cast<char>(0x40 + r.Next(63));
    }
  }
  return w;
}

enum class PageKind { Text, Tags, Entities, Cyrillic, ShiftJis };

std::string MakePage(PageKind kind) {
  Random r;
  std::string page = "<html><head><title>Page</title></head><body>\n";
  // The size is checked only between blocks, so a page overshoots kPageSize by up to one block
  // plus the closing tags.
  while (page.size() < kPageSize) {
    switch (kind) {
      case PageKind::Text:
      case PageKind::Cyrillic:
      case PageKind::ShiftJis: {
        page += "<p>";
        for (int i = 0; i < 300; ++i) {
          page += kind == PageKind::Text ? LatinWord(r) : kind == PageKind::Cyrillic ? CyrillicWord(r) : JapaneseWord(r);
          page += (i % 12 == 11) ? "\r\n" : " ";
        }
        page += "</p>\n";
        break;
      }
      case PageKind::Tags:
        page += "<table border=1 width=\"100%\"><tr>";
        for (int i = 0; i < 8; ++i) {
          page += "<td class=c" + std::to_string(r.Next(9)) + " width=\"12%\" align=center><a href=\"page" +
                  std::to_string(r.Next(1000)) + ".htm\"><b>" + LatinWord(r) + "</b></a></td>";
        }
        page += "</tr></table>\n";
        break;
      case PageKind::Entities:
        page += "<p>";
        for (int i = 0; i < 100; ++i) {
          static const char* const kRefs[] = {"&amp;", "&eacute;", "&#233;", "&#x2014;", "&nbsp;", "&lt;", "&copy;"};
          // The 7 must equal the number of entries in kRefs.
          page += LatinWord(r) + " " + kRefs[r.Next(7)] + " ";
        }
        page += "</p>\n";
        break;
    }
  }
  page += "</body></html>\n";
  return page;
}

struct PageInfo {
  int codePage;
  const char* encoding;
};

// Both fields must name the same encoding: the number goes to our scanner, the name to libxml2.
// Text, Tags and Entities share the default because all three draw on LatinWord.
PageInfo InfoOf(PageKind kind) {
  switch (kind) {
    case PageKind::Cyrillic: return {1251, "windows-1251"};
    case PageKind::ShiftJis: return {932, "Shift_JIS"};
    default: return {1252, "windows-1252"};
  }
}

const std::string& Page(PageKind kind) {
  // One slot per PageKind, indexed by its value, so a new kind needs a larger array.
  static std::string pages[5];
  std::string& page = pages[static_cast<int>(kind)];
  if (page.empty()) page = MakePage(kind);
  return page;
}

void ScanPage(benchmark::State& state, PageKind kind) {
  const std::string& page = Page(kind);
  const PageInfo info = InfoOf(kind);
  THtmlScanner scanner;
  for (auto _ : state) {
    scanner.StartDocument(page, 0, info.codePage);
    // Each pass restarts the one scanner, then calls NextChar once before the first symbol is
    // read.
    scanner.NextChar();
    size_t units = 0;
    do {
      scanner.ReadNextSymbol();
      // Summing the token lengths gives the loop a result that depends on every symbol, the final
      // EofSy included.
      units += scanner.TextToken.GetString().size();
    } while (scanner.CurrentSym != EofSy);
    benchmark::DoNotOptimize(units);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(page.size()));
}

void Libxml2Page(benchmark::State& state, PageKind kind) {
  const std::string& page = Page(kind);
  const PageInfo info = InfoOf(kind);
  for (auto _ : state) {
    // The encoding is passed explicitly because the generated pages declare none.
    htmlDocPtr doc = htmlReadMemory(page.data(), static_cast<int>(page.size()), nullptr, info.encoding,
                                    HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET);
    benchmark::DoNotOptimize(doc);
    // Freeing the tree is inside the timed loop, so its cost counts too.
    xmlFreeDoc(doc);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(page.size()));
}

void IgnoreXmlError(void*, const char*, ...) {}

}  // namespace

// Registration only stores the kind; a page is built when a benchmark using it first runs, so a
// filtered run makes just the pages it needs.
BENCHMARK_CAPTURE(ScanPage, TextHeavy1252, PageKind::Text)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ScanPage, TagHeavy, PageKind::Tags)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ScanPage, EntityHeavy, PageKind::Entities)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ScanPage, Windows1251, PageKind::Cyrillic)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ScanPage, ShiftJis, PageKind::ShiftJis)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Libxml2Page, TextHeavy1252, PageKind::Text)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Libxml2Page, TagHeavy, PageKind::Tags)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Libxml2Page, EntityHeavy, PageKind::Entities)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Libxml2Page, Windows1251, PageKind::Cyrillic)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Libxml2Page, ShiftJis, PageKind::ShiftJis)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  // Installed before any benchmark runs, so messages sent to libxml2's generic error handler don't
  // mix with the report.
  xmlSetGenericErrorFunc(nullptr, IgnoreXmlError);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
