#include "platform/synthetic_input.h"

#include <QApplication>
#include <QMouseEvent>

#include "platform/control_widget.h"

void SendMouseInput(TControl& control, TMouseAction action, TMouseButton button, TShiftState shift, int x, int y) {
  const Qt::MouseButton qtButton = button == TMouseButton::Right    ? Qt::RightButton
                                   : button == TMouseButton::Middle ? Qt::MiddleButton
                                                                    : Qt::LeftButton;
  Qt::KeyboardModifiers modifiers;
  if (shift.Shift) modifiers |= Qt::ShiftModifier;
  if (shift.Ctrl) modifiers |= Qt::ControlModifier;
  if (shift.Alt) modifiers |= Qt::AltModifier;
  Qt::MouseButtons held;
  if (shift.Left) held |= Qt::LeftButton;
  if (shift.Right) held |= Qt::RightButton;
  if (shift.Middle) held |= Qt::MiddleButton;
  QEvent::Type type = QEvent::MouseMove;
  switch (action) {
    case TMouseAction::Press: type = QEvent::MouseButtonPress; held |= qtButton; break;
    case TMouseAction::Release: type = QEvent::MouseButtonRelease; held &= ~Qt::MouseButtons(qtButton); break;
    case TMouseAction::DoubleClick: type = QEvent::MouseButtonDblClick; held |= qtButton; break;
    case TMouseAction::Move: break;
  }
  const QPointF local(x, y);
  QMouseEvent event(type, local, control.Widget()->mapToGlobal(local), action == TMouseAction::Move ? Qt::NoButton : qtButton,
                    held, modifiers);
  QApplication::sendEvent(control.Widget(), &event);
}
