#pragma once
// htmlshot's --charset: the character set a page is read in unless it says otherwise, as a
// Windows character-set number (0 .. 255, 204 for Cyrillic) or a name ("cp1251",
// "windows-1251", "koi8-r", "shift_jis", "iso-8859-2", "utf-8", ...).
#include <optional>
#include <string>

struct TCharsetChoice {
  int CharSet = 1;     // a Windows font character set (1: the user's locale)
  bool Utf8 = false;   // read as UTF-8 (no character-set number stands for it)
};

std::optional<TCharsetChoice> ParseCharsetOption(const std::string& text);
