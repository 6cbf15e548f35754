#pragma once
// The window controls that page forms are made of (edit box, multi-line text box, push button,
// check box, radio button, list box, drop-down list) share this base: a control whose toolkit
// widget fills it, takes the keyboard focus for it, and reports focus entering and leaving.
#include <functional>
#include <string>

#include "platform/control.h"
#include "platform/font.h"

struct FormWidgetHandles;  // the toolkit's widget, private to the platform layer

class TFormWidget : public TControl {
 public:
  ~TFormWidget() override;

  void SetFont(const TFont& font);
  // The widget's face colour (radio buttons take the colour of the page behind them).
  void SetBackgroundColor(TColor color);
  void SetEnabled(bool enabled) override;
  // Whether Tab stops at the control.
  void SetTabStop(bool stop);
  // The name screen readers read for the field (its label), given to the toolkit's widget.
  void SetAccessibleName(const std::string& utf8Name) override;
  // The scroll bar width of the desktop, for sizing lists.
  static int ScrollBarWidth();
  // Tab moves from first to second (the rest of the chain follows second).
  static void SetTabOrder(TFormWidget* first, TFormWidget* second);
  // The form control Tab moves to from this one (none when no other takes Tab).
  TFormWidget* TabNext() const;

  std::function<void(TFormWidget* sender)> OnEnter;
  std::function<void(TFormWidget* sender)> OnExit;
  // A key pressed in the control that it does not use itself (virtual-key codes of messages.h);
  // true when handled.
  std::function<bool(TFormWidget* sender, int key)> OnKeyDown;

  void Resized() override;

 protected:
  explicit TFormWidget(TComponent* owner);
  // Called once by each kind's constructor with its toolkit widget (a child of Widget()).
  void Attach(FormWidgetHandles* handles);
  FormWidgetHandles* FHandles = nullptr;
};
