#pragma once
// TStyleRule: one rule of a style sheet, holding only the declarations written for it (a sheet of
// many small rules stays small), in property order.
#include <string>
#include <utility>
#include <vector>

#include "html/reading/properties.h"

class TStyleRule {
 public:
  using Declaration = std::pair<PropIndices, TPropValue>;

  // A new rule holds z-index 0, as every new property set does, and applies it with the rest.
  TStyleRule();

  // The value held, or what a new property set holds where the rule has none (NotSet for
  // margins, paddings, border sides, sizes and positions; empty for the others).
  const TPropValue& operator[](PropIndices p) const;
  // The value held, added (empty) where the rule has none.
  TPropValue& operator[](PropIndices p);
  const std::vector<Declaration>& Declarations() const { return FDeclarations; }

  // Stores one style-sheet declaration as a property set stores it (StoreDeclaration), keeping
  // the values it took. scratch is a set with no values, left so.
  void Store(PropIndices index, const std::string& value, TProperties& scratch);

 private:
  std::vector<Declaration> FDeclarations;
};
