/*
 * Makes repeatable HTML text in memory. A page maker gives Grow a head and a function for one
 * piece of the body, and Grow appends pieces until the size is reached, while Words draws their
 * text from a seed that starts at 1 for each page. Repeated runs of one build therefore measure
 * the same bytes. Benchmarks ask Page for a kind by its index in kPages; the text is built on the
 * first request and kept until the program ends.
 */
#pragma once
// The generated pages of the layout and viewer benchmarks: six kinds of page (plain paragraphs,
// inline tags and links, entities, a large style sheet, floats, nested lists) grown to a size.
#include <cstddef>
#include <functional>
#include <map>
#include <string>

namespace bench_pages {

constexpr size_t kMB = 1 << 20;

inline const char* const kWords[] = {"disc",  "menu",     "install", "program", "the",    "documents", "of",
                              "setup", "readme",   "browser", "a",       "window", "picture",   "and",
                              "page",  "language", "to",      "start",   "files",  "options"};

// Steps a linear congruential generator held by the caller, so successive calls continue one
// sequence. The low bits of such a generator repeat quickly, hence the shift: seed 1 becomes
// 1103527590, shifted 16838, modulo 20 is 18, "files". The 20 must match the length of kWords.
inline std::string Words(size_t& seed, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) {
    seed = seed * 1103515245 + 12345;
    out += kWords[(seed >> 16) % 20];
    out += ' ';
  }
  return out;
}

// The size is tested before each piece, so a page passes it by up to one piece and the closing
// tags. The head counts too: one longer than size leaves the body empty.
inline std::string Grow(size_t size, const std::string& head, const std::function<std::string(size_t&, int)>& piece) {
  std::string page = "<html><head>" + head + "</head><body>";
  size_t seed = 1;
  for (int i = 0; page.size() < size; ++i) page += piece(seed, i);
  return page + "</body></html>";
}

inline std::string PlainPage(size_t size) {
  return Grow(size, "", [](size_t& seed, int) { return "<p>" + Words(seed, 80) + "\n"; });
}

inline std::string TagPage(size_t size) {
  return Grow(size, "", [](size_t& seed, int i) {
    std::string p = "<p>";
    for (int k = 0; k < 8; ++k)
      p += "<b>" + Words(seed, 2) + "</b><i>" + Words(seed, 1) + "</i><a href=\"p" + std::to_string(i) + ".htm\">" +
           Words(seed, 2) + "</a><span>" + Words(seed, 1) + "</span><font color=red>x</font> ";
    return p + "\n";
  });
}

inline std::string EntityPage(size_t size) {
  return Grow(size, "", [](size_t& seed, int) {
    std::string p = "<p>";
    for (int k = 0; k < 20; ++k) p += Words(seed, 2) + "&amp; &lt;&gt; &eacute;t&eacute; &#1046;&#x416; &copy; &nbsp;";
    return p + "\n";
  });
}

inline std::string SheetPage(size_t size) {
  std::string sheet = "<style>\n";
  for (int i = 0; i < 2000; ++i) {
    const std::string n = std::to_string(i);
    // Adding 100000 keeps the colour at six digits, 100000 to 101999, which is valid as
    // hexadecimal.
    sheet += ".c" + n + " { color: #" + std::to_string(100000 + i) + "; margin-left: " + std::to_string(i % 40) +
             "px }\n";
    sheet += "div.c" + n + " p { font-weight: bold }\n";
  }
  sheet += "</style>";
  return Grow(size, sheet, [](size_t& seed, int i) {
    const std::string c = std::to_string(i % 2000);
    // The paragraph's class differs from the div's for most i: at 300 the div is c300 and the
    // paragraph c100, since 2100 % 2000 is 100. Both its own rule and the "div.c300 p" rule then
    // match it.
    return "<div class=c" + c + "><p class=c" + std::to_string((i * 7) % 2000) + ">" + Words(seed, 40) +
           "<span class=c" + c + ">" + Words(seed, 5) + "</span></div>\n";
  });
}

inline std::string FloatPage(size_t size) {
  return Grow(size, "", [](size_t& seed, int i) {
    const char* side = i % 2 ? "left" : "right";
    return "<div style=\"float:" + std::string(side) + "; width:120px; height:40px\">" + Words(seed, 3) +
           "</div><p>" + Words(seed, 60) + "\n";
  });
}

inline std::string ListPage(size_t size) {
  return Grow(size, "", [](size_t& seed, int) {
    std::string l = "<ul>";
    for (int k = 0; k < 5; ++k) l += "<li>" + Words(seed, 8) + "<ol><li>" + Words(seed, 6) + "<li>" + Words(seed, 4) + "</ol>";
    return l + "</ul>\n";
  });
}

struct PageKind {
  const char* name;
  std::string (*make)(size_t);
};
// The position here is the kind that callers pass; the viewer benchmark counts on six entries.
inline const PageKind kPages[] = {{"plain", PlainPage}, {"tags", TagPage},     {"entities", EntityPage},
                                  {"sheet", SheetPage}, {"floats", FloatPage}, {"lists", ListPage}};

// The reference stays good as more pages are added, because std::map does not move its elements.
// Empty can stand for "not made yet" since Grow always writes the outer tags.
inline const std::string& Page(int kind, size_t size) {
  static std::map<std::pair<int, size_t>, std::string> pages;
  auto& page = pages[{kind, size}];
  if (page.empty()) page = kPages[kind].make(size);
  return page;
}

}  // namespace bench_pages
