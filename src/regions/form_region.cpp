/*
 * Gives the window the outline of its evaluated region and, with ClientDrag, lets the client area
 * drag it. A size change evaluates the text again, which ends in RegionCreated handing the new
 * region to the form.
 */
#include "regions/form_region.h"

TFormRegion::TFormRegion(TComponent* owner)
    : TRegionComp(CheckSingleOnForm<TFormRegion>(owner, "TFormRegion"), "TFormRegion") {}

TFormRegion::~TFormRegion() { Shutdown(); }

void TFormRegion::HookWndProc(TMessage& message) {
  switch (message.Msg) {
    case WM_SIZE: {
      std::string text = FRegionText;
      if (OnSizeChanged) OnSizeChanged(this, text);
      SetRegion(text);
      TRegionComp::HookWndProc(message);
      break;
    }
    case WM_NCHITTEST:
      CallDefault(message);
      // Only HTCLIENT is replaced, so points with another meaning keep it.
      if (ClientDrag && message.Result == HTCLIENT) message.Result = HTCAPTION;
      break;
    case WM_PAINT:
      CallDefault(message);
      break;
    default:
      TRegionComp::HookWndProc(message);
      break;
  }
}

void TFormRegion::RegionCreated() {
  // Without a region (empty text) the window keeps the outline it has.
  if (FRgn) OwnerForm()->SetWindowRegion(*FRgn);
}
