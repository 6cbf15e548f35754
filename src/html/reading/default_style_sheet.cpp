// The default sheet of a document: the look of every element before the page's own styles, from
// the viewer's defaults (fonts, colours, margins) and the rendering mode's spacing. Building it
// is most of what a new small document costs, so each set of defaults is built once into a
// prepared sheet and documents copy its rules.
#include <algorithm>
#include <list>
#include <mutex>
#include <string>
#include <utility>

#include "html/reading/style_list.h"

namespace {

using P = PropIndices;

constexpr int kPlatformIsWindows9x = 0;  // the desktop here is never of the Windows 9x family
// The sets of defaults whose prepared sheets are kept: a program shows its pages in a few looks.
constexpr size_t kPreparedSheets = 8;

// Adds the rules of the default sheet, each step one group of elements.
class DefaultSheetBuilder {
 public:
  DefaultSheetBuilder(TStyleList& sheet, const TDefaultStyle& d)
      : FSheet(sheet), FDefaults(d), FMode(RenderingDefaultsOf(d.Mode)) {}

  void DocumentAndLinks() {
    const TDefaultStyle& d = FDefaults;
    TStyleRule& def = Rule("default");
    def[P::FontFamily] = d.FontName;
    def[P::FontSize] = d.PointSize;
    def[P::FontStyle] = "none";
    def[P::FontWeight] = "normal";
    def[P::TextAlign] = "left";
    def[P::TextDecoration] = "none";
    def[P::TextTransform] = static_cast<int>(txNone);
    def[P::FontVariant] = "normal";
    def[P::Color] = d.TextColor;
    Vertical(def, d.MarginHeight);
    def[P::MarginLeft] = d.MarginWidth;
    def[P::MarginRight] = d.MarginWidth;
    def[P::Visibility] = static_cast<int>(viVisible);
    def[P::LetterSpacing] = 0;

    TStyleRule& link = Rule("::link");
    link[P::Color] = d.LinkColor | PaletteRelativeFlag;
    link[P::TextDecoration] = d.LinkUnderline ? "underline" : "none";
    Rule("::visited")[P::Color] = d.VisitedColor | PaletteRelativeFlag;
    Rule("::hover")[P::Color] = d.HoverColor | PaletteRelativeFlag;
    Rule("null");
  }

  void Blocks() {
    const int blockSpace = FMode.BlockSpace;
    TStyleRule& pre = Rule("pre");
    pre[P::FontFamily] = FDefaults.PreFontName;
    pre[P::FontSize] = FDefaults.PointSize * 10.0 / 12.0;
    pre[P::FontStyle] = "none";
    pre[P::FontWeight] = "normal";
    pre[P::TextDecoration] = "none";
    Vertical(Rule("p"), blockSpace);
    Rule("p 11pre")[P::MarginTop] = 0;

    for (const char* key : {"ul", "ol", "menu", "dir"}) {
      TStyleRule& r = Rule(key);
      r[P::MarginLeft] = 35;
      r[P::ListStyleType] = "blank";
      Vertical(r, blockSpace);
    }
    TStyleRule& dl = Rule("dl");
    dl[P::MarginLeft] = 0;
    dl[P::ListStyleType] = "none";
    Vertical(dl, FMode.DefinitionListSpace);
    TStyleRule& dd = Rule("dd");
    dd[P::MarginLeft] = 40;
    Vertical(dd, 0);
    TStyleRule& quote = Rule("blockquote");
    quote[P::MarginLeft] = 35;
    quote[P::MarginTop] = blockSpace;
    quote[P::MarginBottom] = FMode.QuoteSpaceBottom;
    TStyleRule& hr = Rule("hr");
    hr[P::MarginLeft] = 0;
    hr[P::MarginRight] = 0;
    Vertical(hr, 10);
  }

