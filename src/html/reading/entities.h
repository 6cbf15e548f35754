#pragma once
// Named character references: the 252 entities of HTML 4.01, matched case-sensitively.
#include <cstddef>
#include <string_view>

// The code point of an entity name as written (without "&" and ";").
bool LookUpEntity(std::string_view name, char16_t& code);
size_t EntityCount();
