#pragma once
// Private to the platform layer: the toolkit widget of a form control and the filter that turns
// its focus and key events into the control's events.
#include <QObject>
#include <QWidget>

class TFormWidget;

struct FormWidgetHandles : QObject {
  FormWidgetHandles(TFormWidget* owner, QWidget* inner);
  bool eventFilter(QObject* watched, QEvent* event) override;
  TFormWidget* owner;
  QWidget* inner;
};
