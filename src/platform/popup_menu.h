#pragma once
// A pop-up menu. Item shortcuts work while the form it is attached to is active, also for items
// that are not shown in the menu.
#include <functional>
#include <string>
#include <vector>

#include "platform/component.h"

class TForm;
struct MenuHandles;  // the toolkit's menu, private to the platform layer

enum class TShortCut { None, Enter, Escape };

class TMenuItem : public TComponent {
 public:
  explicit TMenuItem(TComponent* owner);
  std::string Caption;  // UTF-8
  TShortCut ShortCut = TShortCut::None;
  bool Visible = true;
  std::function<void(TMenuItem* sender)> OnClick;
  void Click() {
    if (OnClick) OnClick(this);
  }
};

class TPopupMenu : public TComponent {
 public:
  explicit TPopupMenu(TComponent* owner);
  ~TPopupMenu() override;
  void Add(TMenuItem* item) { FItems.push_back(item); }
  const std::vector<TMenuItem*>& Items() const { return FItems; }
  // Shows the visible items at screen position (x, y) and runs the chosen one.
  void Popup(int x, int y);
  // Captions of the items the menu shows, as UTF-8 (what a user reads).
  std::vector<std::string> ShownCaptions() const;
  void AttachShortcutsTo(TForm* form);

 private:
  std::vector<TMenuItem*> FItems;
  MenuHandles* FHandles;
};
