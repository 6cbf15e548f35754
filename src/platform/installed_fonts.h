#pragma once
// The font families a page may name and get: every installed family, plus the common Windows
// faces whose metric-compatible stand-in is installed ("Arial", "Times New Roman", ...).
#include <string>
#include <vector>

// Sorted, without duplicates (compared without case).
const std::vector<std::string>& InstalledFontFamilies();
// Compared without case.
bool IsFontInstalled(const std::string& faceName);
