#pragma once
// The page viewer: a control that shows one page (HTML, plain text or a single picture) laid out
// at its client width, painted with its background, and scrolled with its scroll bars, the mouse
// wheel, the Up, Down, Left, Right, Page Up, Page Down, Home and End keys, and the middle button.
// The pointer over a link becomes a hand; a click on a link is offered to OnHotSpotClick.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "html/layout/document_pictures.h"
#include "html/layout/fetch_failures.h"
#include "html/layout/layout_types.h"
#include "html/layout/text_search.h"
#include "html/viewers/visited_links.h"
#include "platform/control.h"
#include "platform/files.h"

class TFontObj;
class TFormControlObj;
class TGifAnimator;
class TImageObj;
struct TPageHead;
class TSectionList;
class TMemoryStream;
class TScrollBar;
class TStream;
class TStringBitmapList;
class TTimer;

enum class THTMLBorderStyle { htFocused, htNone, htSingle };
enum class TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };
// What a load shows: a page, plain text, or a page holding only a picture.
enum class ThtmlFileType { HTMLType, TextType, ImgType, OtherType };
enum class htOptionEnum {
  htOverLinksActive,       // links take the over-link colour under the mouse
  htNoLinkUnderline,       // links are not underlined (from the next load)
  htPrintTableBackground,
  htPrintBackground,
  htPrintMonochromeBlack,
  htShowDummyCaret,
  htShowVScroll,           // the vertical bar always keeps its room, disabled when not needed
};
using TPageViewerOptions = std::set<htOptionEnum>;
// Loads and layouts report a start (0), how far reading has come (1) and the end (2, 100).
enum class TProgressStage { psStarting, psRunning, psEnding };

class TPageViewer;
// Sender and the link's URL as written in the page; set Handled to stop the viewer's own action.
using THotSpotClickEvent = std::function<void(TPageViewer* sender, const std::string& url, bool& handled)>;
// A form was submitted: its ACTION, TARGET, ENCTYPE and METHOD, and one "name=value" line per value
// (bytes of the page's code page). Runs after the click or key that submitted it.
using TFormSubmitEvent = std::function<void(TPageViewer* sender, const std::string& action, const std::string& target,
                                            const std::string& encType, const std::string& method,
                                            const std::vector<std::string>& results)>;
// The values of a page's form controls, one list of "name=value" lines per form.
using TFormData = std::vector<std::vector<std::string>>;
// The link under the pointer changed: its URL as written, empty off links and off the viewer.
using THotSpotCoveredEvent = std::function<void(TPageViewer* sender, const std::string& url)>;
// A picture of the page under the pointer; x and y count from the picture's top left.
using TImageClickEvent =
    std::function<void(TPageViewer* sender, TImageObj* image, TMouseButton button, TShiftState shift, int x, int y)>;
using TImageOverEvent = std::function<void(TPageViewer* sender, TImageObj* image, TShiftState shift, int x, int y)>;
// What lies under a right click: the link, the picture and the place in it, and the word.
struct TRightClickParameters {
  std::string HotURL, HotTarget;
  TImageObj* ImageObj = nullptr;
  int PosInImageX = 0, PosInImageY = 0;
  std::u16string WordUnderCursor;
};
using TRightClickEvent = std::function<void(TPageViewer* sender, const TRightClickParameters& parameters)>;
using TMouseDoubleEvent = std::function<void(TPageViewer* sender, TMouseButton button, TShiftState shift, int x, int y)>;
// A word of the page: its first document position, the one past its last, and its text.
struct TWordAtCursor {
  int Start = 0, End = 0;
  std::u16string Word;
};

class TPageViewer : public TControl {
 public:
  explicit TPageViewer(TComponent* owner);
  ~TPageViewer() override;

