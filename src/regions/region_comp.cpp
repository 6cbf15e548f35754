/*
 * Evaluates a component's region text and keeps a message filter in front of its form's handler.
 * SetRegion stores the text, CreateRegion evaluates it against the form's present geometry and
 * external regions, and RegionCreated lets the descendant apply the result. Changes and renames of
 * external regions arrive through the same filter and lead back to SetRegion. Each filter
 * remembers the handler it replaced, so a message runs from the filter installed last towards the
 * form's own handler.
 */
#include "regions/region_comp.h"

#include "platform/application.h"
#include "platform/ascii.h"
#include "regions/external_region.h"
#include "regions/form_owner.h"

// The filter sits in the form's WindowProc as a stub sharing HookState with the component. When a
// filter comes off while a later one still holds it as its previous handler (taken off out of
// turn), the stub stays in that chain as a plain pass-through instead of leaving it dangling.

struct TRegionComp::HookState {
  TRegionComp* Comp;
  TWndMethod Previous;
};

struct TRegionComp::HookStub {
  std::shared_ptr<HookState> State;
  void operator()(TMessage& message) const {
    if (State->Comp) State->Comp->HookWndProc(message);
    else if (State->Previous) State->Previous(message);
  }
};

namespace {

TExternalRegion* ExternalFrom(const TMessage& message) {
  return dynamic_cast<TExternalRegion*>(reinterpret_cast<TComponent*>(message.LParam));
}

}  // namespace

std::function<void(const std::string& message)> TRegionComp::ShowNotice = [](const std::string& message) {
  ShowMessageBox("discmenu", message);
};

TRegionGeometry FormGeometry(const TForm& form) {
  TRegionGeometry g;
  g.W = form.Width();
  g.H = form.Height();
  g.X = 0;
  g.C = 0;
  g.R = g.X + form.ClientWidth();
  g.B = g.C + form.ClientHeight();
  g.Y = g.C - TForm::CaptionHeight;
  return g;
}

TRegionComp::TRegionComp(TComponent* owner, const char* className)
    : TComponent(owner), FForm(RequireForm(owner, className)) {
  HookOwner();
}

TRegionComp::~TRegionComp() { Shutdown(); }

void TRegionComp::Shutdown() {
  // The base destructor calls this again after a descendant's destructor has, and the second call
  // must do nothing.
  if (FShutDown) return;
  FShutDown = true;
  UnhookOwner();
  DoDestroy();
}

void TRegionComp::SetRegion(const std::string& text) {
  FRegionText = text;
  if (CreateRegion()) RegionCreated();
}

bool TRegionComp::CreateRegion() {
  // Dropped first, so a text that fails to evaluate leaves no region rather than the previous one.
  FRgn.reset();
  // An empty text still returns true, so RegionCreated runs and the descendant learns that the
  // region is gone.
  if (FRegionText.empty()) return true;
  TRegionEnvironment environment;
  environment.Geometry = Geometry();
  environment.Lookup = [this](const std::string& upperName) {
    TExternalLookupResult result;
    if (TExternalRegion* external = TExternalRegion::Find(FForm, upperName)) {
      result.Found = true;
      result.Region = external->GetRgn();
      const TSize fixed = external->RgnSize();
      result.FixedWidth = fixed.cx;
      result.FixedHeight = fixed.cy;
    }
    return result;
  };
  environment.Report = [](const std::string& message) {
    if (ShowNotice) ShowNotice(message);
  };
  FRgn = EvaluateRegionText(FRegionText, environment);
  return true;
}

TRegionGeometry TRegionComp::Geometry() const { return FormGeometry(*FForm); }

TExternalRegion* TRegionComp::FirstExternal() const { return TExternalRegion::First(FForm); }

bool TRegionComp::Hooked() const { return FHook != nullptr; }

void TRegionComp::HookOwner() {
  // A second hook would send each message through this component twice and lose track of the first
  // state.
  if (FHook) return;
  FHook = std::make_shared<HookState>(HookState{this, FForm->WindowProc});
  FForm->WindowProc = HookStub{FHook};
}

void TRegionComp::UnhookOwner() {
  if (!FHook) return;
  const HookStub* current = FForm->WindowProc.target<HookStub>();
  if (current && current->State == FHook) FForm->WindowProc = FHook->Previous;
  // A stub still held in the chain shares this state, so clearing Comp is what stops it from
  // calling a component that may soon be destroyed.
  FHook->Comp = nullptr;
  FHook.reset();
}

void TRegionComp::CallDefault(TMessage& message) {
  if (FHook && FHook->Previous) FHook->Previous(message);
}

void TRegionComp::Activate() {
  HookOwner();
  // Evaluated again because sizes, pictures or names may have changed while the filter was off.
  SetRegion(FRegionText);
}

void TRegionComp::Deactivate() { UnhookOwner(); }

void TRegionComp::HookWndProc(TMessage& message) {
  if (message.Msg == WM_RGNCHANGED) {
    const TExternalRegion* external = ExternalFrom(message);
    // A plain substring test decides whether the text may use the region; a chance match, such as
    // name R1 in a text that uses R10, merely evaluates once more.
    if (external && !external->Name().empty() &&
        ascii::ToUpper(FRegionText).find(ascii::ToUpper(external->Name())) != std::string::npos) {
      SetRegion(FRegionText);
    }
  } else if (message.Msg == WM_RGNRENAMED) {
    const TExternalRegion* external = ExternalFrom(message);
    if (external && !external->OldName().empty()) {
      const std::string oldName = ascii::ToUpper(external->OldName());
      const std::string& newName = external->Name();
      std::string text = FRegionText;
      size_t at = 0;
      // Scanning goes on after each inserted name, so a new name that contains the old one is
      // not replaced again.
      while ((at = ascii::ToUpper(text).find(oldName, at)) != std::string::npos) {
        // Offsets found in the upper-case copy index the original text, so upper-casing must keep
        // its length.
        text.replace(at, oldName.size(), newName);
        at += newName.size();
      }
      SetRegion(text);
    }
  }
  // Passed on after handling, so that the other region components on the form hear of the change
  // too.
  CallDefault(message);
}
