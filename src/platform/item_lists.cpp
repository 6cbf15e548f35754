/*
 * Puts Qt's list widget and combo box behind the form's list controls. Each constructor creates
 * the Qt widget inside Widget() and attaches it; the other methods reach it through FHandles. No
 * copy of the items, the selection or the current index is kept here, so every answer comes from
 * the Qt widget itself.
 */
#include "platform/item_lists.h"

#include <QComboBox>
#include <QListWidget>

#include "platform/control_widget.h"
#include "platform/form_widget_handles.h"
#include "platform/qt_bridge.h"

namespace {

QStringList ToQStringList(const std::vector<std::u16string>& items) {
  QStringList list;
  list.reserve(static_cast<qsizetype>(items.size()));
  for (const auto& item : items) list.append(ToQString(item));
  return list;
}

}  // namespace

TListBox::TListBox(TComponent* owner) : TFormWidget(owner) {
  auto* list = new QListWidget(Widget());
  list->setUniformItemSizes(true);  // long lists measure once
  Attach(new FormWidgetHandles(this, list));
  SetTabStop(true);
}

// The cast is unchecked and holds because the TListBox constructor attaches a QListWidget and
// nothing else.
static QListWidget* List(FormWidgetHandles* h) { return static_cast<QListWidget*>(h->inner); }

void TListBox::SetItems(const std::vector<std::u16string>& items) {
  // addItems appends, so the old items go first. Their selection and current row go with them, and
  // a caller that wants these kept must set them again.
  List(FHandles)->clear();
  List(FHandles)->addItems(ToQStringList(items));
}

int TListBox::Count() const { return List(FHandles)->count(); }

void TListBox::SetSelectionMode(Selection mode) {
  List(FHandles)->setSelectionMode(mode == Selection::Multiple ? QAbstractItemView::ExtendedSelection
                                                               : QAbstractItemView::SingleSelection);
}

bool TListBox::Selected(int index) const {
  // Qt returns null for an index outside the list, which here reads as not selected.
  const QListWidgetItem* item = List(FHandles)->item(index);
  return item != nullptr && item->isSelected();
}

void TListBox::SetSelected(int index, bool selected) {
  if (QListWidgetItem* item = List(FHandles)->item(index)) item->setSelected(selected);
}

void TListBox::ClearSelection() { List(FHandles)->clearSelection(); }

int TListBox::ItemIndex() const { return List(FHandles)->currentRow(); }

void TListBox::SetItemIndex(int index) {
  // Unlike the drop-down list, -1 is ignored here, so this cannot remove the current row.
  if (index >= 0 && index < Count()) List(FHandles)->setCurrentRow(index);
}

void TListBox::ScrollToTop() { List(FHandles)->scrollToTop(); }

TDropDownList::TDropDownList(TComponent* owner) : TFormWidget(owner) {
  auto* combo = new QComboBox(Widget());
  combo->setEditable(false);
  Attach(new FormWidgetHandles(this, combo));
  SetTabStop(true);
}

static QComboBox* Combo(FormWidgetHandles* h) { return static_cast<QComboBox*>(h->inner); }

void TDropDownList::SetItems(const std::vector<std::u16string>& items) {
  // Qt makes the first item current when items enter an empty combo box, so ItemIndex() is 0 after
  // a list with items and -1 after an empty one.
  Combo(FHandles)->clear();
  Combo(FHandles)->addItems(ToQStringList(items));
}

int TDropDownList::Count() const { return Combo(FHandles)->count(); }

int TDropDownList::ItemIndex() const { return Combo(FHandles)->currentIndex(); }

void TDropDownList::SetItemIndex(int index) {
  // -1 is let through and clears the choice: with 3 items, -1 to 2 are accepted.
  if (index >= -1 && index < Count()) Combo(FHandles)->setCurrentIndex(index);
}

int TDropDownList::DefaultHeight() const { return Combo(FHandles)->sizeHint().height(); }
