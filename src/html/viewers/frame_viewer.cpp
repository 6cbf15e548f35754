/*
 * Runs a pane around one tree of frames, held in FTopSet. A load of a different file builds a
 * second, hidden tree and swaps it in once the load has succeeded, while the same file is loaded
 * into the tree that stands. ReadFrameSet starts the reader, which calls back into AddFrame,
 * CreateSubFrameSet and OnMeta to fill the tree, and SetUpViewer gives a page viewer its settings
 * and handlers. FProcessing marks a load in progress, and the text of the file examined last is
 * kept so that it need not be read twice.
 */
#include "html/viewers/frame_viewer.h"

#include <algorithm>
#include <utility>

#include "html/reading/attributes.h"
#include "html/reading/charsets.h"
#include "html/viewers/frame_set.h"
#include "html/viewers/link_names.h"
#include "html/viewers/meta_refresh.h"
#include "html/viewers/page_folder.h"
#include "html/viewers/page_viewer.h"
#include "images/image_cache.h"
#include "platform/ascii.h"
#include "platform/files.h"
#include "platform/streams.h"

namespace {

// A frame-set page is read whole; pages larger than this are not frame sets anyone wrote.
constexpr size_t kMaxFrameSetBytes = 4u << 20;

// The cast is unchecked. It holds because ReadFrameSet hands the reader a TSubFrameSet and
// CreateSubFrameSet returns one as well.
TSubFrameSet& SetOf(TFrameSetBase* frameSet) { return *static_cast<TSubFrameSet*>(frameSet); }

// The page viewer's options that follow the pane's.
TPageViewerOptions PageViewerOptions(const TFrameViewerOptions& options) {
  // fvMetaRefresh, fvNoBorder and fvNoFocusRect have no page option here; SetOptions and
  // SetUpViewer act on them directly.
  static constexpr std::pair<fvOptionEnum, htOptionEnum> kPassed[] = {
      {fvNoLinkUnderline, htOptionEnum::htNoLinkUnderline},
      {fvOverLinksActive, htOptionEnum::htOverLinksActive},
      {fvPrintMonochromeBlack, htOptionEnum::htPrintMonochromeBlack},
      {fvPrintTableBackground, htOptionEnum::htPrintTableBackground},
      {fvPrintBackground, htOptionEnum::htPrintBackground},
      {fvShowVScroll, htOptionEnum::htShowVScroll},
  };
  TPageViewerOptions result;
  for (const auto& [pane, page] : kPassed)
    if (options.count(pane)) result.insert(page);
  return result;
}

}  // namespace

TFrameViewer::TFrameViewer(TComponent* owner)
    : TControl(owner, TControlKind::Windowed), FImageCache(std::make_unique<TStringBitmapList>()) {
  FImageCache->SetCacheCount(FImageCacheCount);
  FTopSet = new TFrameSet(this);  // it reads the settings above
  FTopSet->SetParent(this);
  SetAccessibleRole(TAccessibleRole::Pane);
  // Resized works on FTopSet, so the set has to exist before the pane is given a size.
  SetBounds(0, 0, 150, 150);
}

// With several frames and none entered yet there is no active viewer, and the name is empty unless
// the frame-set page has a title.
std::string TFrameViewer::AccessibleName() const {
  if (!FTopSet->FTopTitleText.empty()) return FTopSet->FTopTitleText;
  const TPageViewer* viewer = GetActiveViewer();
  return viewer ? viewer->AccessibleName() : std::string();
}

TFrameViewer::~TFrameViewer() {
  delete FTopSet;  // its frames still use this viewer's settings while they go
  // Retired page viewers still hold the raw image cache pointer SetUpViewer gave them, so they go
  // before the members do.
  FreeRetired();
}

const std::string& TFrameViewer::CurrentFile() const { return FTopSet->FTopFile; }
const std::string& TFrameViewer::DocumentTitle() const { return FTopSet->FTopTitle; }

void TFrameViewer::Resized() { FTopSet->SetBounds(0, 0, Width(), Height()); }

void TFrameViewer::SetImageCacheCount(int count) {
  // A count outside the range is moved to its nearest end, so 50 is kept as 20.
  FImageCacheCount = std::clamp(count, 0, 20);
  FImageCache->SetCacheCount(FImageCacheCount);
  for (TPageViewer* viewer : FTopSet->FPageViewers) viewer->SetImageCacheCount(FImageCacheCount);
}

