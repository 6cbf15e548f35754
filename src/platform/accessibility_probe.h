#pragma once
// What screen readers are told, read back through the toolkit's accessibility objects (for
// tests and checks): the tree of names, roles, places and actions under a control, and, while a
// log is open, the name of each object the toolkit announces as taking the focus.
#include <string>
#include <vector>

#include "platform/control.h"

struct TAccessibleNode {
  std::string Name;
  TAccessibleRole Role = TAccessibleRole::None;  // None: a role we do not name
  bool Focused = false, Focusable = false;
  bool Showing = false;              // some of it is in view
  TRect Area;                        // on the screen
  std::vector<std::string> Actions;  // the default one first
  std::vector<TAccessibleNode> Children;
};

TAccessibleNode AccessibleTree(TControl& control);

// While it exists, the names of the objects whose focus the toolkit announces, in order (one
// log at a time).
class TAccessibleFocusLog {
 public:
  TAccessibleFocusLog();
  ~TAccessibleFocusLog();
  TAccessibleFocusLog(const TAccessibleFocusLog&) = delete;
  TAccessibleFocusLog& operator=(const TAccessibleFocusLog&) = delete;
  std::vector<std::string> Announced;
};
