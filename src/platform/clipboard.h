#pragma once
// The desktop's clipboard, as text.
#include <string>

void SetClipboardText(const std::u16string& text);
std::u16string ClipboardText();
