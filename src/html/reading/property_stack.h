#pragma once
// The property sets of the open elements of a document, bottom (the document's defaults) first.
// Opening an element inherits from the set below and combines the style rules; closing one in
// the middle re-inherits the sets above it from their new parents.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "html/reading/properties.h"

class TStyleList;

class TPropStack {
 public:
  int Count() const { return static_cast<int>(FSets.size()); }
  TProperties& operator[](int index) { return *FSets[static_cast<size_t>(index)]; }
  const TProperties& operator[](int index) const { return *FSets[static_cast<size_t>(index)]; }
  TProperties& Last() { return *FSets.back(); }

  // Empties the stack and puts the copy of the style list's default rule at the bottom.
  void StartDocument(const TStyleList& styles);
  void Clear() { FSets.clear(); }
  TProperties& Insert(int index, std::unique_ptr<TProperties> set);
  void Delete(int index);
  // Closes every set above the first count (never the bottom set), the top first, telling OnClose
  // of each: what a cell or a PRE opened ends with it.
  void CloseAbove(int count);

  TProperties& PushNewProp(TStyleList& styles, const std::string& tag, const std::string& cls,
                           const std::string& id, const std::string& pseudo, const std::string& title,
                           std::shared_ptr<const TProperties> inlineStyle);
  // Closes the nearest open element named tag (never the bottom set); nothing when none is open.
  void PopAProp(TStyleList& styles, const std::string& tag);

  // Called with a set just before it is closed (the builder ends bordered inline boxes here).
  std::function<void(TProperties&)> OnClose;

 private:
  std::vector<std::unique_ptr<TProperties>> FSets;
};
