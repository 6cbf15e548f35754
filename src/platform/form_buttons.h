#pragma once
// Buttons of page forms: the push button, the check box and the radio button. A click by the
// user (mouse or space bar) fires OnClick; setting a state from code fires nothing. Radio buttons
// are not grouped by the toolkit: their owner unchecks the others of a group.
#include <string>

#include "platform/form_widget.h"

class TPushButton : public TFormWidget {
 public:
  explicit TPushButton(TComponent* owner);
  void SetCaption(const std::u16string& caption);
};

class TCheckBox : public TFormWidget {
 public:
  explicit TCheckBox(TComponent* owner);
  bool Checked() const;
  void SetChecked(bool checked);
};

class TRadioButton : public TFormWidget {
 public:
  explicit TRadioButton(TComponent* owner);
  bool Checked() const;
  void SetChecked(bool checked);
};
