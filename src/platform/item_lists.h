#pragma once
// Lists of page forms: the list box (single or multiple selection) and the drop-down list (choose
// only, no typing). Items are set as a whole; indexes out of range are ignored.
#include <string>
#include <vector>

#include "platform/form_widget.h"

class TListBox : public TFormWidget {
 public:
  explicit TListBox(TComponent* owner);
  void SetItems(const std::vector<std::u16string>& items);
  int Count() const;
  enum class Selection { Single, Multiple };
  void SetSelectionMode(Selection mode);
  bool Selected(int index) const;
  void SetSelected(int index, bool selected);
  void ClearSelection();
  // The current item (-1: none); in single mode also the selected one.
  int ItemIndex() const;
  void SetItemIndex(int index);
  void ScrollToTop();
};

class TDropDownList : public TFormWidget {
 public:
  explicit TDropDownList(TComponent* owner);
  void SetItems(const std::vector<std::u16string>& items);
  int Count() const;
  int ItemIndex() const;  // -1: none
  void SetItemIndex(int index);
  // The height the desktop gives a drop-down list in the font set last.
  int DefaultHeight() const;
};