void TFrameViewer::SetOptions(const TFrameViewerOptions& options) {
  const bool noBorder = options.count(fvNoBorder) > 0;
  // FOptions still holds the old options here; assigning it any earlier would hide the change of
  // border.
  if (noBorder != (FOptions.count(fvNoBorder) > 0)) {
    FTopSet->FInset = noBorder ? 0 : 2;
    FTopSet->FFrameBevel = noBorder ? 0 : 2;
    // The pane's own size has not changed, so the recorded layout width is set to one no control
    // can have before Resized runs.
    FTopSet->FLaidOutWidth = -1;
    FTopSet->Resized();
    for (TfvFrame* frame : FTopSet->AllFrames()) frame->Resized();
  }
  FOptions = options;
  // SetUpViewer makes the same choice for page viewers set up later, reading the border from
  // FFrameBevel.
  const bool borderless = options.count(fvNoFocusRect) || noBorder;
  for (TPageViewer* viewer : FTopSet->FPageViewers) {
    viewer->SethtOptions(PageViewerOptions(options));
    viewer->SetBorderStyle(borderless ? THTMLBorderStyle::htNone : THTMLBorderStyle::htFocused);
  }
  Invalidate();
}

// Every page viewer of the tree shows its page with the pane's settings and reports to the pane.
void TFrameViewer::SetUpViewer(TPageViewer& viewer, const TfvFrame& frame) {
  viewer.DefBackground = DefBackground;
  viewer.DefFontName = DefFontName;
  viewer.DefFontSize = DefFontSize;
  viewer.DefFontColor = DefFontColor;
  viewer.CharSet = frame.CharSet;
  // A negative frame margin means the frame gives none and the pane's applies; 0 is a real margin
  // and is kept.
  viewer.MarginWidth = frame.FFrameMarginW >= 0 ? frame.FFrameMarginW : MarginWidth;
  viewer.MarginHeight = frame.FFrameMarginH >= 0 ? frame.FFrameMarginH : MarginHeight;
  viewer.SetServerRoot(ServerRoot);
  viewer.RootFolder = RootFolder;
  viewer.SetHistoryMaxCount(FHistoryMaxCount);
  viewer.SethtOptions(PageViewerOptions(FOptions));
  // The viewer gets a plain pointer while the pane keeps ownership, so no page viewer may outlive
  // the pane.
  viewer.SetStringBitmapList(FImageCache.get());
  viewer.SetImageCacheCount(FImageCacheCount);
  viewer.SetBorderStyle(FTopSet->FFrameBevel == 0 || FOptions.count(fvNoFocusRect) ? THTMLBorderStyle::htNone
                                                                                    : THTMLBorderStyle::htFocused);
  if (frame.FNoScrollBars) viewer.SetScrollBars(TScrollStyle::ssNone);
  // This handler and the next one go through the pane at the time of the event, so a change to
  // OnHotSpotTargetCovered takes effect at once.
  viewer.OnHotSpotClick = [this](TPageViewer* sender, const std::string& url, bool& handled) {
    HotSpotClick(sender, url, handled);
  };
  viewer.OnHotSpotCovered = [this](TPageViewer* sender, const std::string& url) {
    if (OnHotSpotTargetCovered) OnHotSpotTargetCovered(sender, sender->HotSpotTarget(), url);
  };
  // These handlers are copied as they stand now; one assigned to the pane later does not reach
  // this viewer.
  viewer.OnImageClick = OnImageClick;
  viewer.OnLoadStep = OnLoadStep;
  viewer.OnFetchFailed = OnFetchFailed;
  viewer.OnImageOver = OnImageOver;
  viewer.OnRightClick = OnRightClick;
  viewer.OnMouseDouble = OnMouseDouble;
  // This is how GetActiveViewer learns which of several frames was entered last.
  viewer.OnEnter = [this](TPageViewer* sender) { FTopSet->FFocusViewer = sender; };
  if (FOptions.count(fvMetaRefresh)) {
    // The frame is looked up from the sender when the event comes, and a viewer without a frame
    // ignores the refresh. The option is read once, when the viewer is set up.
    viewer.OnMetaRefresh = [](TPageViewer* sender, int delay, const std::string& url) {
      if (TfvFrame* owner = FrameOf(sender)) owner->ArmRefresh(delay, url);
    };
  }
}

