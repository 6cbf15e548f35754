#pragma once
// TStyleList: the style sheet of one document. Rules are kept under selector keys in sorted
// order (compared without case, duplicates allowed, each key's rules in the order added), so a
// simple selector is found by binary search and the contextual keys of an element (which start
// with its tag, ".class" or ":pseudo") lie together after it.
//
// Key forms: "p", ".note", "p.note", "#top", "a:hover", the built-in link rules "::link",
// "::visited", "::hover"; a contextual selector "ul li a" is stored as the last simple selector,
// a space, the number of ancestors, a sequence number, then the ancestors nearest first, each
// followed by a space: "a 210li ul ". Contextual rules are also filed by the selector they end
// with (contextual_rules.h), so an element's cascade reads them without reading keys.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "html/reading/contextual_rules.h"
#include "html/reading/font_scale.h"
#include "html/reading/properties.h"
#include "html/reading/style_rule.h"

// The document that owns the style list hears when a ":hover" rule arrives (links then follow
// the mouse).
class StyleListOwner {
 public:
  virtual ~StyleListOwner() = default;
  virtual void HoverRuleAdded() = 0;
};

struct TDefaultStyle {
  std::string FontName = "Times New Roman";
  std::string PreFontName = "Courier New";
  double PointSize = 12;
  TColor TextColor = clBlack;
  TColor LinkColor = clBlue;
  TColor VisitedColor = clPurple;
  TColor HoverColor = clBlue;
  bool LinkUnderline = true;
  uint8_t CharSet = DEFAULT_CHARSET;
  int MarginHeight = 5;
  int MarginWidth = 10;
  RenderingMode Mode = RenderingMode::Classic;  // picks the paragraph, list and quote spacing
  bool operator==(const TDefaultStyle&) const = default;
};

class TStyleList {
 public:
  struct NoCaseLess {
    using is_transparent = void;
    bool operator()(const std::string& a, const std::string& b) const;
  };
  // A rule may be shared with the prepared default sheet it came from (and with the other
  // documents that copied it); the list takes its own copy of a shared rule before changing it.
  using RuleMap = std::multimap<std::string, std::shared_ptr<TStyleRule>, NoCaseLess>;

  explicit TStyleList(StyleListOwner* owner = nullptr);
  ~TStyleList();
  // The filing of contextual rules points into the rules.
  TStyleList(const TStyleList&) = delete;
  TStyleList& operator=(const TStyleList&) = delete;

  void Clear();
  std::string GetSeqNo();
  // Replaces the rules with the default sheet of the defaults given (default_style_sheet.cpp)
  // and takes their font sizes.
  void Initialize(const TDefaultStyle& defaults);
  void AddModifyProp(const std::string& key, const std::string& property, const std::string& value);
  TStyleRule& AddObject(const std::string& key, TStyleRule rule);
  void AddDuplicate(const std::string& key, const TStyleRule& rule);
  void ModifyLinkColor(const std::string& pseudo, TColor color);

  // The "default" rule, the base of every document; null before Initialize.
  const TStyleRule* DefProp() const { return FDefProp; }
  // The defaults of the last Initialize: the document's character set, point size and mode.
  const TDefaultStyle& Defaults() const { return FDefaults; }
  // The font sizes of the document's default point size (those of 12 points before Initialize).
  const TFontScale& FontScale() const { return FFontScale; }
  const RuleMap& Rules() const { return FRules; }
  int Count() const { return static_cast<int>(FRules.size()); }
  // The first rule under key, or null.
  const TStyleRule* Find(const std::string& key) const;
  // Calls apply with each contextual rule that applies to the element at stack[index], in the
  // order they are applied.
  void ForEachContextualRule(const TElementName& element, const TPropStack& stack, int index,
                             const std::function<void(const TStyleRule&)>& apply) {
    FContextual.ForEachMatch(element, stack, index, apply);
  }

 private:
  RuleMap FRules;
  TContextualRules FContextual;
  TStyleRule* FDefProp = nullptr;
  TDefaultStyle FDefaults;
  // Declarations are read into this set, which holds no values between them (StoreDeclaration
  // stores into sets); made on the first declaration.
  std::unique_ptr<TProperties> FScratch;
  int FSeqNo = 10;
  StyleListOwner* FOwner;
  TFontScale FFontScale = TFontScale::ForPointSize(12.0);

  // The default sheet (default_style_sheet.cpp): built once for each set of defaults in a list
  // of its own, then copied into every document that starts from those defaults.
  static std::shared_ptr<const TStyleList> PreparedDefaultSheet(const TDefaultStyle& defaults);
  // The first rule under key, the list's own (unshared) from now on; null when there is none.
  TStyleRule* FindWritable(const std::string& key);
  void BuildDefaultSheet(const TDefaultStyle& defaults);
  void CopyRulesOf(const TStyleList& prepared);
};
