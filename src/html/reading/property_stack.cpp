/*
 * Keeps the property sets of nested elements so that each set above index 0 inherits from the one
 * below it. StartDocument puts the defaults at index 0, which neither closing method removes.
 * Closing calls OnClose while the set is still on the stack.
 */
#include "html/reading/property_stack.h"

#include <algorithm>

#include "html/reading/style_list.h"

void TPropStack::StartDocument(const TStyleList& styles) {
  FSets.clear();
  auto bottom = std::make_unique<TProperties>();
  if (styles.DefProp()) bottom->CopyDefault(*styles.DefProp(), styles.Defaults());
  else bottom->ElemTag = "default";
  FSets.push_back(std::move(bottom));
}

TProperties& TPropStack::Insert(int index, std::unique_ptr<TProperties> set) {
  // Taken before the move empties set; the object itself stays put when FSets grows.
  TProperties& inserted = *set;
  FSets.insert(FSets.begin() + index, std::move(set));
  return inserted;
}

void TPropStack::Delete(int index) { FSets.erase(FSets.begin() + index); }

void TPropStack::CloseAbove(int count) {
  while (Count() > std::max(count, 1)) {
    if (OnClose) OnClose(Last());
    Delete(Count() - 1);
  }
}

TProperties& TPropStack::PushNewProp(TStyleList& styles, const std::string& tag, const std::string& cls,
                                     const std::string& id, const std::string& pseudo, const std::string& title,
                                     std::shared_ptr<const TProperties> inlineStyle) {
  // Combine needs the set already on the stack, to find it and its parent by index.
  TProperties& set = Insert(Count(), std::make_unique<TProperties>());
  const int index = Count() - 1;
  if (index > 0) set.Inherit((*this)[index - 1]);
  set.Combine(styles, tag, cls, id, pseudo, title, std::move(inlineStyle), *this, index);
  return (*this)[index];
}

void TPropStack::PopAProp(TStyleList& styles, const std::string& tag) {
  for (int j = Count() - 1; j >= 1; --j) {
    if ((*this)[j].ElemTag != tag) continue;
    if (OnClose) OnClose((*this)[j]);
    // Closing 1 of 0 to 3 moves 2 and 3 down to 1 and 2; updating upwards gives each a finished
    // parent.
    Delete(j);
    // The sets above the closed one take what they inherited from their new parents; this holds
    // for the first element above the defaults too, or its styles would outlive it.
    for (int k = j; k < Count(); ++k) (*this)[k].Update((*this)[k - 1], styles, *this, k);
    return;
  }
}