// Gives null for a null viewer and for one whose host is not a frame.
TfvFrame* TFrameViewer::FrameOf(TPageViewer* viewer) { return viewer ? dynamic_cast<TfvFrame*>(viewer->HostFrame) : nullptr; }

int TFrameViewer::GetCurViewerCount() const { return static_cast<int>(FTopSet->FPageViewers.size()); }

TPageViewer* TFrameViewer::GetCurViewer(int i) const {
  return i >= 0 && i < GetCurViewerCount() ? FTopSet->FPageViewers[static_cast<size_t>(i)] : nullptr;
}

TPageViewer* TFrameViewer::GetActiveViewer() const {
  // A single page is active even if it was never entered; with more viewers the answer may be
  // null.
  if (GetCurViewerCount() == 1) return FTopSet->FPageViewers.front();
  return FTopSet->FFocusViewer;
}

bool TFrameViewer::FindEx(const std::u16string& text, TMatchCase matchCase, TSearchDirection direction) {
  TPageViewer* viewer = GetActiveViewer();
  return viewer && viewer->FindEx(text, matchCase, direction);
}

TPageViewer* TFrameViewer::ViewerFromTarget(const std::string& target) const {
  // Names match whatever their case because the target is upper-cased, which requires the keys of
  // FNamedFrames to be in upper case.
  const auto it = FTopSet->FNamedFrames.find(ascii::ToUpper(target));
  return it == FTopSet->FNamedFrames.end() ? nullptr : it->second->Viewer();
}

// ---------------------------------------------------------------------------------------------
// Loading

void TFrameViewer::LoadFromFile(const std::string& fileName) {
  // A call made during another load is dropped without an error.
  if (FProcessing) return;
  const std::string file = fileName.substr(0, fileName.find('#'));
  // Checking before the internal load means a missing file leaves the refresh timer, the history
  // and the shown page untouched.
  if (!FileExists(file)) throw EfvLoadError("Can't locate file: " + file);
  LoadFromFileInternal(fileName);
}

void TFrameViewer::LoadTargetFromFile(const std::string& target, const std::string& fileName) {
  // Frame names are tried before the reserved targets, so a frame that bears such a name receives
  // the file itself.
  const auto named = FTopSet->FNamedFrames.find(ascii::ToUpper(target));
  if (named != FTopSet->FNamedFrames.end()) {
    const std::string file = fileName.substr(0, fileName.find('#'));
    if (!FileExists(file)) throw EfvLoadError("Can't locate file: " + file);
    const TLinkParts parts = SplitLink(fileName);
    const TBusyScope busy(FProcessing);
    // This comes before the load because the load may retire the viewer whose click is being
    // handled, and that one must survive until the next navigation.
    FreeRetired();
    named->second->frLoadFromFile(file, parts.Destination, TfvFrame::TReload::No, TfvFrame::THistoryEntry::Add);
  } else if (target.empty() || target == "_top" || target == "_parent" || target == "_self") {
    LoadFromFile(fileName);
  } else if (OnBlankWindowRequest) {
    OnBlankWindowRequest(this, target, fileName);
  }
}

