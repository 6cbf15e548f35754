#pragma once
// Which selectors the style list can hold. A rule is kept only when every selector of its group
// is made of simple selectors (tag, one class, one id, one pseudo class) joined by spaces; any
// other form (child, sibling, attribute, universal, pseudo elements, other pseudo classes) is not
// understood, so the whole rule is passed over rather than applied to the wrong elements.
#include <optional>
#include <string>
#include <string_view>

// The selector in the style list's form ("tag.class#id:pseudo" for each simple selector, single
// spaces between them), or nothing when it is not understood. "*.note" reads as ".note".
std::optional<std::string> UnderstoodSelector(std::string_view selector);