  // The look given to the next page loaded.
  TColor DefBackground = clBtnFace;
  std::string DefFontName = "Times New Roman";
  int DefFontSize = 12;
  TColor DefFontColor = clBtnText;
  uint8_t CharSet = DEFAULT_CHARSET;
  void SetBorderStyle(THTMLBorderStyle style);
  THTMLBorderStyle BorderStyle() const { return FBorderStyle; }
  // Settings that also reach the page shown (page_viewer_properties.cpp).
  const std::string& DefPreFontName() const { return FPreFontName; }
  void SetDefPreFontName(const std::string& name);
  TColor DefHotSpotColor() const { return FHotSpotColor; }
  void SetDefHotSpotColor(TColor color);
  TColor DefVisitedLinkColor() const { return FVisitedColor; }
  void SetDefVisitedLinkColor(TColor color);
  TColor DefOverLinkColor() const { return FOverLinkColor; }
  void SetDefOverLinkColor(TColor color);
  const TPageViewerOptions& htOptions() const { return FOptions; }
  void SethtOptions(const TPageViewerOptions& options);
  // Printing scale, 0.25..4.
  double PrintScale() const { return FPrintScale; }
  void SetPrintScale(double scale);
  // The widest content and the height of the page laid out at width ((0, 0) for width < 1).
  TSize FullDisplaySize(int width);
  // The page from document y yTop, laid out at formatWidth, as a picture of width by height;
  // a height over 4000 raises EExcessiveSizeError "Vertical Height exceeds 4000". Nothing while
  // loading, for an empty page, or when painting fails.
  std::unique_ptr<TBitmap> MakeBitmap(int yTop, int formatWidth, int width, int height);

  // Loading (page_viewer_loading.cpp). Each load is ignored while another runs (Processing()).
  // The file loads take a native path that may end in "#name" (scroll to that anchor) and
  // record history; a missing file raises EFOpenError "Can't locate file: <name>" and keeps the
  // page shown. LoadFromFile shows a ".txt" file as text, a ".bmp", ".gif", ".jpg", ".jpeg" or
  // ".png" file as a picture, any other as HTML.
  void LoadFromFile(const std::string& fileName);
  // The same, for a file whose bytes the caller has already read (a frame reads a file once to
  // tell a frame set from a page).
  void LoadFromFileText(const std::string& fileName, std::string text);
  void LoadTextFile(const std::string& fileName);
  void LoadImageFile(const std::string& fileName);
  // Text given by the caller: reference names the page for relative links, style sheets and
  // includes (empty: none) and may end in "#name". The HTML loads report a META refresh.
  void LoadFromString(const std::string& text, const std::string& reference = "");
  void LoadTextFromString(const std::string& text);
  void LoadStrings(const std::vector<std::string>& lines, const std::string& reference = "");
  void LoadTextStrings(const std::vector<std::string>& lines);
  void LoadFromBuffer(const char* buffer, size_t size, const std::string& reference = "");
  // The whole stream, wherever its position stands.
  void LoadFromStream(TStream& stream, const std::string& reference = "");
  // A stream of the given kind under the name url: no anchor, visited-link check or history.
  // An ImgType stream is the picture itself, whatever the page's image requests say.
  void LoadStream(const std::string& url, TMemoryStream* stream, ThtmlFileType fileType);
  // Loads the current file again by its kind, at the same position; no history entry.
  void Reload();
  void Clear();
  const std::string& CurrentFile() const { return FCurrentFile; }
  ThtmlFileType LoadedType() const { return FLoadedType; }
  const std::string& DocumentTitle() const { return FTitle; }
  bool Processing() const { return FBusy; }
  // Before a page's text is read (the handler may replace it), and after, before the layout.
  std::function<void(TPageViewer* sender, std::string& source)> OnParseBegin;
  std::function<void(TPageViewer* sender)> OnParseEnd;
  std::function<void(TPageViewer* sender, TProgressStage stage, int percentDone)> OnProgress;
  std::function<void(TPageViewer* sender, bool processingOn)> OnProcessing;
  // Called now and then during a long load or layout (every 40 ms of work or so), for an owner
  // that lets its window answer the keyboard meanwhile; false stops the load, and the page keeps
  // what was built. Meanwhile the viewer ignores input and paints its background only.
  std::function<bool()> OnLoadStep;
  // Each picture or style sheet that a page read from a file names and that could not be had,
  // with that page's file.
  TFetchFailureHandler OnFetchFailed;
  // Every META tag of a page read: HTTP-EQUIV, NAME and CONTENT.
  std::function<void(TPageViewer* sender, const std::string& httpEquiv, const std::string& name,
                     const std::string& content)>
      OnMeta;
  // Include directives «<!--#command name=value-->» of the pages read; text put in iString is
  // read in the directive's place. Unset (the start menu's panes), an include is a comment.
  std::function<void(TPageViewer* sender, const std::string& command, const std::vector<std::string>& params,
                     std::string& iString)>
      OnInclude;