// A new file gets a new tree, which replaces the old one only once it stands; the same file
// again reloads the tree in place, keeping a single page's scroll position.
void TFrameViewer::LoadFromFileInternal(const std::string& url) {
  // The scope puts the flag back on an exception too, so a failed load does not leave the pane
  // busy.
  const TBusyScope busy(FProcessing);
  FreeRetired();
  StopTopRefresh();
  ForgetPeekedFile();
  const TLinkParts parts = SplitLink(url);
  // Reload passes a reference to FTopFile itself, so the name is copied before the load can change
  // it.
  const std::string file = url.substr(0, url.find('#'));
  // These are copies because the set they come from may be deleted below, before BumpTopHistory
  // needs them.
  const std::string oldFile = FTopSet->FTopFile, oldTitle = FTopSet->FTopTitle;
  const int oldPosition = SingleViewerPosition();
  // Names differing only in case count as the same file, which makes no history entry.
  if (!ascii::EqualsNoCase(file, oldFile)) {
    auto* fresh = new TFrameSet(this);
    fresh->SetVisible(false);
    fresh->SetParent(this);
    // The hidden tree gets the pane's size before loading, so it can be laid out at its final
    // size.
    fresh->SetBounds(0, 0, Width(), Height());
    try {
      fresh->LoadFromFile(file, parts.Destination);
    } catch (...) {
      // The old tree was never touched, so dropping the new one leaves the pane showing what it
      // did.
      delete fresh;
      throw;
    }
    delete FTopSet;
    FTopSet = fresh;
    FTopSet->SetVisible(true);
    BumpTopHistory(oldFile, oldTitle, oldPosition);
  } else {
    FTopSet->LoadFromFile(file, parts.Destination);
    // An anchor in the link takes precedence over the old scroll position.
    if (TPageViewer* only = GetCurViewerCount() == 1 ? GetCurViewer(0) : nullptr; only && parts.Destination.empty())
      only->SetPosition(oldPosition);
  }
  // Reached only when the load did not throw, so a page that failed is not recorded as visited.
  AddVisitedLink(file + parts.Destination);
  CheckVisitedLinks();
  // Readers that keep what they read drop the old page's title and objects.
  AnnounceAccessibleChange(TAccessibleChange::Name);
  AnnounceAccessibleChange(TAccessibleChange::Children);
}

void TFrameViewer::Reload() {
  if (FProcessing || FTopSet->FTopFile.empty()) return;
  // The name equals the current file, so this takes the in-place branch, which keeps a single
  // page's position and adds no history entry.
  LoadFromFileInternal(FTopSet->FTopFile);
}

int TFrameViewer::SingleViewerPosition() const {
  return GetCurViewerCount() == 1 ? GetCurViewer(0)->Position() : 0;
}

bool TFrameViewer::IsFrameFile(const std::string& fileName) {
  if (IsPictureFileName(fileName) || IsTextFileName(fileName)) return false;
  if (FPeekedFile.empty() || FPeekedFile != fileName) {
    // Forgetting first makes ReadFrameFile go to the disc, and leaves nothing cached if that read
    // fails.
    ForgetPeekedFile();
    std::string text;
    if (!ReadFrameFile(fileName, text)) return false;
    FPeekedFrameSet = IsFrameString(lsString, fileName, text, *this);
    FPeekedFile = fileName;
    // The text is moved only after IsFrameString has looked at it.
    FPeekedText = std::move(text);
  }
  return FPeekedFrameSet;
}

std::optional<std::string> TFrameViewer::TakePeekedPage(const std::string& fileName) {
  // A frame-set text is left where it is, for ReadFrameFile to take.
  if (FPeekedFile.empty() || FPeekedFile != fileName || FPeekedFrameSet) return std::nullopt;
  std::optional<std::string> text(std::move(FPeekedText));
  // Clearing the name makes a second call return nothing instead of the emptied text.
  ForgetPeekedFile();
  return text;
}

void TFrameViewer::ForgetPeekedFile() {
  // An empty name is what marks the cache as unused.
  FPeekedFile.clear();
  FPeekedText.clear();
  FPeekedFrameSet = false;
}

bool TFrameViewer::ReadFrameFile(const std::string& fileName, std::string& text) {
  if (!FPeekedFile.empty() && FPeekedFile == fileName) {
    text = std::move(FPeekedText);
    ForgetPeekedFile();
    return true;
  }
  try {
    // Larger files are refused unread (they are then read as pages, under the page limit).
    const std::vector<uint8_t> bytes = ReadFileBytes(fileName, fileName, kMaxFrameSetBytes);
    text.assign(bytes.begin(), bytes.end());
    return true;
  } catch (const std::exception&) {
    // A failed read of whatever kind becomes false, which IsFrameFile in turn reports as not being
    // a frame set.
    return false;
  }
}

