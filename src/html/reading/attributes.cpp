/*
 * Holds one tag's attributes in written order and answers lookups by symbol with a linear search,
 * where the first match wins. The getters for class, ID, title and style go through that search;
 * the ID alone keeps its result until Clear.
 */
#include "html/reading/attributes.h"

#include "platform/ascii.h"

TAttributeList::TAttributeList() = default;

TAttributeList::~TAttributeList() = default;

bool TAttributeList::Find(Symb sym, const TAttribute*& attribute) const {
  attribute = Find(sym);
  return attribute != nullptr;
}

// The pointer leads into FItems, so it may dangle after the next Add or Clear.
const TAttribute* TAttributeList::Find(Symb sym) const {
  for (const TAttribute& a : FItems)
    if (a.Sym == sym) return &a;
  return nullptr;
}

void TAttributeList::Clear() {
  FItems.clear();
  FID.clear();
  FIDCached = false;
}

std::vector<std::string> TAttributeList::CreateStringList() const {
  std::vector<std::string> lines;
  lines.reserve(FItems.size());
  for (const TAttribute& a : FItems) lines.push_back(a.Name + "=" + a.Text);
  return lines;
}

std::string TAttributeList::GetClass() const {
  const TAttribute* a = Find(ClassSy);
  return a ? ascii::ToLower(a->Text) : std::string();
}

std::string TAttributeList::GetID() {
  // Absence is cached too, as an empty string: an ID added after the first call is not seen.
  if (!FIDCached) {
    const TAttribute* a = Find(IDSy);
    FID = a ? ascii::ToLower(a->Text) : std::string();
    FIDCached = true;
  }
  return FID;
}

std::string TAttributeList::GetTitle() const {
  const TAttribute* a = Find(TitleSy);
  return a ? a->Text : std::string();
}

TProperties* TAttributeList::GetStyle(const TStyleAttributeParser& parse) {
  const TAttribute* a = Find(StyleSy);
  if (!a || !parse) return nullptr;
  FStyle = parse(a->Text);
  return FStyle.get();
}
