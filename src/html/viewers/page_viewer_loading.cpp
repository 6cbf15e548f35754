// The page viewer's loads: files (HTML, text, a lone picture), text and streams given by the
// caller, and Reload. Every load runs in the processing state (another load meanwhile is
// ignored), reads what it needs before the page shown is cleared, and lays out what it read
// even when reading failed.
#include <exception>

#include "html/building/html_parser.h"
#include "html/layout/form_control_names.h"
#include "html/layout/section_list.h"
#include "html/viewers/html_text.h"
#include "html/viewers/link_names.h"
#include "html/viewers/page_folder.h"
#include "html/viewers/page_viewer.h"
#include "platform/disc_files.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/streams.h"

namespace {

// What a page reads from its folder, and its META tags told to the viewer.
class TPageViewerEvents : public TPageFolderEvents {
 public:
  TPageViewerEvents(TPageViewer& viewer, std::string folder, std::string root)
      : TPageFolderEvents(std::move(folder), std::move(root)), FViewer(viewer) {}
  bool HandlesIncludes() const override { return static_cast<bool>(FViewer.OnInclude); }
  void OnInclude(const std::string& command, const std::vector<std::string>& params, std::optional<size_t>,
                 std::string& replacement) override {
    FViewer.OnInclude(&FViewer, command, params, replacement);
  }
  void OnMeta(const std::string& httpEquiv, const std::string& name, const std::string& content) override {
    FViewer.HandleMeta(httpEquiv, name, content);
  }
  void OnProgress(int percentDone) override {
    if (FViewer.OnProgress) FViewer.OnProgress(&FViewer, TProgressStage::psRunning, percentDone);
  }

 private:
  TPageViewer& FViewer;
};

// The page shown for a picture: one IMG whose SRC is the name. The name is the file's or the
// caller's, so it is escaped: a quote in it must not end the attribute and add mark-up.
std::string PicturePage(const std::string& name) { return "<img src=\"" + EscapeHtml(name) + "\">"; }

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// The kind follows the name, so that frames and panes given any file show it as what it is.
ThtmlFileType KindOfFile(const std::string& fileName) {
  const std::string file = fileName.substr(0, fileName.find('#'));
  return IsPictureFileName(file) ? ThtmlFileType::ImgType
         : IsTextFileName(file)  ? ThtmlFileType::TextType
                                 : ThtmlFileType::HTMLType;
}

// Runs work, then finish whether work ended normally or by an exception; that exception then
// goes on.
template <typename Work, typename Finish>
void RunThenFinish(Work&& work, Finish&& finish) {
  std::exception_ptr failure;
  try {
    work();
  } catch (...) {
    failure = std::current_exception();
  }
  finish();
  if (failure) std::rethrow_exception(failure);
}

}  // namespace

void TPageViewer::SetProcessing(bool on) {
  if (FBusy == on) return;
  FBusy = on;
  // The document calls back only while a load or layout runs, when the viewer ignores input and
  // paints no page.
  FDocument->OnLoadStep = on ? OnLoadStep : nullptr;
  if (OnProcessing) OnProcessing(this, on);
}

void TPageViewer::StartProgress() {
  if (OnProgress) OnProgress(this, TProgressStage::psStarting, 0);
}

void TPageViewer::EndProgress() {
  if (OnProgress) OnProgress(this, TProgressStage::psEnding, 100);
}

void TPageViewer::LoadFromFile(const std::string& fileName) { LoadFileRecorded(fileName, KindOfFile(fileName)); }

void TPageViewer::LoadFromFileText(const std::string& fileName, std::string text) {
  LoadFileRecorded(fileName, KindOfFile(fileName), &text);
}

void TPageViewer::LoadTextFile(const std::string& fileName) { LoadFileRecorded(fileName, ThtmlFileType::TextType); }

void TPageViewer::LoadImageFile(const std::string& fileName) { LoadFileRecorded(fileName, ThtmlFileType::ImgType); }

