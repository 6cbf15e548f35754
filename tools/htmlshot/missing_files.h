#pragma once
// htmlshot's report of what a page names and lacks: one warning line on `err` per missing (or
// wrongly cased, or outside) picture, style sheet and frame, as `skintool check` finds them.
// Root-relative names start at root, by default the page's folder. The exit code does not change.
#include <ostream>
#include <string>

void WarnAboutMissingFiles(const std::string& nativePage, std::ostream& err, const std::string& root = "");
