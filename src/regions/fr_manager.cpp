/*
 * Takes the region components' filters off a form and puts them back, counting nested calls in
 * FDepth so that only the outermost pair acts.
 */
#include "regions/fr_manager.h"

#include "regions/region_comp.h"

namespace {

TComponent* CheckOwner(TComponent* owner) {
  if (!dynamic_cast<TForm*>(owner)) {
    throw EOwnerMustBeForm("The owner of TFRManager component must be the TForm descendant");
  }
  return CheckSingleOnForm<TFRManager>(owner, "TFRManager");
}

}  // namespace

TFRManager::TFRManager(TComponent* owner) : TComponent(CheckOwner(owner)), FForm(static_cast<TForm*>(owner)) {}

void TFRManager::Deactivate() {
  if (FDepth++ != 0) return;
  // Walked backwards, so that a filter is normally the form's current handler when it comes off.
  const std::vector<TComponent*> components = FForm->Components();
  for (auto it = components.rbegin(); it != components.rend(); ++it) {
    if (auto* region = dynamic_cast<TRegionComp*>(*it)) region->Deactivate();
  }
}

void TFRManager::Activate() {
  // An Activate without its Deactivate is ignored, which keeps the count from going negative.
  if (FDepth <= 0) return;
  if (--FDepth != 0) return;
  const std::vector<TComponent*> components = FForm->Components();
  for (TComponent* c : components) {
    if (auto* region = dynamic_cast<TRegionComp*>(c)) region->Activate();
  }
}

void TFRManager::StayOnTop(bool stayOnTop) {
  Deactivate();
  try {
    FForm->SetStayOnTop(stayOnTop);
  } catch (...) {
    // A failed switch must still restore the filters.
    Activate();
    throw;
  }
  Activate();
}
