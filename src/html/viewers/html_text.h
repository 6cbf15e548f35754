#pragma once
// Text a viewer puts into a page it writes itself (a picture's name, a missing file's name):
// escaped, so that whatever the name holds it stays text and cannot add mark-up.
#include <string>

// "&", "<", ">" and '"' as character references.
std::string EscapeHtml(const std::string& text);
