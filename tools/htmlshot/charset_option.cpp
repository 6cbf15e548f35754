/*
 * Tries the option's text as a decimal number, then as a spelling of UTF-8, then as a name
 * TranslateCharset knows; nullopt means it was refused.
 */
#include "tools/htmlshot/charset_option.h"

#include <cstdlib>

#include "html/reading/charsets.h"
#include "platform/ascii.h"

std::optional<TCharsetChoice> ParseCharsetOption(const std::string& text) {
  TCharsetChoice choice;
  // Empty text would pass the number test below as 0, because strtol leaves end at the terminator.
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  const long number = std::strtol(text.c_str(), &end, 10);
  if (*end == 0) {
    if (number < 0 || number > 255) return std::nullopt;
    choice.CharSet = static_cast<int>(number);
    return choice;
  }
  const std::string name = ascii::ToLower(text);
  if (name == "utf-8" || name == "utf8" || name == "cp65001" || name == "65001") {
    choice.CharSet = ANSI_CHARSET;
    choice.Utf8 = true;
    return choice;
  }
  // EUC-JP is converted to Shift_JIS when a page names it; a default cannot ask for that.
  if (name.find("euc-jp") != std::string::npos) return std::nullopt;
  uint8_t charSet = 0;
  if (!TranslateCharset(name, charSet, nullptr)) return std::nullopt;
  choice.CharSet = charSet;
  return choice;
}
