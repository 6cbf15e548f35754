#include "html/reading/style_list.h"

#include "html/reading/program_state.h"

namespace {

constexpr int kPlatformIsWindows9x = 0;  // the desktop here is never of the Windows 9x family

}  // namespace

bool TStyleList::NoCaseLess::operator()(const std::string& a, const std::string& b) const {
  // ASCII folding only: keys are lower-cased already, so this is byte order in practice.
  const auto fold = [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 'A' && u <= 'Z' ? u + 32 : u;
  };
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const unsigned ca = fold(a[i]), cb = fold(b[i]);
    if (ca != cb) return ca < cb;
  }
  return a.size() < b.size();
}

TStyleList::TStyleList(StyleListOwner* owner) : FOwner(owner) {}

void TStyleList::Clear() {
  FRules.clear();
  FDefProp = nullptr;
  FSeqNo = 10;
}

std::string TStyleList::GetSeqNo() { return std::to_string(FSeqNo++); }

TProperties* TStyleList::Find(const std::string& key) const {
  const auto it = FRules.find(key);
  return it == FRules.end() ? nullptr : it->second.get();
}

TProperties& TStyleList::AddObject(const std::string& key, std::unique_ptr<TProperties> rule) {
  rule->ElemTag = key;
  TProperties& added = *rule;
  FRules.emplace(key, std::move(rule));
  return added;
}

void TStyleList::AddDuplicate(const std::string& key, const TProperties& rule) {
  auto copy = std::make_unique<TProperties>();
  copy->Copy(rule);
  AddObject(key, std::move(copy));
}

void TStyleList::ModifyLinkColor(const std::string& pseudo, TColor color) {
  if (TProperties* rule = Find("::" + pseudo)) (*rule)[PropIndices::Color] = color;
}

void TStyleList::AddModifyProp(const std::string& key, const std::string& property, const std::string& value) {
  PropIndices index;
  if (!PropertyFromName(property, index)) return;
  TProperties* rule = Find(key);
  if (!rule) rule = &AddObject(key, std::make_unique<TProperties>());
  StoreDeclaration(*rule, index, value, DeclarationSource::StyleSheet);
  if (index == PropIndices::Color && (*rule)[index].IsInt()) {
    const TColor color = (*rule)[index].Int();
    if (key == ":link") {
      ModifyLinkColor("hover", color);
      ModifyLinkColor("visited", color);
    } else if (key == ":visited") {
      ModifyLinkColor("hover", color);
    }
  }
  if (FOwner && key.find(":hover") != std::string::npos) FOwner->HoverRuleAdded();
  if (key == "a") AddModifyProp("::link", property, value);
}

void TStyleList::Initialize(const TDefaultStyle& d) {
  Initialize(d.FontName, d.PreFontName, d.PointSize, d.TextColor, d.LinkColor, d.VisitedColor, d.HoverColor,
             d.LinkUnderline, d.CharSet, d.MarginHeight, d.MarginWidth, d.Mode);
}