  // Vertical scroll position (the document y at the top of the paint area) and its range.
  int Position() const { return FPosition; }
  void SetPosition(int y);
  // The position as a section of the page and the distance into it (page_viewer_position.cpp):
  // SetPackedPosition after a new layout puts the same text at the top. A position whose
  // section is gone does nothing; one without a section (high word 0) is a plain offset.
  int GetPosition();
  void SetPackedPosition(int position);
  // Lays the page out again at the current size, keeping the position; not while loading.
  void Layout();
  int DocumentHeight() const { return FDocHeight; }
  // Horizontal scrolling (page_viewer_scrolling.cpp): the widest content of the last layout
  // (at most MaxDocWidth) and the x of the page at the paint area's left edge.
  static constexpr int MaxDocWidth = 6000;
  int DocumentWidth() const { return FDocWidth; }
  int GetHScrollPos() const { return FHScrollPos; }
  void SetHScrollPos(int x);
  int GetHScrollBarRange() const;
  bool HScrollBarVisible() const;
  // The step of the Left and Right keys.
  static constexpr int HSmallChange = 15;
  // The part of the client area the page is painted in (less border and scroll bar).
  TRect PaintArea() const { return FPaintArea; }
  bool VScrollBarVisible() const;

  // The link at a client point of the page as last painted.
  bool GetURL(int x, int y, TUrlTarget& url, std::string& title);
  // The link of the last click (its URL and target frame).
  const std::string& HotSpotURL() const { return FHoverURL; }
  const std::string& HotSpotTarget() const { return FHoverTarget; }

  THotSpotClickEvent OnHotSpotClick;
  // Forms are submitted only while a handler is set.
  void SetOnFormSubmit(TFormSubmitEvent handler);
  TFormData GetFormData();
  void SetFormData(const TFormData& data);

  // Pictures (viewer_pictures.cpp). The owner's answers to picture requests, given to each page
  // loaded; unset, pictures are read from the page's folder.
  decltype(TPictureRequests::OnBitmapRequest) OnBitmapRequest;
  decltype(TPictureRequests::OnImageRequest) OnImageRequest;
  decltype(TPictureRequests::OnExpandName) OnExpandName;
  // How many loads an unused picture stays cached (0..20, default 5).
  int ImageCacheCount() const { return FImageCacheCount; }
  void SetImageCacheCount(int count);
  // Shares another viewer's cache (nullptr: the viewer's own, made at the next load).
  void SetStringBitmapList(TStringBitmapList* cache);
  TStringBitmapList* StringBitmapList() const { return FImageCache; }
  // Whether pictures are shown (else the globe placeholder stands for each).
  bool ViewImages() const;
  void SetViewImages(bool view);
  // Delivers a picture an image request answered with WaitStream().
  void InsertImage(const std::string& src, TStream& stream);
  // The file a picture address of the page names, found from the folder the page was read from.
  std::string PictureFilename(const std::string& src) const;
  TGifAnimator& Animator() { return *FAnimator; }

