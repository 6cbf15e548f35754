/*
 * Shows a menu on demand and keeps its items' shortcuts working apart from it. Popup builds a
 * temporary QMenu from the visible items, while AttachShortcutsTo puts lasting QActions on the
 * form's widget; both routes end in the item's Click. The lambdas hold raw item pointers, so an
 * item must outlive the actions made from it.
 */
#include "platform/popup_menu.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <vector>

#include "platform/control_widget.h"
#include "platform/form.h"

struct MenuHandles {
  std::vector<QPointer<QAction>> shortcutActions;
};

namespace {

// Enter maps to two keys, since Qt tells the main Return key from the keypad's Enter; an empty
// list means no shortcut.
QList<QKeySequence> KeysFor(TShortCut shortCut) {
  switch (shortCut) {
    case TShortCut::Enter: return {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)};
    case TShortCut::Escape: return {QKeySequence(Qt::Key_Escape)};
    default: return {};
  }
}

const char* KeyName(TShortCut shortCut) {
  switch (shortCut) {
    case TShortCut::Enter: return "Enter";
    case TShortCut::Escape: return "Esc";
    default: return "";
  }
}

}  // namespace

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner) {}

TPopupMenu::TPopupMenu(TComponent* owner) : TComponent(owner), FHandles(new MenuHandles) {}

TPopupMenu::~TPopupMenu() {
  // The form's widget owns these actions too; if it died first, the QPointer is null and the
  // delete does nothing.
  for (auto& action : FHandles->shortcutActions) delete action.data();
  delete FHandles;
}

std::vector<std::string> TPopupMenu::ShownCaptions() const {
  std::vector<std::string> captions;
  for (TMenuItem* item : FItems) {
    if (item->Visible) captions.push_back(item->Caption);
  }
  return captions;
}

void TPopupMenu::Popup(int x, int y) {
  QMenu menu;
  for (TMenuItem* item : FItems) {
    if (!item->Visible) continue;
    QString text = QString::fromStdString(item->Caption);
    // Text after a tab lands in the menu's shortcut column; the action itself gets no key here.
    if (item->ShortCut != TShortCut::None) text += QString("\t") + KeyName(item->ShortCut);
    QAction* action = menu.addAction(text);
    QObject::connect(action, &QAction::triggered, [item] { item->Click(); });
  }
  menu.exec(QPoint(x, y));
}

// Items added after this call get no shortcut action.
void TPopupMenu::AttachShortcutsTo(TForm* form) {
  // One window-wide action per shortcut, independent of what the menu shows.
  for (TMenuItem* item : FItems) {
    const QList<QKeySequence> keys = KeysFor(item->ShortCut);
    if (keys.isEmpty()) continue;
    auto* action = new QAction(form->Widget());
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(action, &QAction::triggered, [item] { item->Click(); });
    form->Widget()->addAction(action);
    FHandles->shortcutActions.emplace_back(action);
  }
}
