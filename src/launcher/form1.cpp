#include "launcher/form1.h"

#include <memory>
#include <vector>

#include "html/viewers/frame_viewer.h"
#include "launcher/keyboard_access.h"
#include "launcher/launch_targets.h"
#include "platform/application.h"
#include "platform/bitmap.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/post_call.h"
#include "platform/label.h"
#include "platform/option_box.h"
#include "platform/popup_menu.h"
#include "platform/shell.h"
#include "regions/caption_region.h"
#include "regions/form_region.h"
#include "regions/fr_manager.h"
#include "regions/pict_ext_rgn.h"

namespace {

// The window's design: the size a skin replaces, and the stored region texts.
constexpr int DesignClientWidth = 532;
constexpr int DesignClientHeight = 348;
constexpr const char* FormRegionText = "TRBR,B,PictReg";
constexpr const char* ExitCaption = "Выход";
constexpr const char* StartCaption = "Запустить";

}  // namespace

TForm1::TForm1(TComponent* owner) : TForm1(owner, std::nullopt) {}

TForm1::TForm1(TComponent* owner, std::optional<std::future<TReadSkin>> startSkin, TStartPages startPages)
    : TForm(owner), FStartPages(startPages) {
  SetClientWidth(DesignClientWidth);
  SetClientHeight(DesignClientHeight);

  PictReg = new TPictExtRgn(this);
  PictReg->SetName("PictReg");
  PictReg->SetOwnRegion(false);
  PictReg->SetTransColor(clBlue);
  // The region keeps the picture's own size, so that the outline lies exactly on the painted
  // picture even where its opaque pixels stop short of the right or bottom edge.
  PictReg->SetHorAlign(raSource);
  PictReg->SetVertAlign(raSource);
  CaptionRegion1 = new TCaptionRegion(this);
  CaptionRegion1->SetName("CaptionRegion1");
  CaptionRegion1->SetRegion(InitialCaptionRegion);
  FRManager1 = new TFRManager(this);
  FRManager1->SetName("FRManager1");
  FormRegion1 = new TFormRegion(this);
  FormRegion1->SetName("FormRegion1");
  FormRegion1->DrawOnDesigning = false;
  FormRegion1->SetRegion(FormRegionText);

  PopupMenu1 = new TPopupMenu(this);
  N1 = new TMenuItem(PopupMenu1);
  N1->Caption = ExitCaption;
  N1->ShortCut = TShortCut::Escape;
  N1->Visible = false;
  N1->OnClick = [this](TMenuItem* sender) { N1Click(sender); };
  N2 = new TMenuItem(PopupMenu1);
  N2->Caption = StartCaption;
  N2->ShortCut = TShortCut::Enter;
  N2->OnClick = [this](TMenuItem* sender) { N2Click(sender); };
  PopupMenu1->Add(N1);
  PopupMenu1->Add(N2);
  SetPopupMenu(PopupMenu1);
  OnPaint = [this](TControl* sender, TCanvas& canvas) { FormPaint(sender, canvas); };

  for (TLaunchAction& action : Actions) action.ControlIndex = -1;
  Panes.fill(nullptr);
  SkinControlCount = 0;
  ShowNotice = [](const std::string& text) { ShowMessageBox("discmenu", text); };
  FDiscFolder = CurrentDirectory();
  FDiscIdentity = IdentityOf(FDiscFolder);
  ApplySkin(startSkin ? startSkin->get() : ReadSkin(FDiscFolder, StartSkinFile));
}

// Everything is read and every picture decoded before the window changes, so that a bad file
// leaves what was loaded before as it was.
void TForm1::LoadSkin(const std::string& fileName) { ApplySkin(ReadSkin(FDiscFolder, fileName)); }

