#pragma once
// Which declarations the style list takes. A value a property cannot hold (a negative padding, a
// keyword of another property, a function the engine does not evaluate) is passed over, so the
// value an earlier declaration gave stays, as forward-compatible style sheets expect.
#include <string>

// Whether the property (a longhand name) can hold the value (lower-case, trimmed).
bool DeclarationIsValid(const std::string& property, const std::string& value);

// The value without a closing "!important" (read as an ordinary declaration).
std::string WithoutImportance(const std::string& value);
