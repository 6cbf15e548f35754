/*
 * Builds the list of usable font family names once, on the first request, and answers later
 * lookups by binary search in it. The sorts, the removal of duplicates and both searches share one
 * order that ignores case; a search with another order could miss names that are there. Families
 * installed after that first call do not appear.
 */
#include "platform/installed_fonts.h"

#include <strings.h>

#include <QFontDatabase>
#include <QStringList>
#include <algorithm>

#include "platform/font.h"
#include "platform/font_metrics.h"

namespace {

bool LessNoCase(const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) < 0; }

std::vector<std::string> CollectFamilies() {
  EnsureFontService();
  std::vector<std::string> families;
  for (const QString& family : QFontDatabase::families()) families.push_back(family.toStdString());
  std::sort(families.begin(), families.end(), LessNoCase);
  const auto installed = [&families](const std::string& name) {
    return std::binary_search(families.begin(), families.end(), name, LessNoCase);
  };
  static constexpr const char* kWindowsFaces[] = {"Arial", "Times New Roman", "Courier New", "Helvetica",
                                                  "Times", "Courier", "Tahoma", "Verdana",
                                                  "MS Sans Serif", "MS Serif", "Microsoft Sans Serif"};
  // A copy, so that the list being searched stays sorted while faces are appended to this one.
  std::vector<std::string> all = families;
  for (const char* face : kWindowsFaces) {
    if (installed(ResolveFontFamily(face))) all.push_back(face);
  }
  std::sort(all.begin(), all.end(), LessNoCase);
  // Adjacent equals are all that unique removes, hence the sort before it. A face already listed
  // under its own name was added a second time and goes here.
  all.erase(std::unique(all.begin(), all.end(),
                        [](const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) == 0; }),
            all.end());
  return all;
}

}  // namespace

const std::vector<std::string>& InstalledFontFamilies() {
  static const std::vector<std::string> families = CollectFamilies();
  return families;
}

bool IsFontInstalled(const std::string& faceName) {
  const auto& families = InstalledFontFamilies();
  return std::binary_search(families.begin(), families.end(), faceName, LessNoCase);
}
