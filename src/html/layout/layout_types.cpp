/*
 * Fills or resets a link target; both ways leave the tab index at zero.
 */
#include "html/layout/layout_types.h"

void TUrlTarget::Assign(const std::string& url, const std::string& target, int id) {
  Url = url;
  Target = target;
  ID = id;
  TabIndex = 0;
}

void TUrlTarget::Clear() {
  Url.clear();
  Target.clear();
  ID = 0;
  TabIndex = 0;
}