  // Links, anchors, visited links and history (page_viewer_links.cpp).
  // Where names starting with "/" or "\" are looked up (empty: the disc root); kept trimmed,
  // without a trailing backslash.
  const std::string& ServerRoot() const { return FServerRoot; }
  void SetServerRoot(const std::string& root);
  std::string RootFolder;  // the disc's root folder for root-relative names (empty: the page's folder)
  // The folder no file a page names may leave (style sheets, pictures, frames, includes):
  // RootFolder, or the folder of the page shown when it is empty.
  std::string DiscRoot() const { return RootFolder.empty() ? FFolder : RootFolder; }
  // Scrolls to the anchor "#name" (or "name"); false when the page has no anchor of that name.
  bool PositionTo(const std::string& destination);
  // A link's file name as a native path, relative to the page shown; addresses stay as written.
  std::string HTMLExpandFilename(const std::string& name) const;
  // The visited-link list, kept here unless a frame viewer hosts the viewer (HostFrame set).
  TControl* HostFrame = nullptr;
  int VisitedMaxCount() const { return FVisited.MaxCount(); }
  void SetVisitedMaxCount(int count);
  const TVisitedList& VisitedList() const { return FVisited; }
  // Marks the page's links whose full names are in list (the viewer's own when none given).
  void CheckVisitedLinks(const TVisitedList* list = nullptr);
  // Back and forward through the pages shown: entry 0 is the newest; none kept while
  // HistoryMaxCount is 0.
  int HistoryMaxCount() const { return FHistoryMaxCount; }
  void SetHistoryMaxCount(int count);
  int HistoryCount() const { return static_cast<int>(FHistory.size()); }
  int HistoryIndex() const { return FHistoryCurrent; }
  const std::string& HistoryName(int i) const { return FHistory.at(static_cast<size_t>(i)).Name; }
  void SetHistoryIndex(int i);
  void ClearHistory();
  std::function<void(TPageViewer* sender)> OnHistoryChange;
  // The page's BASE and BASE TARGET.
  const std::string& Base() const { return FBase; }
  const std::string& BaseTarget() const { return FBaseTarget; }
  // A META refresh in the page: seconds (at least 1) and the URL as written (empty: this page).
  std::function<void(TPageViewer* sender, int delay, const std::string& url)> OnMetaRefresh;
  // The longest refresh delay a page may ask for (about 23 days), so that its milliseconds fit a
  // timer; a longer one is held to it.
  static constexpr int MaxRefreshSeconds = 2'000'000;
  void HandleMeta(const std::string& httpEquiv, const std::string& name, const std::string& content);
  // The viewer was clicked (and took the focus).
  std::function<void(TPageViewer* sender)> OnEnter;
  void SetScrollBars(TScrollStyle style);
  TScrollStyle ScrollBars() const { return FScrollBars; }
  int MarginWidth = 10, MarginHeight = 5;

  // Selection (page_viewer_selection.cpp): dragging (Shift extends from the caret), a double
  // click on a word, the desktop's select-all and copy shortcuts. NoSelect turns it off.
  bool NoSelect() const { return FNoSelect; }
  void SetNoSelect(bool noSelect);
  void SelectAll();
  // The caret, and the selection measured from it: negative when the selection lies before it.
  int SelStart() const { return FCaret; }
  void SetSelStart(int position);
  int SelLength() const;
  void SetSelLength(int length);
  void SetCaretPos(int position);
  std::u16string SelText() const;
  // Copies at most bufSize - 1 characters of the selection and a terminating 0 into buffer;
  // returns the count written with the terminator (0 for no room at all).
  int GetSelTextBuf(char16_t* buffer, int bufSize) const;
  void CopyToClipboard() const;
  // The word under a client point: digits, ASCII letters and characters from 192 up, within
  // the text under the point; moves the caret there. None off text or on another character.
  std::optional<TWordAtCursor> GetWordAtCursor(int x, int y);
  void MouseDoubleClick(TMouseButton button, int x, int y) override;
  bool KeyCommand(TKeyCommand command) override;

  // Search (page_viewer_search.cpp): from the caret forwards or backwards; a hit is selected,
  // the caret put after it (forwards) or before it (backwards) and scrolled into view.
  bool FindEx(const std::u16string& text, TMatchCase matchCase, TSearchDirection direction);
  bool Find(const std::u16string& text, TMatchCase matchCase);

