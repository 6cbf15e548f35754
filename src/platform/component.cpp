/*
 * Links each component to its owner on construction and unlinks it on destruction, after its own
 * components are gone.
 */
#include "platform/component.h"

#include <algorithm>

TComponent::TComponent(TComponent* owner) : FOwner(owner) {
  if (FOwner) {
    FOwner->FComponents.push_back(this);
    FOwner->Notification(this, TOperation::Insert);
  }
}

void TComponent::DestroyComponents() {
  while (!FComponents.empty()) delete FComponents.back();  // each removes itself from the list
}

TComponent::~TComponent() {
  DestroyComponents();
  if (FOwner) {
    auto& list = FOwner->FComponents;
    // Leaves the list before the owner is told, so Notification sees the list without it.
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    FOwner->Notification(this, TOperation::Remove);
  }
}
