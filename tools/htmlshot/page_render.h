#pragma once
// Rendering one page off screen as the page viewer shows it by default (fonts, colours,
// margins): read from a file, with relative style sheets and includes found beside it, laid out
// at a width and painted into a bitmap. Until the page viewer exists this is the rendering
// driver of htmlshot and of the layout tests.
#include <memory>
#include <string>

#include "html/layout/fetch_failures.h"
#include "html/layout/section_list.h"
#include "platform/bitmap.h"
#include "platform/files.h"

struct TRenderOptions {
  int Width = 800;
  int Height = 0;  // 0: the whole page
  int CharSet = DEFAULT_CHARSET;
  bool Utf8 = false;  // read a page without a byte-order mark as UTF-8 unless it says otherwise
  // The disc's root folder: no file the page names is read from outside it (empty: the page's
  // own folder).
  std::string Root;
  // Told of each picture, style sheet or frame the page names that could not be had.
  TFetchFailureHandler OnFetchFailed;
};

class TPageRender {
 public:
  explicit TPageRender(const TRenderOptions& options);
  ~TPageRender();
  TPageRender(TPageRender&&) noexcept;

  // Reads the page text; folder is where its relative style sheets, pictures and includes are
  // looked for (a native path; empty for none), inside the options' root folder (or the
  // folder). A name ending in ".txt" is read as plain text.
  void Load(const std::string& text, const std::string& folder, const std::string& name = "page.htm");
  // Lays the page out at the width; returns the document height.
  int Layout();
  // Paints the page (its height, or the height asked for) into a new bitmap.
  TBitmap Paint();
  std::string Dump();

  TSectionList& Document() { return *FDocument; }
  const std::string& Title() const { return FTitle; }

 private:
  TRenderOptions FOptions;
  std::string FFolder, FRoot;
  std::string FBase;  // the page's BASE
  TFolderListings FFolderListings;  // the page's folders, read once
  std::unique_ptr<TSectionList> FDocument;
  int FHeight = 0;
  int FScrollWidth = 0;
  std::string FTitle;
};

// Reads a page file and renders it; raises EFOpenError when it cannot be read and
// EExcessiveSizeError, unread, when it is larger than kMaxPageFileBytes.
TPageRender RenderFile(const std::string& nativePath, const TRenderOptions& options);
