#pragma once
// What a page loaded from a file reads from its folder: relative style sheets and include files
// (TPageFolderEvents) and background pictures (TFolderPictures, each read once). Addresses with a
// protocol or from the root are not fetched. Also the viewer's default look of a page.
#include <map>
#include <memory>
#include <string>

#include "images/picture_budget.h"
#include "html/building/document_events.h"
#include "html/layout/picture_provider.h"
#include "html/layout/section_list.h"

class TPageFolderEvents : public TDocumentEvents {
 public:
  explicit TPageFolderEvents(std::string folder) : FFolder(std::move(folder)) {}
  void OnInclude(const std::string& command, const std::vector<std::string>& params, std::string& replacement) override;
  bool FetchStyleSheet(const std::string& href, std::string& text, std::string& base) override;

 private:
  bool Read(std::string relative, std::string& text) const;
  std::string FFolder;
};

class TFolderPictures : public TPictureProvider {
 public:
  explicit TFolderPictures(std::string folder) : FFolder(std::move(folder)) {}
  const TBitmap* BackgroundPicture(const std::string& url) override;

 private:
  std::string FFolder;
  std::map<std::string, std::unique_ptr<TBitmap>> FPictures;
  TPictureBudget FBudget{kPictureBudgetPixels};  // all the page's pictures together
};

// The page viewer's defaults: Times New Roman 12 in the button text colour on the button face.
TPageDefaults ViewerPageDefaults(uint8_t charSet);

// The folder of a native file path ("." for a bare name).
std::string FolderOf(const std::string& nativePath);
// Whether the file name ends in ".txt" (any case): such files are shown as plain text.
bool IsTextFileName(const std::string& name);
