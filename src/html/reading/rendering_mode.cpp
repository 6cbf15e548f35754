#include "html/reading/rendering_mode.h"

#include <string>

#include "html/reading/style_values.h"
#include "platform/ascii.h"

namespace {

// Browsers: 9, 10, 13, 16, 18, 24 and 32 pixels for a default of 16.
constexpr std::array<double, 7> kBrowserFontSizes{9.0 / 16, 10.0 / 16, 13.0 / 16, 1.0, 18.0 / 16, 24.0 / 16, 2.0};
constexpr std::array<const char*, 6> kBrowserHeadingSpace{"0.67em", "0.83em", "1em", "1.33em", "1.67em", "2.33em"};

// The engine's own values, and those of browsers for pages in standards mode.
constexpr TRenderingDefaults kClassic{clNone, clNone, -1, ParagraphSpace, 0, ParagraphSpacePixels, 2, 4, 6, false, 3, ExUnit::HalfEm,
                                      nullptr, nullptr};
constexpr TRenderingDefaults kStandards{clWhite, clBlack, 8, ParagraphSpaceEm, ParagraphSpaceEm, ParagraphSpaceEm,
                                        1, 3, 5, true, 0, ExUnit::FontXHeight, &kBrowserFontSizes,
                                        &kBrowserHeadingSpace};

// Public identifiers (their beginnings, lower-case) of the document types written before style
// sheets settled; browsers draw such pages the old way, and every other HTML DOCTYPE in
// standards mode. HTML 4.01 Transitional and Frameset count as old only without a system id.
constexpr std::string_view kLegacyPublicIds[] = {
    "+//silmaril//dtd html pro v0r11 19970101//",
    "-//as//dtd html 3.0 aswedit + extensions//",
    "-//advasoft ltd//dtd html 3.0 aswedit + extensions//",
    "-//ietf//dtd html",
    "-//metrius//dtd metrius presentational//",
    "-//microsoft//dtd internet explorer ",
    "-//netscape comm. corp.//dtd ",
    "-//o'reilly and associates//dtd html ",
    "-//sq//dtd html 2.0 hotmetal + extensions//",
    "-//softquad software//dtd hotmetal pro ",
    "-//softquad//dtd hotmetal pro ",
    "-//spyglass//dtd html 2.0 extended//",
    "-//sun microsystems corp.//dtd hotjava ",
    "-//w3c//dtd html 3 1995-03-24//",
    "-//w3c//dtd html 3.2",
    "-//w3c//dtd html 4.0 frameset//",
    "-//w3c//dtd html 4.0 transitional//",
    "-//w3c//dtd html experimental ",
    "-//w3c//dtd w3 html//",
    "-//w3o//dtd w3 html 3.0//",
    "-//webtechs//dtd mozilla html",
};

// Reads the DOCTYPE's parts from just after "<!doctype": its name and quoted identifiers.
struct Doctype {
  std::string Name;
  std::string PublicId;
  bool PublicKeyword = false;
  bool HasPublicId = false;
  bool HasSystemId = false;
};

class DoctypeReader {
 public:
  explicit DoctypeReader(std::string_view text) : FText(text) {}

  Doctype Read() {
    Doctype d;
    d.Name = Word();
    const std::string keyword = Word();
    if (keyword == "public") {
      d.PublicKeyword = true;
      d.HasPublicId = Quoted(d.PublicId);
      std::string system;
      d.HasSystemId = d.HasPublicId && Quoted(system);
    } else if (keyword == "system") {
      std::string system;
      d.HasSystemId = Quoted(system);
    }
    return d;
  }

 private:
  void SkipBlanks() {
    while (FPos < FText.size() && ascii::IsSpace(FText[FPos])) ++FPos;
  }
  std::string Word() {
    SkipBlanks();
    std::string word;
    while (FPos < FText.size() && !ascii::IsSpace(FText[FPos]) && FText[FPos] != '>' && FText[FPos] != '"' &&
           FText[FPos] != '\'')
      word += ascii::ToLower(FText[FPos++]);
    return word;
  }
  bool Quoted(std::string& value) {
    SkipBlanks();
    if (FPos >= FText.size() || (FText[FPos] != '"' && FText[FPos] != '\'')) return false;
    const char quote = FText[FPos++];
    const size_t end = FText.find(quote, FPos);
    if (end == std::string_view::npos) return false;
    value = ascii::ToLower(FText.substr(FPos, end - FPos));
    FPos = end + 1;
    return true;
  }

  std::string_view FText;
  size_t FPos = 0;
};

// Passes white space, a UTF-8 byte order mark, comments and an XML declaration.
size_t DoctypeStart(std::string_view text) {
  size_t pos = 0;
  if (text.substr(0, 3) == "\xEF\xBB\xBF") pos = 3;
  for (int guard = 0; guard < 64; ++guard) {
    while (pos < text.size() && ascii::IsSpace(text[pos])) ++pos;
    if (text.substr(pos, 4) == "<!--") {
      const size_t end = text.find("-->", pos + 4);
      if (end == std::string_view::npos) return std::string_view::npos;
      pos = end + 3;
    } else if (text.substr(pos, 2) == "<?") {
      const size_t end = text.find('>', pos + 2);
      if (end == std::string_view::npos) return std::string_view::npos;
      pos = end + 1;
    } else {
      break;
    }
  }
  constexpr std::string_view kDoctype = "<!doctype";
  if (!ascii::StartsWithNoCase(text.substr(pos), kDoctype)) return std::string_view::npos;
  return pos + kDoctype.size();
}

}  // namespace

const TRenderingDefaults& RenderingDefaultsOf(RenderingMode mode) {
  return mode == RenderingMode::Standards ? kStandards : kClassic;
}

RenderingMode RenderingModeOfPage(std::string_view text) {
  // The DOCTYPE is at the start of a page: a bounded look keeps this cheap on any page.
  text = text.substr(0, 4096);
  const size_t start = DoctypeStart(text);
  if (start == std::string_view::npos) return RenderingMode::Classic;
  const size_t end = text.find('>', start);
  const Doctype d = DoctypeReader(text.substr(start, end == std::string_view::npos ? text.npos : end - start)).Read();
  if (d.Name != "html") return RenderingMode::Classic;
  if (d.PublicKeyword && !d.HasPublicId) return RenderingMode::Classic;
  const std::string& id = d.PublicId;
  if (id == "html" || id == "-/w3c/dtd html 4.0 transitional/en" || id == "-//w3o//dtd w3 html strict 3.0//en//")
    return RenderingMode::Classic;
  for (std::string_view legacy : kLegacyPublicIds) {
    if (id.starts_with(legacy)) return RenderingMode::Classic;
  }
  if (!d.HasSystemId &&
      (id.starts_with("-//w3c//dtd html 4.01 transitional//") || id.starts_with("-//w3c//dtd html 4.01 frameset//")))
    return RenderingMode::Classic;
  return RenderingMode::Standards;
}

const char* RenderingModeName(RenderingMode mode) {
  return mode == RenderingMode::Standards ? "standards" : "classic";
}
