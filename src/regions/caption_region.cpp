/*
 * Gives a form a drag area and a title-bar fill by filtering the messages of its window. Hit tests
 * that land in the evaluated region become HTCAPTION, and a paint message fills the region before
 * the earlier handlers draw. A size change evaluates the text again, because the geometry
 * variables it may use have moved. Hit test and painting both read FRgn, so without a region they
 * are left to the earlier handlers.
 */
#include "regions/caption_region.h"

TCaptionRegion::TCaptionRegion(TComponent* owner)
    : TRegionComp(CheckSingleOnForm<TCaptionRegion>(owner, "TCaptionRegion"), "TCaptionRegion") {}

// Shutdown has to run here, while the members of this class still exist, so that no message
// reaches HookWndProc during their destruction.
TCaptionRegion::~TCaptionRegion() { Shutdown(); }

void TCaptionRegion::SetActiveColor(TColor color) {
  if (color == FActiveColor) return;
  FActiveColor = color;
  OwnerForm()->Invalidate();
}

void TCaptionRegion::SetInactiveColor(TColor color) {
  if (color == FInactiveColor) return;
  FInactiveColor = color;
  OwnerForm()->Invalidate();
}

TColor TCaptionRegion::CurrentColor() const { return OwnerForm()->Active() ? FActiveColor : FInactiveColor; }

bool TCaptionRegion::IsCaptionPoint(int x, int y) const { return FRgn && FRgn->Contains(x, y); }

void TCaptionRegion::RegionCreated() { OwnerForm()->Invalidate(); }

void TCaptionRegion::HookWndProc(TMessage& message) {
  switch (message.Msg) {
    case WM_NCHITTEST:
      CallDefault(message);
      // The form's hit test point is in client coordinates, which are window coordinates here.
      if (message.Result != HTCAPTION && IsCaptionPoint(LowWord(message.LParam), HighWord(message.LParam))) {
        message.Result = HTCAPTION;
      }
      break;
    case WM_SIZE: {
      // The handler gets a copy it may change; whatever comes back is stored and evaluated before
      // the earlier handlers see the new size.
      std::string text = FRegionText;
      if (OnSizeChanged) OnSizeChanged(this, text);
      SetRegion(text);
      CallDefault(message);
      break;
    }
    case WM_PAINT: {
      const TColor color = CurrentColor();
      if (FRgn && color != clNone && message.Canvas) {
        TCanvas& canvas = *message.Canvas;
        // Saved and put back because the earlier handlers paint on the same canvas afterwards.
        const TBrush saved = canvas.Brush;
        canvas.Brush.Color = color;
        canvas.Brush.Style = TBrushStyle::Solid;
        for (const TRect& r : FRgn->Rects()) canvas.FillRect(r);
        canvas.Brush = saved;
      }
      CallDefault(message);
      break;
    }
    case WM_ACTIVATE: {
      CallDefault(message);
      const TColor color = message.WParam != WA_INACTIVE ? FActiveColor : FInactiveColor;
      if (FRgn && color != clNone) OwnerForm()->Invalidate();
      break;
    }
    case WM_NCRBUTTONDOWN: {
      // LParam: the screen point; the window has no frame, so window = client coordinates.
      const int x = LowWord(message.LParam), y = HighWord(message.LParam);
      TForm* form = OwnerForm();
      // The menu takes screen coordinates, the region window ones: a press at 510, 220 on a form
      // at 500, 200 tests point 10, 20.
      if (PopupMenu && IsCaptionPoint(x - form->Left(), y - form->Top())) {
        PopupMenu->Popup(x, y);
        message.Result = 0;
      } else {
        CallDefault(message);
      }
      break;
    }
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      if (PopupMenu) {
        const TShortCut key = message.WParam == 13 ? TShortCut::Enter
                              : message.WParam == 27 ? TShortCut::Escape
                                                     : TShortCut::None;
        message.Result = 0;
        if (key != TShortCut::None) {
          // The first item with the shortcut is clicked and ends the search, so a duplicate
          // further down is not reached.
          for (TMenuItem* item : PopupMenu->Items()) {
            if (item->ShortCut == key) {
              item->Click();
              message.Result = 1;
              break;
            }
          }
        }
      } else {
        CallDefault(message);
      }
      break;
    default:
      TRegionComp::HookWndProc(message);
      break;
  }
}
