#pragma once
// TExternalRegion: a named component on a form that makes a region from something other than an
// expression; region texts on the form refer to it by name ("T" lines). The external regions of a
// form form a chain in the order they were added to it, and name look-ups take the first match.
// A change of what the region would be discards the cached region and tells the form's region
// components (WM_RGNCHANGED); a rename tells them too (WM_RGNRENAMED), and they rewrite their texts.
#include <optional>
#include <string>

#include "platform/component.h"
#include "platform/form.h"
#include "platform/geometry.h"
#include "platform/region.h"

class TExternalRegion : public TComponent {
 public:
  ~TExternalRegion() override;

  // True (the default): the computed region is kept and copies are handed out; false: computed
  // again on every request.
  bool OwnRegion() const { return FOwnRegion; }
  void SetOwnRegion(bool ownRegion);

  // A new region the caller owns, or none.
  std::optional<TRegion> GetRgn();
  // Width and height the region is aligned by, -1 where not fixed.
  virtual TSize RgnSize() const { return TSize{-1, -1}; }

  // Renames the component and tells the form's region components (hides TComponent::SetName;
  // call it through this type).
  void SetName(const std::string& name);
  // The previous name while a rename is being announced, else empty.
  const std::string& OldName() const { return FOldName; }

  // The chain of the owner form's external regions.
  TExternalRegion* NextExternal() const;
  bool FirstInChain() const;
  // The first external region on form whose name equals name ignoring case, or nullptr.
  static TExternalRegion* Find(const TComponent* form, const std::string& name);
  static TExternalRegion* First(const TComponent* form);

 protected:
  TExternalRegion(TComponent* owner, const char* className);
  virtual std::optional<TRegion> MakeRgn() = 0;
  // Discards the cached region and announces the change to the owner form.
  void RgnChanged();

 private:
  TForm* FForm;
  bool FOwnRegion = true;
  std::optional<TRegion> FCachedRgn;
  std::string FOldName;
};