  // Mouse feedback (page_viewer_input.cpp, page_viewer_hover.cpp).
  THotSpotCoveredEvent OnHotSpotCovered;
  TImageClickEvent OnImageClick;
  TImageOverEvent OnImageOver;
  TRightClickEvent OnRightClick;
  TMouseDoubleEvent OnMouseDouble;
  // The 200 ms hover timer's tick: once the pointer has left the page, the hover ends.
  void HTMLTimerTimer();
  bool HoverTimerRunning() const;
  void MouseEnter() override;
  void MouseLeave() override;

  // Middle-button scrolling and the drag's scrolling above or below the page
  // (page_viewer_scroll_loop.cpp): a middle press starts the mode, the pointer's distance from
  // where it started scrolls, any key or the next press ends it.
  bool MiddleScrollMode() const { return FMiddleScroll; }
  bool AutoScrolling() const { return FAutoScrolling; }
  // One step of the scroll loop (its timer calls it every 100 ms while it runs).
  void ScrollLoopStep();

  TSectionList& Document() { return *FDocument; }

  void Paint(TCanvas& canvas) override;
  void Resized() override;
  void MouseDown(TMouseButton button, int x, int y) override;
  void MouseUp(TMouseButton button, int x, int y) override;
  void MouseMove(int x, int y) override;
  // The wheel scrolls in proportion to its delta (page_viewer_keyboard.cpp): 120 units are the
  // desktop's lines per notch (WheelScrollLines) of SmallChange pixels each, or half the delta in
  // pixels when the desktop asks for a page a notch; what a small delta leaves over is kept for
  // the next one in the same direction. A touchpad's pixels scroll by those pixels.
  bool MouseWheel(int delta, int x, int y) override;
  bool MouseWheelPixels(int pixels, int x, int y) override;
  bool KeyDown(int key) override;
  // The htFocused frame shows while the focus is on the viewer or a link or field of its page.
  void FocusWithinChanged(bool within) override;
  // For screen readers: the page's title (else its file's name).
  std::string AccessibleName() const override;

  // The step of the arrow keys and of one wheel line.
  static constexpr int SmallChange = 16;
  // How far (pixels, up or down) the pointer moves from where the middle button went down
  // before the page scrolls.
  static constexpr int MiddleScrollDeadZone = 20;

 private:
  void DoLogic();
  void LayOutOnce();
  int LayOut(int width);
  void DoScrollBars();
  void ScrollView(int dy);
  int Border() const { return FBorderStyle == THTMLBorderStyle::htNone ? 0 : 2; }
  void UrlAction();
  void BumpHistory(const std::string& oldName, const std::string& oldTitle, ThtmlFileType oldType, int oldPosition);
  void AddVisitedLink(const std::string& name);
  void FireMetaRefresh();
  int CharacterAt(int x, int y) const;
  void StartSelection(int x, int y, TShiftState shift);
  void DoHilite(int x, int y);
  void FollowLinkAt(int x, int y);
  void RightClick(int x, int y);
  void UpdateHover(int x, int y, TShiftState shift);
  void StartScrollLoop();
  void StopScrollLoop();
  void StartMiddleScroll(int y);
  bool EndMiddleScroll();
  void FormControlEnterEvent(TFormControlObj* control);
  // Links from the keyboard (page_viewer_keyboard.cpp).
  void InitLinkFocus();
  // A link or map area at document y took the focus: it comes into view.
  void LinkFocusEntered(int y);
  void FollowLink(const TUrlTarget& url);
  bool FrameShown() const;

