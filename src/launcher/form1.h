#pragma once
// The start menu's main window: a borderless window shaped by the skin picture, carrying the
// buttons, labels and HTML panes of the skin file "init.str" and running their actions.
#include <array>
#include <cstdint>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "launcher/launch_targets.h"
#include "launcher/skin_file.h"
#include "launcher/skin_reading.h"
#include "platform/files.h"
#include "platform/form.h"

class TPictExtRgn;
class TCaptionRegion;
class TFRManager;
class TFormRegion;
class TPopupMenu;
class TMenuItem;
class TFrameViewer;
class TBitmap;

class TForm1 : public TForm {
 public:
  // Builds the window and its components, takes the current directory as the disc folder, then
  // loads "init.str" from it.
  explicit TForm1(TComponent* owner);
  // When the panes' start pages are read: at once, while the window is built, or only once the
  // window has been painted, so that it shows at once whatever its pages (the program does this).
  enum class TStartPages { AtOnce, AfterFirstPaint };
  // The same with "init.str" already being read (ReadSkinInBackground); its errors are raised here.
  TForm1(TComponent* owner, std::optional<std::future<TReadSkin>> startSkin,
         TStartPages startPages = TStartPages::AtOnce);
  static constexpr const char* StartSkinFile = "init.str";

  // The disc's root folder, native and absolute, taken once at start-up: every path of the skin
  // and every link resolves against it.
  const std::string& DiscFolder() const { return FDiscFolder; }

  // Tells the user something once, in a message box; tests replace it.
  std::function<void(const std::string& utf8Text)> ShowNotice;

  // Components of the window's design, in creation order.
  TPictExtRgn* PictReg;
  TCaptionRegion* CaptionRegion1;
  TFRManager* FRManager1;
  TFormRegion* FormRegion1;
  TPopupMenu* PopupMenu1;
  TMenuItem* N1;  // "Выход", Esc, not shown
  TMenuItem* N2;  // "Запустить", Enter

  // Controls created from the skin file, in file order; the slot is the control index.
  std::array<TControl*, SkinLimits::MaxControls> SkinControls{};
  int32_t SkinControlCount = 0;
  // Panes by pane number; refers to panes held in SkinControls.
  std::array<TFrameViewer*, SkinLimits::MaxPanes> Panes{};
  std::array<TLaunchAction, SkinLimits::MaxActions> Actions{};

  // fileName is a Windows-form path in the disc folder.
  void LoadSkin(const std::string& fileName);

  void FormPaint(TControl* sender, TCanvas& canvas);
  void Button1Click(TControl* sender);
  void N1Click(TMenuItem* sender);
  void N2Click(TMenuItem* sender);
  void FrameViewer1HotSpotTargetClick(TControl* sender, const std::string& target, const std::string& url,
                                      bool& handled);

 private:
  void ApplySkin(TReadSkin read);
  void AddSkinControl(TControl* control);
  void ExcludeFromCaption(const TControl* control);
  void CreateButton(const TSkinControl& record, const TBitmap& glyph);
  void CreateLabel(const TSkinControl& record);
  void CreatePane(const TSkinControl& record);
  void LoadPage(TFrameViewer& pane, const std::string& skinPath);
  void ShellOpenActionPath(const std::string& path);
  // Shell open that tells the user once when this system has no desktop opener at all.
  void Open(const TLaunchTarget& target);
  std::string DiscPath(const std::string& skinPath) const;
  // False, after saying so once, when the disc folder has gone (the disc was taken out).
  bool DiscStillThere();

  // Start pages waiting for the window's first paint (TStartPages::AfterFirstPaint).
  void LoadWaitingStartPages();
  bool AnswerWhileLoading();
  struct TWaitingPage {
    TFrameViewer* Pane;
    std::string SkinPath;
  };
  TStartPages FStartPages = TStartPages::AtOnce;
  std::vector<TWaitingPage> FWaitingPages;
  bool FPainted = false;
  bool FLoadingPage = false;  // LoadPage runs

  std::string FDiscFolder;
  std::optional<TFileIdentity> FDiscIdentity;
  bool FToldDiscGone = false;
  bool FToldNoOpener = false;
};
