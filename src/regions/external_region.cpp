#include "regions/external_region.h"

#include "platform/ascii.h"
#include "regions/form_owner.h"
#include "regions/region_errors.h"

namespace {

bool SameName(const std::string& a, const std::string& b) { return ascii::EqualsNoCase(a, b); }

// Clears the remembered old name however the announcement ends.
struct OldNameGuard {
  std::string& name;
  ~OldNameGuard() { name.clear(); }
};

}  // namespace

// The chain is the owner's component list read in order: it lists the external regions in the
// order they were added, and a removed one drops out of it by itself.

TExternalRegion::TExternalRegion(TComponent* owner, const char* className)
    : TComponent(RequireForm(owner, className)), FForm(static_cast<TForm*>(owner)) {}

TExternalRegion::~TExternalRegion() = default;

TExternalRegion* TExternalRegion::First(const TComponent* form) {
  if (!form) return nullptr;
  for (TComponent* c : form->Components()) {
    if (auto* e = dynamic_cast<TExternalRegion*>(c)) return e;
  }
  return nullptr;
}

TExternalRegion* TExternalRegion::Find(const TComponent* form, const std::string& name) {
  if (!form) return nullptr;
  for (TComponent* c : form->Components()) {
    auto* e = dynamic_cast<TExternalRegion*>(c);
    if (e && SameName(e->Name(), name)) return e;
  }
  return nullptr;
}

TExternalRegion* TExternalRegion::NextExternal() const {
  bool seen = false;
  for (TComponent* c : FForm->Components()) {
    if (c == this) {
      seen = true;
    } else if (seen) {
      if (auto* e = dynamic_cast<TExternalRegion*>(c)) return e;
    }
  }
  return nullptr;
}

bool TExternalRegion::FirstInChain() const { return First(FForm) == this; }

void TExternalRegion::SetOwnRegion(bool ownRegion) {
  FOwnRegion = ownRegion;
  // Without a cache nothing may be handed out from an earlier one.
  if (!ownRegion) FCachedRgn.reset();
}

std::optional<TRegion> TExternalRegion::GetRgn() {
  if (!FCachedRgn) {
    if (!FOwnRegion) return MakeRgn();
    FCachedRgn = MakeRgn();
  }
  return FCachedRgn;
}

void TExternalRegion::RgnChanged() {
  FCachedRgn.reset();
  FForm->Perform(WM_RGNCHANGED, 0, reinterpret_cast<intptr_t>(static_cast<TComponent*>(this)));
}

void TExternalRegion::SetName(const std::string& name) {
  FOldName = Name();
  OldNameGuard guard{FOldName};
  TComponent::SetName(name);
  FForm->Perform(WM_RGNRENAMED, 0, reinterpret_cast<intptr_t>(static_cast<TComponent*>(this)));
}