// A file load the history records when it shows another file or the same one as another kind.
void TPageViewer::LoadFileRecorded(const std::string& name, ThtmlFileType fileType, std::string* text) {
  if (FBusy || name.empty()) return;
  const std::string oldName = FCurrentFile, oldTitle = FTitle;
  const ThtmlFileType oldType = FLoadedType;
  const int oldPosition = FPosition;
  LoadFile(name, fileType, text);
  if (oldName != FCurrentFile || oldType != FLoadedType) BumpHistory(oldName, oldTitle, oldType, oldPosition);
}

// A "#name" after the file name scrolls to that anchor; without one (or when the page lacks it) a
// new file starts at the top and the same file again keeps its scroll position.
void TPageViewer::LoadFile(const std::string& name, ThtmlFileType fileType, std::string* text) {
  const size_t hash = name.find('#');
  const std::string file = name.substr(0, hash);
  const std::string destination = hash == std::string::npos ? std::string() : name.substr(hash + 1);
  FRefreshSeconds = 0;
  {
    TProcessingScope processing(*this);
    if (!FileExists(file)) throw EFOpenError("Can't locate file: " + file);
    // Read before anything is cleared: a file that cannot be read leaves the page as it was.
    std::string source;
    if (text && fileType != ThtmlFileType::ImgType) {
      source = std::move(*text);
    } else if (fileType == ThtmlFileType::HTMLType || fileType == ThtmlFileType::TextType) {
      const std::vector<uint8_t> bytes = ReadFileBytes(file, file, kMaxPageFileBytes);
      source.assign(bytes.begin(), bytes.end());
    }
    StartProgress();
    const std::string oldName = FCurrentFile;
    FCurrentFile = FullPathOf(file);
    FLoadedType = fileType;
    RunThenFinish([&] { ParseSource(source, fileType, FolderOf(FCurrentFile), FCurrentFile); },
                  [&] {
                    CheckVisitedLinks();
                    if ((destination.empty() || !PositionTo(destination)) && oldName != FCurrentFile) {
                      SetPosition(0);
                      SetHScrollPos(0);
                    }
                    Invalidate();
                    EndProgress();
                  });
  }
  FireMetaRefresh();
}

void TPageViewer::LoadFromString(const std::string& text, const std::string& reference) {
  LoadString(text, reference, ThtmlFileType::HTMLType);
}

void TPageViewer::LoadTextFromString(const std::string& text) { LoadString(text, "", ThtmlFileType::TextType); }

void TPageViewer::LoadStrings(const std::vector<std::string>& lines, const std::string& reference) {
  LoadString(JoinLines(lines), reference, ThtmlFileType::HTMLType);
}

void TPageViewer::LoadTextStrings(const std::vector<std::string>& lines) {
  LoadString(JoinLines(lines), "", ThtmlFileType::TextType);
}

void TPageViewer::LoadFromBuffer(const char* buffer, size_t size, const std::string& reference) {
  LoadString(buffer ? std::string(buffer, size) : std::string(), reference, ThtmlFileType::HTMLType);
}

void TPageViewer::LoadFromStream(TStream& stream, const std::string& reference) {
  std::string text(stream.Size(), '\0');
  stream.SetPosition(0);
  text.resize(stream.Read(text.data(), text.size()));
  LoadString(text, reference, ThtmlFileType::HTMLType);
}

