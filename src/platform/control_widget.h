#pragma once
// Private to the platform layer: the widget under every control, forwarding the toolkit's
// events to the control's virtual methods.
#include <QWidget>

#include "platform/control.h"

// Makes screen readers see controls through what they say of themselves (accessibility.cpp);
// done once, before the first control's widget is asked about.
void InstallControlAccessibility();

struct ControlWidget : QWidget {
  explicit ControlWidget(TControl* control, QWidget* parent = nullptr);
  TControl* control;
  TShiftState inputShiftState;  // of the input event being handled (TControl::InputShiftState)

 protected:
  bool event(QEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void enterEvent(QEnterEvent* e) override;
  void leaveEvent(QEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
};
