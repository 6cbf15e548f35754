/*
 * Gives the window, buttons and labels their screen reader names and sets the Tab order in one
 * pass over the filled control slots. A button's name is looked up among the form's actions by
 * slot number, so both the controls and the actions must be in place first.
 */
#include "launcher/keyboard_access.h"

#include <vector>

#include "html/viewers/frame_viewer.h"
#include "launcher/form1.h"
#include "platform/ascii.h"
#include "platform/label.h"
#include "platform/option_box.h"
#include "platform/shell.h"

namespace {

constexpr const char* CloseName = "Выход";  // the menu's own word for closing
constexpr const char* WindowName = "discmenu";

// Cuts after the last slash of either kind: "docs\a.txt" gives "a.txt", "docs\" gives "".
std::string LastComponent(const std::string& path) {
  const size_t cut = path.find_last_of("\\/");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

}  // namespace

std::string ActionTargetName(const TLaunchAction* actions, int actionCount, int controlIndex) {
  bool closes = false;
  for (int i = 0; i < actionCount; ++i) {
    const TLaunchAction& action = actions[i];
    if (action.ControlIndex != controlIndex) continue;
    if (action.PaneIndex == -1) {
      // Only remembered, because a later action of the same control that names a file or address
      // gives a better name.
      closes = true;
      continue;
    }
    std::string path = action.PathText();
    if (!path.empty() && path[0] == '!') path.erase(0, 1);
    const std::string text = SkinText(path);
    // A web or mail address is read out whole: its last part says little ("" after a "/").
    if (IsAddress(text) || ascii::StartsWithNoCase(text, "www.")) return text;
    const std::string name = LastComponent(text);
    // An empty path or one ending in a slash names nothing, so the search goes on to the control's
    // next action.
    if (!name.empty()) return name;
  }
  return closes ? CloseName : std::string();
}

void ArrangeForKeyboardAndReaders(TForm1& form) {
  std::vector<TControl*> buttons, panes;
  std::string windowName;
  for (int32_t slot = 0; slot < form.SkinControlCount; ++slot) {
    TControl* control = form.SkinControls[slot];
    if (auto* button = dynamic_cast<TOptionBox97*>(control)) {
      buttons.push_back(button);
      button->SetAccessibleName(
          ActionTargetName(form.Actions.data(), static_cast<int>(form.Actions.size()), slot));
    } else if (auto* pane = dynamic_cast<TFrameViewer*>(control)) {
      panes.push_back(pane);
    } else if (auto* label = dynamic_cast<TLabel*>(control)) {
      label->SetAccessibleRole(TAccessibleRole::Label);
      label->SetAccessibleName(label->Caption());
      if (windowName.empty()) windowName = label->Caption();
    }
  }
  form.SetAccessibleRole(TAccessibleRole::Window);
  form.SetAccessibleName(windowName.empty() ? WindowName : windowName);
  // Panes go behind the buttons whatever their slots; labels are in neither list and get no Tab
  // stop.
  buttons.insert(buttons.end(), panes.begin(), panes.end());
  form.SetTabGroups(buttons);
}
