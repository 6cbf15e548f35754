/*
 * Wraps a toolkit button in each control: the constructor makes it inside the control's own
 * widget, routes its clicks to OnClick and passes it to Attach. SetTabStop and the state methods
 * reach the button through FHandles, so they must come after Attach. The static casts rely on each
 * class attaching the very button type it casts to.
 */
#include "platform/form_buttons.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

#include "platform/control_widget.h"
#include "platform/form_widget_handles.h"
#include "platform/qt_bridge.h"

namespace {

template <class Button>
Button* MakeButton(TFormWidget* owner, QWidget* parent) {
  auto* button = new Button(parent);
  // Only the user's clicks are reported (not setChecked from code).
  QObject::connect(button, &QAbstractButton::clicked, [owner](bool) {
    // OnClick is looked up at each click, so it can be set or replaced after construction.
    if (owner->OnClick) owner->OnClick(owner);
  });
  return button;
}

}  // namespace

TPushButton::TPushButton(TComponent* owner) : TFormWidget(owner) {
  auto* button = MakeButton<QPushButton>(this, Widget());
  button->setAutoDefault(false);
  Attach(new FormWidgetHandles(this, button));
  SetTabStop(true);
}

void TPushButton::SetCaption(const std::u16string& caption) {
  static_cast<QPushButton*>(FHandles->inner)->setText(ToQString(caption));
}

TCheckBox::TCheckBox(TComponent* owner) : TFormWidget(owner) {
  Attach(new FormWidgetHandles(this, MakeButton<QCheckBox>(this, Widget())));
  SetTabStop(true);
}

bool TCheckBox::Checked() const { return static_cast<QCheckBox*>(FHandles->inner)->isChecked(); }

void TCheckBox::SetChecked(bool checked) { static_cast<QCheckBox*>(FHandles->inner)->setChecked(checked); }

TRadioButton::TRadioButton(TComponent* owner) : TFormWidget(owner) {
  auto* radio = MakeButton<QRadioButton>(this, Widget());
  // Without exclusion a click on a checked button unchecks it, so OnClick can find Checked()
  // false.
  radio->setAutoExclusive(false);
  Attach(new FormWidgetHandles(this, radio));
  SetTabStop(true);
}

bool TRadioButton::Checked() const { return static_cast<QRadioButton*>(FHandles->inner)->isChecked(); }

void TRadioButton::SetChecked(bool checked) { static_cast<QRadioButton*>(FHandles->inner)->setChecked(checked); }