void TForm1::ApplySkin(TReadSkin read) {
  const TSkinFile& skin = read.Skin;
  TBitmap& picture = read.Picture;
  const std::vector<TBitmap>& glyphs = read.Glyphs;

  FWaitingPages.clear();  // their panes go now
  for (int32_t i = 0; i < SkinControlCount; ++i) {
    // The pane table keeps its numbers across loads, but never a pane that is gone.
    for (TFrameViewer*& pane : Panes) {
      if (pane == SkinControls[i]) pane = nullptr;
    }
    delete SkinControls[i];
    SkinControls[i] = nullptr;
  }
  for (TLaunchAction& action : Actions) action.ControlIndex = -1;
  SkinControlCount = 0;

  const TColor oldTransColor = PictReg->TransColor();
  const int oldWidth = ClientWidth(), oldHeight = ClientHeight();
  PictReg->SetOwnRegion(true);
  PictReg->Glyph() = std::move(picture);
  PictReg->PictureChanged();
  PictReg->SetTransColor(skin.TransColor);
  SetClientWidth(PictReg->Glyph().Width());
  SetClientHeight(PictReg->Glyph().Height());
  // The outline follows a new colour or size by itself; with neither changed it is renewed here.
  if (PictReg->TransColor() == oldTransColor && ClientWidth() == oldWidth && ClientHeight() == oldHeight) {
    FormRegion1->Evaluate();
  }
  Invalidate();

  for (size_t i = 0; i < skin.Controls.size(); ++i) {
    const TSkinControl& record = skin.Controls[i];
    switch (record.RecordKind) {
      case rkButton: CreateButton(record, glyphs[i]); break;
      case rkLabel: CreateLabel(record); break;
      case rkPane: CreatePane(record); break;
      default: break;  // unknown kinds create nothing and take no slot
    }
  }
  std::copy(skin.Actions.begin(), skin.Actions.end(), Actions.begin());
  ArrangeForKeyboardAndReaders(*this);
}

void TForm1::AddSkinControl(TControl* control) {
  control->SetVisible(true);
  control->SetEnabled(true);
  SkinControls[SkinControlCount++] = control;
  control->SetParent(this);
}

void TForm1::ExcludeFromCaption(const TControl* control) {
  CaptionRegion1->SetRegion(CaptionRegion1->Region() + CaptionExclusion(control->Left(), control->Top(),
                                                                        control->Left() + control->Width(),
                                                                        control->Top() + control->Height()));
}

void TForm1::CreateButton(const TSkinControl& record, const TBitmap& glyph) {
  auto* button = new TOptionBox97(this);
  button->Opaque = false;
  AddSkinControl(button);
  button->Caption = SkinText(record.Caption);
  button->NumGlyphs = record.NumGlyphs;
  button->Flat = record.Flat != 0;
  button->NoBorder = record.NoBorder != 0;
  button->DisplayMode = static_cast<TButtonDisplayMode>(record.DisplayMode);
  button->Font = Font;
  button->SetBounds(record.Left, record.Top, record.Width, record.Height);
  button->Glyph = glyph;
  ExcludeFromCaption(button);
  button->OnClick = [this](TControl* sender) { Button1Click(sender); };
}

void TForm1::CreateLabel(const TSkinControl& record) {
  auto* label = new TLabel(this);
  AddSkinControl(label);
  TFont font = Font;  // labels take the window's font until their record sets theirs
  label->SetFont(font);
  label->SetCaption(SkinText(record.Caption));
  label->SetColor(record.Color);
  label->SetTransparent(record.Transparent != 0);
  font.SetSize(record.Font.Size);
  font.Color = record.Font.Color;
  if (record.Font.Bold) font.Add(TFontStyle::Bold);
  font.Name = SkinText(record.Font.Name);
  label->SetFont(font);
  label->SetBounds(record.Left, record.Top, record.Width, record.Height);
}

void TForm1::CreatePane(const TSkinControl& record) {
  auto* pane = new TFrameViewer(this);
  AddSkinControl(pane);
  pane->SetBounds(record.Left, record.Top, record.Width, record.Height);
  pane->RootFolder = FDiscFolder;
  pane->OnHotSpotTargetClick = [this](TControl* sender, const std::string& target, const std::string& url,
                                      bool& handled) { FrameViewer1HotSpotTargetClick(sender, target, url, handled); };
  ExcludeFromCaption(pane);
  pane->OnLoadStep = [this] { return AnswerWhileLoading(); };
  const long number = PaneNumber(record.Caption);
  if (number >= 0 && number < SkinLimits::MaxPanes) Panes[number] = pane;
  const std::string startPage = PaneStartPage(record.Caption);
  if (startPage.empty()) return;
  if (FStartPages == TStartPages::AfterFirstPaint && !FPainted) FWaitingPages.push_back({pane, startPage});
  else LoadPage(*pane, startPage);
}

// After the window's first paint: the window, its buttons and labels are on the screen before a
// large start page is read and laid out.
void TForm1::LoadWaitingStartPages() {
  std::vector<TWaitingPage> waiting = std::move(FWaitingPages);
  FWaitingPages.clear();
  for (const TWaitingPage& page : waiting) {
    if (!Showing()) return;  // closed while an earlier page loaded
    LoadPage(*page.Pane, page.SkinPath);
  }
}

