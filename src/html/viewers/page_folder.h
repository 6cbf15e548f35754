#pragma once
// What a page loaded from a file reads from its folder: relative style sheets (TPageFolderEvents;
// addresses with a protocol or from the root are not fetched, nor files outside the disc's root
// folder) and the file names of its pictures. Also the viewer's default look of a page.
#include <string>

#include "html/building/document_events.h"
#include "html/layout/section_list.h"
#include "platform/files.h"

class TPageFolderEvents : public TDocumentEvents {
 public:
  // folder: where relative names start; root: the disc's root folder, outside which nothing is read.
  TPageFolderEvents(std::string folder, std::string root) : FFolder(std::move(folder)), FRoot(std::move(root)) {}
  bool FetchStyleSheet(const std::string& href, std::string& text, std::string& base) override;
  void OnBase(const std::string& href) override { FBase = href; }

  const std::string& Folder() const { return FFolder; }
  const std::string& Root() const { return FRoot; }

 private:
  bool Read(std::string relative, std::string& text) const;
  std::string FFolder, FRoot;
  std::string FBase;  // the page's BASE, once read
};

// The file a picture address of a page in folder names (a native path): relative to the folder, or
// to root for "/x" and "\\x"; escapes decoded, letter case matched on the disc. Addresses with a
// protocol other than file:// are returned as written (they name no local file). Empty when the
// page has no folder, and when the file is not inside discRoot (as if missing). Folders are read
// through the page's listings.
std::string ExpandPictureName(const std::string& src, const std::string& folder, const std::string& root,
                              const std::string& discRoot, TFolderListings& listings);

// The page viewer's defaults: Times New Roman 12 in the button text colour on the button face.
TPageDefaults ViewerPageDefaults(uint8_t charSet);

// A native file path made absolute against the current folder (empty stays empty).
std::string FullPathOf(const std::string& nativePath);
// The folder of a native file path ("." for a bare name).
std::string FolderOf(const std::string& nativePath);
// Whether the file name ends in ".txt" (any case): such files are shown as plain text.
bool IsTextFileName(const std::string& name);
