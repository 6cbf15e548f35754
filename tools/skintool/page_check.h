#pragma once
// What `check` finds in the pages of a disc: from every pane's start page and every page an
// action loads, through frame sets and local links, each picture, style sheet, frame and link
// target a page names that is missing, lies outside the disc folder, or is found only because
// the launcher ignores letter case. All are warnings: the menu still starts.
#include <string>
#include <vector>

#include "tools/skintool/skin_check.h"

struct TStartPage {
  std::string Where;   // the skin's control or action that shows it, for the findings
  std::string Native;  // the page file, a native path that exists
};

// discFolder is the native disc folder; findings name each page relative to it, with a line.
std::vector<TFinding> CheckPages(const std::string& discFolder, const std::vector<TStartPage>& starts);
