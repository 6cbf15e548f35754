/*
 * Keeps a rule's declarations in a vector sorted by property, so both index operators find one by
 * binary search and the writing one inserts in order. Store lets a scratch property set interpret
 * the sheet's text, then copies over the values that set took.
 */
#include "html/reading/style_rule.h"

#include <algorithm>
#include <tuple>

namespace {

bool Before(const TStyleRule::Declaration& d, PropIndices p) { return d.first < p; }

}  // namespace

TStyleRule::TStyleRule() { FDeclarations.emplace_back(PropIndices::ZIndex, 0); }

const TPropValue& TStyleRule::operator[](PropIndices p) const {
  static const TPropValue kEmpty;
  static const TPropValue kNotSet(NotSet);
  const auto it = std::lower_bound(FDeclarations.begin(), FDeclarations.end(), p, Before);
  if (it != FDeclarations.end() && it->first == p) return it->second;
  // This test relies on the enumeration order: MarginTop through LeftPos must stay one unbroken
  // run.
  return p >= PropIndices::MarginTop && p <= PropIndices::LeftPos ? kNotSet : kEmpty;
}

// The reference points into the vector, so a later insertion can invalidate it.
TPropValue& TStyleRule::operator[](PropIndices p) {
  const auto it = std::lower_bound(FDeclarations.begin(), FDeclarations.end(), p, Before);
  if (it != FDeclarations.end() && it->first == p) return it->second;
  // Added at the end and moved into place: the declarations stay in property order.
  const auto at = it - FDeclarations.begin();
  FDeclarations.emplace_back(std::piecewise_construct, std::forward_as_tuple(p), std::forward_as_tuple());
  std::rotate(FDeclarations.begin() + at, FDeclarations.end() - 1, FDeclarations.end());
  return FDeclarations[static_cast<size_t>(at)].second;
}

void TStyleRule::Store(PropIndices index, const std::string& value, TProperties& scratch) {
  // One declaration may set several properties (a border style sets the four sides too).
  StoreDeclaration(scratch, index, value);
  for (int i = 0; i < PropCount; ++i) {
    const auto p = static_cast<PropIndices>(i);
    if (!scratch[p].IsEmpty()) (*this)[p] = scratch[p];
  }
  // Values left here would be copied into the next rule that uses the same set.
  scratch.Blank();
}
