#pragma once
// TRegionComp: a component holding a region expression (Region) and the region it evaluates to.
// It puts a message filter in front of its owner form at construction and takes it off at
// destruction; filters on one form must come off in the reverse order (the form destroys its
// components newest first). Descendants decide what the region does to the window.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/component.h"
#include "platform/form.h"
#include "platform/region.h"
#include "regions/region_errors.h"
#include "regions/region_expression.h"

class TExternalRegion;

class TRegionComp : public TComponent {
 public:
  ~TRegionComp() override;

  const std::string& Region() const { return FRegionText; }
  // Stores the text and evaluates it at once (ECannotTranslate on a language error, leaving no region).
  void SetRegion(const std::string& text);
  // The evaluated region, or nullptr.
  const TRegion* Rgn() const { return FRgn ? &*FRgn : nullptr; }
  TForm* OwnerForm() const { return FForm; }

  // Takes the filter off the window / puts it back and evaluates the current text again.
  virtual void Activate();
  virtual void Deactivate();
  bool Hooked() const;

  // The first external region on the owner form (where name look-ups start), or nullptr.
  TExternalRegion* FirstExternal() const;

  // Shows the "External region NAME not found" notice; a message box unless replaced (tests, tools).
  static std::function<void(const std::string& message)> ShowNotice;

 protected:
  // className goes into the owner error: "The owner of <className> component must be the TForm descendant".
  TRegionComp(TComponent* owner, const char* className);

  // Evaluates FRegionText into FRgn; true when RegionCreated should follow.
  virtual bool CreateRegion();
  virtual void RegionCreated() = 0;
  virtual void DoDestroy() {}
  // The filter: every message of the owner window reaches it first.
  virtual void HookWndProc(TMessage& message);
  // Passes the message to the handler that was in place before this filter.
  void CallDefault(TMessage& message);
  void HookOwner();
  void UnhookOwner();
  TRegionGeometry Geometry() const;
  // For descendants' destructors: off the window before their own parts go.
  void Shutdown();

  std::string FRegionText;
  std::optional<TRegion> FRgn;

 private:
  struct HookState;
  struct HookStub;
  TForm* FForm;
  std::shared_ptr<HookState> FHook;
  bool FShutDown = false;
};

// For descendants that allow one instance per form: raises EDuplicateComponent with
// "Only one <className> component on a form is allowed" when owner already owns a T.
template <typename T>
TComponent* CheckSingleOnForm(TComponent* owner, const char* className) {
  if (owner) {
    for (TComponent* c : owner->Components()) {
      if (dynamic_cast<T*>(c)) {
        throw EDuplicateComponent(std::string("Only one ") + className + " component on a form is allowed");
      }
    }
  }
  return owner;
}

// The geometry variables of a form at this moment (the form has no frame: window = client area).
TRegionGeometry FormGeometry(const TForm& form);