// Text the caller gives: no history. The same reference again keeps the scroll position.
void TPageViewer::LoadString(const std::string& text, const std::string& reference, ThtmlFileType fileType) {
  if (FBusy) return;
  const size_t hash = reference.find('#');
  const std::string name = reference.substr(0, hash);
  const std::string destination = hash == std::string::npos ? std::string() : reference.substr(hash + 1);
  FRefreshSeconds = 0;
  {
    TProcessingScope processing(*this);
    const std::string oldName = FCurrentFile;
    FCurrentFile = FullPathOf(name);
    FLoadedType = fileType;
    StartProgress();
    const std::string folder = FCurrentFile.empty() ? std::string() : FolderOf(FCurrentFile);
    RunThenFinish([&] { ParseSource(text, fileType, folder, std::string()); },
                  [&] {
                    CheckVisitedLinks();
                    if ((destination.empty() || !PositionTo(destination)) &&
                        (FCurrentFile.empty() || oldName != FCurrentFile)) {
                      SetPosition(0);
                      SetHScrollPos(0);
                    }
                    Invalidate();
                    EndProgress();
                  });
  }
  if (fileType == ThtmlFileType::HTMLType) FireMetaRefresh();
  else FRefreshSeconds = 0;
}

void TPageViewer::LoadStream(const std::string& url, TMemoryStream* stream, ThtmlFileType fileType) {
  if (FBusy || !stream) return;
  FRefreshSeconds = 0;
  {
    TProcessingScope processing(*this);
    StartProgress();
    std::string source;
    if (fileType == ThtmlFileType::HTMLType || fileType == ThtmlFileType::TextType)
      source.assign(reinterpret_cast<const char*>(stream->Memory()), stream->Size());
    FLoadedType = fileType;
    FStreamForImage = fileType == ThtmlFileType::HTMLType || fileType == ThtmlFileType::TextType ? nullptr : stream;
    RunThenFinish([&] { ParseSource(source, fileType, std::string(), url); },
                  [&] {
                    FStreamForImage = nullptr;
                    InitPictureRequests();  // later fetches of the page ask the viewer's own requests again
                    SetPosition(0);
                    SetHScrollPos(0);
                    Invalidate();
                    FCurrentFile = url;
                    EndProgress();
                  });
  }
  FireMetaRefresh();
}

void TPageViewer::Reload() {
  if (FBusy || FCurrentFile.empty()) return;
  const int position = GetPosition(), hPosition = FHScrollPos;
  LoadFile(FCurrentFile, FLoadedType);
  SetPackedPosition(position);
  SetHScrollPos(hPosition);
}

// Clears the document for a new page and gives it the viewer's defaults and picture requests.
void TPageViewer::InitLoad(const std::string& folder) {
  FDocument->Clear();
  SetDocumentDefaults();
  InitPictures(folder);
  FSelAnchor = -1;
}

// Reads the page into the cleared document: HTML, text, or a page showing the picture named
// pictureName. Whatever the reading did, what was read is laid out.
void TPageViewer::ParseSource(const std::string& text, ThtmlFileType fileType, const std::string& folder,
                              const std::string& pictureName) {
  InitLoad(folder);
  TPageHead head;
  RunThenFinish(
      [&] {
        std::string source = text;
        if (OnParseBegin) OnParseBegin(this, source);
        FSourceLength = source.size();
        switch (fileType) {
          case ThtmlFileType::HTMLType: {
            TPageViewerEvents events(*this, folder, DiscRoot());
            head = ParseHTMLString(source, *FDocument, &events);
            break;
          }
          case ThtmlFileType::TextType: ParseTextString(source, *FDocument); break;
          case ThtmlFileType::ImgType:
          case ThtmlFileType::OtherType: ParseHTMLString(PicturePage(pictureName), *FDocument, nullptr); break;
        }
      },
      [&] { SetupAndLogic(head); });
}

void TPageViewer::SetupAndLogic(const TPageHead& head) {
  FTitle = head.Title;
  FTitleText = head.TitleText;
  FBase = head.Base;
  FBaseTarget = head.BaseTarget;
  if (OnParseEnd) OnParseEnd(this);
  FDocument->Pictures.GetBackgroundBitmap(*FDocument);
  FDocument->LinkFocus.Prune(FDocument->LinkList);
  DoLogic();
  FDocument->LinkFocus.MakeAreaStops(*FDocument);
  NameFormFields(*FDocument);
  AnnounceAccessibleChange(TAccessibleChange::Name);  // the pane announces its new objects
}