void TStyleList::Initialize(const std::string& fontName, const std::string& preFontName, double pointSize,
                            TColor textColor, TColor linkColor, TColor visitedColor, TColor hoverColor,
                            bool linkUnderline, uint8_t charSet, int marginHeight, int marginWidth,
                            RenderingMode mode) {
  using P = PropIndices;
  Clear();
  ReadingProgramState().DefaultPointSize = pointSize;
  const auto rule = [this](const std::string& key) -> TProperties& {
    return AddObject(key, std::make_unique<TProperties>());
  };
  const auto vertical = [](TProperties& r, const TPropValue& v) {
    r[P::MarginTop] = v;
    r[P::MarginBottom] = v;
  };

  TProperties& def = rule("default");
  def[P::FontFamily] = fontName;
  def[P::FontSize] = pointSize;
  def[P::FontStyle] = "none";
  def[P::FontWeight] = "normal";
  def[P::TextAlign] = "left";
  def[P::TextDecoration] = "none";
  def[P::TextTransform] = static_cast<int>(txNone);
  def[P::FontVariant] = "normal";
  def[P::Color] = textColor;
  vertical(def, marginHeight);
  def[P::MarginLeft] = marginWidth;
  def[P::MarginRight] = marginWidth;
  def[P::Visibility] = static_cast<int>(viVisible);
  def[P::LetterSpacing] = 0;
  def.CharSet = charSet;
  def.Mode = mode;
  FDefProp = &def;
  const TRenderingDefaults& modeValues = RenderingDefaultsOf(mode);
  const int blockSpace = modeValues.BlockSpace;

  TProperties& link = rule("::link");
  link[P::Color] = linkColor | PaletteRelativeFlag;
  link[P::TextDecoration] = linkUnderline ? "underline" : "none";
  rule("::visited")[P::Color] = visitedColor | PaletteRelativeFlag;
  rule("::hover")[P::Color] = hoverColor | PaletteRelativeFlag;
  rule("null");

  TProperties& pre = rule("pre");
  pre[P::FontFamily] = preFontName;
  pre[P::FontSize] = pointSize * 10.0 / 12.0;
  pre[P::FontStyle] = "none";
  pre[P::FontWeight] = "normal";
  pre[P::TextDecoration] = "none";

  vertical(rule("p"), blockSpace);
  rule("p 11pre")[P::MarginTop] = 0;

  for (const char* key : {"ul", "ol", "menu", "dir"}) {
    TProperties& r = rule(key);
    r[P::MarginLeft] = 35;
    r[P::ListStyleType] = "blank";
    vertical(r, blockSpace);
  }
  TProperties& dl = rule("dl");
  dl[P::MarginLeft] = 0;
  dl[P::ListStyleType] = "none";
  vertical(dl, modeValues.DefinitionListSpace);
  TProperties& dd = rule("dd");
  dd[P::MarginLeft] = 40;
  vertical(dd, 0);
  TProperties& quote = rule("blockquote");
  quote[P::MarginLeft] = 35;
  quote[P::MarginTop] = blockSpace;
  quote[P::MarginBottom] = modeValues.QuoteSpaceBottom;

  for (const char* key : {"code", "tt", "kbd", "samp"}) {
    TProperties& r = rule(key);
    r[P::FontFamily] = preFontName;
    r[P::FontSize] = "0.833em";
  }
  for (const char* key : {"b", "strong", "th"}) rule(key)[P::FontWeight] = "bold";
  TProperties& sup = rule("sup");
  sup[P::FontSize] = "75%";
  sup[P::VerticalAlign] = "super";
  TProperties& sub = rule("sub");
  sub[P::FontSize] = "75%";
  sub[P::VerticalAlign] = "sub";
  rule("big")[P::FontSize] = "1.25em";
  rule("small")[P::FontSize] = "0.75em";
  rule("table")[P::TextAlign] = "none";
  for (const char* key : {"i", "em", "cite", "var", "address"}) rule(key)[P::FontStyle] = "italic";
  rule("u")[P::TextDecoration] = "underline";
  for (const char* key : {"s", "strike"}) rule(key)[P::TextDecoration] = "line-through";
  for (const char* key : {"center", "caption"}) rule(key)[P::TextAlign] = "center";

  for (const char* key : {"input", "select", "textarea"}) {
    TProperties& r = rule(key);
    const bool fixedPitch = std::string(key) == "textarea" && !kPlatformIsWindows9x;
    r[P::FontFamily] = fixedPitch ? preFontName : std::string("Arial Unicode MS, Arial");
    r[P::FontSize] = "10pt";
    r[P::FontStyle] = "none";
    r[P::FontWeight] = "normal";
    r[P::TextAlign] = "left";
    r[P::TextDecoration] = "none";
    r[P::Color] = textColor;
  }
  TProperties& hr = rule("hr");
  hr[P::MarginLeft] = 0;
  hr[P::MarginRight] = 0;
  vertical(hr, 10);

  static constexpr const char* kHeadings[] = {"h1", "h2", "h3", "h4", "h5", "h6"};
  static constexpr int kHeadingSizes[] = {24, 18, 14, 12, 10, 8};
  for (int level = 0; level < 6; ++level) {
    TProperties& h = rule(kHeadings[level]);
    h[P::FontSize] = pointSize / 12.0 * kHeadingSizes[level];
    if (modeValues.HeadingSpace) vertical(h, std::string((*modeValues.HeadingSpace)[static_cast<size_t>(level)]));
    else vertical(h, 19);
    h[P::FontWeight] = "bold";
  }
}
