#include "tools/htmlshot/missing_files.h"

#include "html/viewers/page_folder.h"
#include "tools/skintool/page_check.h"

void WarnAboutMissingFiles(const std::string& nativePage, std::ostream& err, const std::string& root) {
  const std::string page = FullPathOf(nativePage);
  for (const TFinding& f : CheckOnePage(root.empty() ? FolderOf(page) : root, page, TPageLinks::Skipped))
    err << "htmlshot: warning: " << nativePage << ": " << f.Where << ": " << f.Text << "\n";
}