  // Loading (page_viewer_loading.cpp).
  void InitLoad(const std::string& folder);
  void InitPictures(const std::string& folder);
  void InitPictureRequests();
  void SetDocumentDefaults();
  // text: the file's bytes when the caller has read them, else null (read here).
  void LoadFile(const std::string& name, ThtmlFileType fileType, std::string* text = nullptr);
  void LoadFileRecorded(const std::string& name, ThtmlFileType fileType, std::string* text = nullptr);
  void LoadString(const std::string& text, const std::string& reference, ThtmlFileType fileType);
  void ParseSource(const std::string& source, ThtmlFileType fileType, const std::string& folder,
                   const std::string& pictureName);
  void SetupAndLogic(const TPageHead& head);
  void SetProcessing(bool on);
  void StartProgress();
  void EndProgress();
  // Entered by every load and layout; OnProcessing hears of each change.
  class TProcessingScope {
   public:
    explicit TProcessingScope(TPageViewer& viewer) : FViewer(viewer) { FViewer.SetProcessing(true); }
    ~TProcessingScope() { FViewer.SetProcessing(false); }
    TProcessingScope(const TProcessingScope&) = delete;
    TProcessingScope& operator=(const TProcessingScope&) = delete;

   private:
    TPageViewer& FViewer;
  };
  ThtmlFileType FLoadedType = ThtmlFileType::HTMLType;
  bool FBusy = false;
  // A layout is running; a picture delivered meanwhile (InsertImage from a request) asks for
  // another round instead of starting a layout inside it.
  bool FLayingOut = false;
  bool FLayoutAgain = false;
  std::string FPreFontName = "Courier New", FServerRoot;
  TColor FHotSpotColor = clBlue, FVisitedColor = clPurple, FOverLinkColor = clBlue;
  TPageViewerOptions FOptions{htOptionEnum::htPrintTableBackground, htOptionEnum::htPrintMonochromeBlack};
  double FPrintScale = 1.0;
  // The stream of an ImgType LoadStream while its page is read (not owned).
  TMemoryStream* FStreamForImage = nullptr;

  // The cache outlives the documents that take pictures from it.
  std::unique_ptr<TStringBitmapList> FOwnCache;
  TStringBitmapList* FImageCache = nullptr;
  int FImageCacheCount = 5;
  std::string FFolder;
  // The folders the page's pictures are looked for in, read once for each page.
  mutable TFolderListings FFolderListings;
  std::unique_ptr<TSectionList> FDocument;
  std::unique_ptr<TGifAnimator> FAnimator;
  TScrollBar* FVBar;
  THTMLBorderStyle FBorderStyle = THTMLBorderStyle::htFocused;
  TFormSubmitEvent FOnFormSubmit;
  std::string FCurrentFile, FTitle, FHoverURL, FHoverTarget;
  std::string FTitleText;  // the title as UTF-8 from the page's characters (screen readers)
  TRect FPaintArea{};
  int FPosition = 0;
  int FDocHeight = 0;
  int FDocWidth = 0;
  int FHScrollPos = 0;
  TScrollBar* FHBar;
  bool FLeftDown = false;

  struct THistoryEntry {
    std::string Name, Title;
    int Position = 0;
    ThtmlFileType Type = ThtmlFileType::HTMLType;
  };
  std::vector<THistoryEntry> FHistory;
  int FHistoryCurrent = 0;
  int FHistoryMaxCount = 0;
  TVisitedList FVisited;
  std::string FBase, FBaseTarget, FRefreshURL;
  int FRefreshSeconds = 0;
  TScrollStyle FScrollBars = TScrollStyle::ssBoth;
  bool FNoSelect = false, FSelecting = false, FLinkClicked = false;
  int FSelAnchor = -1;
  int FCaret = 0;
  std::string FHoverTitle;
  TTimer* FHoverTimer;
  // The pointer as the viewer was last told of it (a held button reports every move, also
  // outside the viewer), and whether it is over the page.
  TPoint FPointer{};
  bool FPointerInside = false;
  bool FMiddleScroll = false, FAutoScrolling = false;
  int FMiddleAnchorY = 0;
  TTimer* FScrollTimer;
  size_t FSourceLength = 0;
  // What wheel deltas left over, in 1/120 of a pixel.
  int64_t FWheelRemainder = 0;
};
