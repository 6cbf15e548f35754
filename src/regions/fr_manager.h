#pragma once
// TFRManager: takes every region component's filter off its form and puts them back (around
// operations that re-create the window). Deactivations nest. At most one per form.
#include "platform/component.h"
#include "platform/form.h"

class TFRManager : public TComponent {
 public:
  explicit TFRManager(TComponent* owner);

  // Takes the filters off, newest first (the first of nested calls only).
  virtual void Deactivate();
  // Puts them back, oldest first, each evaluating its text again (the last of nested calls only).
  virtual void Activate();
  // Switches the window's stay-on-top style, keeping its outline and drag area.
  void StayOnTop(bool stayOnTop);
  int Depth() const { return FDepth; }

 private:
  TForm* FForm;
  int FDepth = 0;
};