  void TextLevel() {
    for (const char* key : {"code", "tt", "kbd", "samp"}) {
      TStyleRule& r = Rule(key);
      r[P::FontFamily] = FDefaults.PreFontName;
      r[P::FontSize] = "0.833em";
    }
    for (const char* key : {"b", "strong", "th"}) Rule(key)[P::FontWeight] = "bold";
    TStyleRule& sup = Rule("sup");
    sup[P::FontSize] = "75%";
    sup[P::VerticalAlign] = "super";
    TStyleRule& sub = Rule("sub");
    sub[P::FontSize] = "75%";
    sub[P::VerticalAlign] = "sub";
    Rule("big")[P::FontSize] = "1.25em";
    Rule("small")[P::FontSize] = "0.75em";
    Rule("table")[P::TextAlign] = "none";
    for (const char* key : {"i", "em", "cite", "var", "address"}) Rule(key)[P::FontStyle] = "italic";
    Rule("u")[P::TextDecoration] = "underline";
    for (const char* key : {"s", "strike"}) Rule(key)[P::TextDecoration] = "line-through";
    for (const char* key : {"center", "caption"}) Rule(key)[P::TextAlign] = "center";
  }

  void FormControls() {
    for (const char* key : {"input", "select", "textarea"}) {
      TStyleRule& r = Rule(key);
      const bool fixedPitch = std::string(key) == "textarea" && !kPlatformIsWindows9x;
      r[P::FontFamily] = fixedPitch ? FDefaults.PreFontName : std::string("Arial Unicode MS, Arial");
      r[P::FontSize] = "10pt";
      r[P::FontStyle] = "none";
      r[P::FontWeight] = "normal";
      r[P::TextAlign] = "left";
      r[P::TextDecoration] = "none";
      r[P::Color] = FDefaults.TextColor;
    }
  }

  void Headings() {
    static constexpr const char* kHeadings[] = {"h1", "h2", "h3", "h4", "h5", "h6"};
    static constexpr int kHeadingSizes[] = {24, 18, 14, 12, 10, 8};
    for (size_t level = 0; level < 6; ++level) {
      TStyleRule& h = Rule(kHeadings[level]);
      h[P::FontSize] = FDefaults.PointSize / 12.0 * kHeadingSizes[level];
      if (FMode.HeadingSpace) Vertical(h, std::string((*FMode.HeadingSpace)[level]));
      else Vertical(h, 19);
      h[P::FontWeight] = "bold";
    }
  }

 private:
  TStyleRule& Rule(const std::string& key) { return FSheet.AddObject(key, TStyleRule()); }
  static void Vertical(TStyleRule& r, const TPropValue& v) {
    r[P::MarginTop] = v;
    r[P::MarginBottom] = v;
  }

  TStyleList& FSheet;
  const TDefaultStyle& FDefaults;
  const TRenderingDefaults& FMode;
};

}  // namespace

void TStyleList::BuildDefaultSheet(const TDefaultStyle& defaults) {
  Clear();
  DefaultSheetBuilder add(*this, defaults);
  add.DocumentAndLinks();
  add.Blocks();
  add.TextLevel();
  add.FormControls();
  add.Headings();
  FDefProp = FindWritable("default");
  FDefaults = defaults;
  FFontScale = TFontScale::ForPointSize(defaults.PointSize);
}

std::shared_ptr<const TStyleList> TStyleList::PreparedDefaultSheet(const TDefaultStyle& defaults) {
  // A prepared sheet never changes once built and depends on nothing but its defaults: documents
  // share it without seeing each other. The most recently asked for come first.
  static std::mutex guard;
  static std::list<std::pair<TDefaultStyle, std::shared_ptr<const TStyleList>>> prepared;
  const std::lock_guard lock(guard);
  const auto it = std::find_if(prepared.begin(), prepared.end(), [&](const auto& p) { return p.first == defaults; });
  if (it != prepared.end()) {
    prepared.splice(prepared.begin(), prepared, it);
    return prepared.front().second;
  }
  auto sheet = std::make_shared<TStyleList>();
  sheet->BuildDefaultSheet(defaults);
  prepared.emplace_front(defaults, std::move(sheet));
  if (prepared.size() > kPreparedSheets) prepared.pop_back();
  return prepared.front().second;
}
