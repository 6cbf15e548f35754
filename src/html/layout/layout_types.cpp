#include "html/layout/layout_types.h"

namespace {
int NextLinkID = 10;
}

void TUrlTarget::Assign(const std::string& url, const std::string& target) {
  Url = url;
  Target = target;
  ID = NextLinkID++;
  if (NextLinkID > 1000000000) NextLinkID = 10;
  TabIndex = 0;
}

void TUrlTarget::Clear() {
  Url.clear();
  Target.clear();
  ID = 0;
  TabIndex = 0;
}