// A long page load the window started keeps the window answering: Esc, the buttons and the
// other panes work meanwhile. Once the window has been closed, the load stops.
bool TForm1::AnswerWhileLoading() {
  if (!FPainted || !FLoadingPage) return true;  // nothing on the screen yet, or not a load of ours
  TApplication::AnswerWaitingInput();
  return Showing();
}

// A page that is missing, not a regular file (a FIFO or a device would never end) or cannot be
// read is skipped, as a missing start page is: the pane keeps what it showed.
void TForm1::LoadPage(TFrameViewer& pane, const std::string& skinPath) {
  const std::string native = DiscPath(skinPath);
  if (!IsRegularFile(native)) return;
  const TBusyScope loading(FLoadingPage);
  try {
    pane.LoadFromFile(native);
  } catch (const EDiscmenuError&) {
    // unreadable, or a frame-set page the pane refuses
  }
}

void TForm1::FormPaint(TControl* sender, TCanvas& canvas) {
  const TBitmap& picture = PictReg->Glyph();
  if (!picture.Empty()) canvas.Draw(ClientWidth() - picture.Width(), ClientHeight() - picture.Height(), picture);
  if (!FPainted) {
    FPainted = true;
    if (!FWaitingPages.empty()) PostCall(*this, [this] { LoadWaitingStartPages(); });
  }
}

bool TForm1::DiscStillThere() {
  if (FDiscIdentity && IdentityOf(FDiscFolder) == FDiscIdentity) return true;
  if (!FToldDiscGone)
    ShowNotice("The disc folder " + FDiscFolder + " is no longer there (was the disc taken out?): nothing can be "
               "opened from this start menu now.");
  FToldDiscGone = true;
  return false;
}

std::string TForm1::DiscPath(const std::string& skinPath) const {
  return NativePath(SkinText(skinPath), FDiscFolder, FDiscFolder);
}

void TForm1::Open(const TLaunchTarget& target) {
  if (ShellOpen(target.File, target.WorkingFolder) == TShellOutcome::NoOpener && !FToldNoOpener) {
    FToldNoOpener = true;
    ShowNotice("Documents cannot be opened on this system: the desktop opener xdg-open could not be started.");
  }
}

void TForm1::ShellOpenActionPath(const std::string& path) { Open(ActionTarget(FDiscFolder, SkinText(path))); }

void TForm1::Button1Click(TControl* sender) {
  int32_t slot = -1;
  for (int32_t i = 0; i < SkinControlCount; ++i) {
    if (SkinControls[i] == sender) {
      slot = i;
      break;
    }
  }
  if (slot < 0) return;
  bool closeAfter = false;
  const bool discThere = DiscStillThere();
  for (const TLaunchAction& action : Actions) {
    if (action.ControlIndex != slot) continue;
    if (action.PaneIndex == -1) {
      closeAfter = true;
    } else if (!discThere) {
      continue;  // the disc's files are gone; closing still works
    } else if (action.PaneIndex == 0) {
      ShellOpenActionPath(action.PathText());
    } else if (action.PaneIndex >= 1 && action.PaneIndex < SkinLimits::MaxPanes) {
      TFrameViewer* pane = Panes[action.PaneIndex];
      // The path is taken exactly as stored: a "!" path never names a file here.
      if (pane) {
        // A start page still waiting would replace the page asked for.
        std::erase_if(FWaitingPages, [pane](const TWaitingPage& w) { return w.Pane == pane; });
        LoadPage(*pane, action.PathText());
      }
    }
  }
  if (closeAfter) Close();
}

void TForm1::N1Click(TMenuItem* sender) { Close(); }

void TForm1::N2Click(TMenuItem* sender) {
  bool closeAfter = false;
  for (const TLaunchAction& action : Actions) {
    const std::string path = action.PathText();
    if (path.empty() || path[0] != '!') continue;
    for (const TLaunchAction& other : Actions) {
      if (other.PaneIndex == -1 && other.ControlIndex == action.ControlIndex) closeAfter = true;
    }
    if (action.PaneIndex == 0) {
      if (DiscStillThere()) ShellOpenActionPath(path);
      if (closeAfter) Close();
      return;
    }
  }
}

void TForm1::FrameViewer1HotSpotTargetClick(TControl* sender, const std::string& target, const std::string& url,
                                            bool& handled) {
  handled = true;
  if (!DiscStillThere()) return;
  const auto* pane = dynamic_cast<const TFrameViewer*>(sender);
  const std::string page = pane ? pane->LinkPageFile() : std::string();
  // A link that leads out of the disc is not opened.
  if (const std::optional<TLaunchTarget> link = LinkTarget(FDiscFolder, url, page.empty() ? page : NativeFolderOf(page)))
    Open(*link);
}
