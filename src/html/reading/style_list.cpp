/*
 * Keeps a document's rules in a sorted multimap whose rule objects can be shared with a prepared
 * default sheet. Initialize copies that sheet's pointers, and AddModifyProp then stores
 * declarations one property at a time, going through FindWritable so that a shared rule is copied
 * before it changes. The contextual filing and FDefProp both point into the rules, so whatever
 * replaces or clears the map must renew them too.
 */
#include "html/reading/style_list.h"

#include <algorithm>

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
  // A key that is a prefix of another sorts first: "a" comes before "a 210li ul ".
  return a.size() < b.size();
}

TStyleList::TStyleList(StyleListOwner* owner) : FOwner(owner) {}

TStyleList::~TStyleList() = default;

void TStyleList::Clear() {
  FContextual.Clear();
  FRules.clear();
  FDefProp = nullptr;
  FSeqNo = 10;
}

std::string TStyleList::GetSeqNo() { return std::to_string(FSeqNo++); }

const TStyleRule* TStyleList::Find(const std::string& key) const {
  const auto it = FRules.find(key);
  return it == FRules.end() ? nullptr : it->second.get();
}

TStyleRule* TStyleList::FindWritable(const std::string& key) {
  const auto it = FRules.find(key);
  if (it == FRules.end()) return nullptr;
  std::shared_ptr<TStyleRule>& rule = it->second;
  // The map node stays and only its pointer is swapped; FDefProp must follow, or it would still
  // point at the shared rule.
  if (rule.use_count() > 1) {
    auto own = std::make_shared<TStyleRule>(*rule);
    if (FDefProp == rule.get()) FDefProp = own.get();
    rule = std::move(own);
  }
  return rule.get();
}

TStyleRule& TStyleList::AddObject(const std::string& key, TStyleRule rule) {
  const auto added = FRules.emplace(key, std::make_shared<TStyleRule>(std::move(rule)));
  FContextual.Add(*added);
  return *added->second;
}

void TStyleList::AddDuplicate(const std::string& key, const TStyleRule& rule) { AddObject(key, rule); }

void TStyleList::ModifyLinkColor(const std::string& pseudo, TColor color) {
  if (TStyleRule* rule = FindWritable("::" + pseudo)) (*rule)[PropIndices::Color] = color;
}

void TStyleList::AddModifyProp(const std::string& key, const std::string& property, const std::string& value) {
  PropIndices index;
  // Leaving before the lookup keeps an unknown property from creating an empty rule.
  if (!PropertyFromName(property, index)) return;
  TStyleRule* rule = FindWritable(key);
  if (!rule) rule = &AddObject(key, TStyleRule());
  if (!FScratch) {
    FScratch = std::make_unique<TProperties>();
    FScratch->Blank();
  }
  rule->Store(index, value, *FScratch);
  // A colour for ":link" also recolours the existing "::hover" and "::visited" rules; one for
  // ":visited" recolours only "::hover".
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
  // Recurses just once, since "::link" is not "a".
  if (key == "a") AddModifyProp("::link", property, value);
}

void TStyleList::Initialize(const TDefaultStyle& defaults) {
  const std::shared_ptr<const TStyleList> prepared = PreparedDefaultSheet(defaults);
  CopyRulesOf(*prepared);
}

void TStyleList::CopyRulesOf(const TStyleList& prepared) {
  FContextual.Clear();
  FRules = prepared.FRules;  // shares the rules until the document changes one
  // The copied map has nodes of its own, so they are filed afresh.
  for (const auto& node : FRules) FContextual.Add(node);
  FDefProp = prepared.FDefProp;
  FDefaults = prepared.FDefaults;
  FSeqNo = prepared.FSeqNo;
  FFontScale = prepared.FFontScale;
}