void TFrameViewer::ReadFrameSet(TSubFrameSet& set, const std::string& fileName) {
  // The outer set and its BASE are put back afterwards, because a frame set may be read while
  // another one is still being read.
  TSubFrameSet* outer = FReadingSet;
  const std::string outerBase = FReadingBase;
  FReadingSet = &set;
  FReadingBase.clear();
  // AddFrame and CreateSubFrameSet raise this flag through the same master set while
  // FrameParseString runs, so it is cleared just before.
  bool& tooMany = set.MasterSet->FTooManyCells;
  tooMany = false;
  const TPageHead head = FrameParseString(*this, &set, lsFile, fileName, "");
  FReadingSet = outer;
  FReadingBase = outerBase;
  set.TakeHead(head);
  if (tooMany || set.FCells.empty()) {
    const bool empty = set.FCells.empty() && !tooMany;
    // The set is emptied before the throw so that no partly read frames stay in it.
    set.Clear();
    throw EfvLoadError(empty
                           ? "No frames in " + fileName
                           : "Too many frames in " + fileName + ": a pane shows at most " +
                                 std::to_string(FrameTreeLimits::MaxCells) + " frames and frame sets");
  }
}

// ---------------------------------------------------------------------------------------------
// The frame-set reader's callbacks

void TFrameViewer::AddFrame(TFrameSetBase* frameSet, const TAttributeList& attributes, const std::string& fileName,
                            int32_t sourcePos) {
  TSubFrameSet& set = SetOf(frameSet);
  // The count is the master set's, so nested frame sets draw on the same limit. A frame over it is
  // dropped and parsing goes on; ReadFrameSet raises the error at the end.
  if (set.MasterSet->FCellCount >= FrameTreeLimits::MaxCells) {
    set.MasterSet->FTooManyCells = true;
    return;
  }
  auto* frame = new TfvFrame(&set, set.MasterSet, FolderOf(fileName), &attributes);
  frame->FTag = {fileName, sourcePos};
  frame->SetParent(&set);
  // Cells are appended in the order the page gives them, frames and nested sets alike.
  set.FCells.push_back(frame);
}

TFrameSetBase* TFrameViewer::CreateSubFrameSet(TFrameSetBase* frameSet) {
  TSubFrameSet& set = SetOf(frameSet);
  if (set.MasterSet->FCellCount >= FrameTreeLimits::MaxCells) {
    set.MasterSet->FTooManyCells = true;
    return frameSet;  // what follows is read into the set around it, and refused with it
  }
  auto* sub = new TSubFrameSet(&set, set.MasterSet, &set);
  sub->SetParent(&set);
  set.FCells.push_back(sub);
  // Frames the reader then adds to this set become its cells rather than those of the set around
  // it.
  return sub;
}

void TFrameViewer::DoAttributes(TFrameSetBase* frameSet, const TAttributeList& attributes) {
  SetOf(frameSet).DoAttributes(attributes);
}

void TFrameViewer::EndFrameSet(TFrameSetBase* frameSet) { SetOf(frameSet).EndFrameSet(); }

// A frame-set page's character set and META refresh (ReadMetaRefresh).
void TFrameViewer::OnMeta(const std::string& httpEquiv, const std::string&, const std::string& content) {
  // Outside ReadFrameSet there is no set to receive the values. Within it they go to the set whose
  // page is being read, even from inside a nested set.
  if (!FReadingSet) return;
  // The character set the frame-set page names is its frames' default, as the pane's own is.
  uint8_t charSet = 0;
  if (ascii::EqualsNoCase(httpEquiv, "content-type") && TranslateCharset(content, charSet, nullptr)) {
    FReadingSet->CharSet = charSet;
    return;
  }
  if (!ascii::EqualsNoCase(httpEquiv, "refresh")) return;
  const std::optional<TMetaRefresh> refresh = ReadMetaRefresh(content);
  // Content that cannot be read as a refresh leaves an earlier one in place.
  if (!refresh) return;
  FReadingSet->FMetaRefreshURL = refresh->Url;
  FReadingSet->FMetaRefreshDelay = refresh->Seconds;
}

std::string TFrameViewer::HTMLExpandFilename(const std::string& name) const {
  if (TPageViewer* active = GetActiveViewer()) return active->HTMLExpandFilename(name);
  // With no active viewer the name is resolved against the folder of the top page.
  return ExpandLinkName(name, FolderOf(FTopSet->FTopFile), RootFolder, ServerRoot);
}
