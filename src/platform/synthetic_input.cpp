/*
 * Builds Qt mouse and key events from the platform's own types and delivers them with sendEvent,
 * so the handlers have run by the time a call returns. Mouse events go straight to the control's
 * widget. Keys go to a focused widget, chosen afresh on each call; the form variant offers them to
 * shortcuts first, the modal variant does not. Both key paths share ToolkitKey for translating key
 * codes.
 */
#include "platform/synthetic_input.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include "platform/control_widget.h"
#include "platform/form.h"
#include "platform/messages.h"

// The toolkit's own way for made-up keys to reach the window's shortcuts (exported by QtGui for
// its test library).
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k, Qt::KeyboardModifiers mods,
                                               const QString& text, bool autorep, ushort count);

void SendMouseInput(TControl& control, TMouseAction action, TMouseButton button, TShiftState shift, int x, int y) {
  const Qt::MouseButton qtButton = button == TMouseButton::Right    ? Qt::RightButton
                                   : button == TMouseButton::Middle ? Qt::MiddleButton
                                                                    : Qt::LeftButton;
  Qt::KeyboardModifiers modifiers;
  if (shift.Shift) modifiers |= Qt::ShiftModifier;
  if (shift.Ctrl) modifiers |= Qt::ControlModifier;
  if (shift.Alt) modifiers |= Qt::AltModifier;
  // Qt expects the buttons down after the event: the switch below therefore adds the button on a
  // press or double click and removes it on a release, whatever shift says about it.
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
  // Qt names no button for a move, so the button argument is ignored there; buttons held during a
  // drag come from shift alone.
  QMouseEvent event(type, local, control.Widget()->mapToGlobal(local), action == TMouseAction::Move ? Qt::NoButton : qtButton,
                    held, modifiers);
  QApplication::sendEvent(control.Widget(), &event);
}

namespace {

int ToolkitKey(int virtualKey) {
  switch (virtualKey) {
    case VK_TAB: return Qt::Key_Tab;
    case VK_RETURN: return Qt::Key_Return;
    case VK_ESCAPE: return Qt::Key_Escape;
    case VK_SPACE: return Qt::Key_Space;
    case VK_PRIOR: return Qt::Key_PageUp;
    case VK_NEXT: return Qt::Key_PageDown;
    case VK_END: return Qt::Key_End;
    case VK_HOME: return Qt::Key_Home;
    case VK_LEFT: return Qt::Key_Left;
    case VK_UP: return Qt::Key_Up;
    case VK_RIGHT: return Qt::Key_Right;
    case VK_DOWN: return Qt::Key_Down;
    // These have the same codes in both sets: the letter A is 0x41 as a virtual key and as
    // Qt::Key_A.
    default: return virtualKey;  // letters and digits
  }
}

}  // namespace

void SendKeyInput(TForm& form, int virtualKey, TShiftState shift) {
  Qt::KeyboardModifiers modifiers;
  if (shift.Shift) modifiers |= Qt::ShiftModifier;
  if (shift.Ctrl) modifiers |= Qt::ControlModifier;
  if (shift.Alt) modifiers |= Qt::AltModifier;
  int key = ToolkitKey(virtualKey);
  // Qt reports Shift+Tab as a key of its own, and backward focus movement looks for that one.
  if (key == Qt::Key_Tab && shift.Shift) key = Qt::Key_Backtab;
  const QString text = key == Qt::Key_Return ? QStringLiteral("\r") : key == Qt::Key_Space ? QStringLiteral(" ") : QString();
  QWidget* target = QApplication::focusWidget();
  // The focus may be in another window of the program, whose widgets must not receive this form's
  // key.
  if (!target || target->window() != form.Widget()) target = form.Widget();
  // When a shortcut takes the key, neither press nor release is sent.
  if (qt_sendShortcutOverrideEvent(target, 0, key, modifiers, text, false, 1)) return;  // a shortcut took it
  QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
  // Handling the press may have moved the focus, so it is asked for again: the release goes to the
  // widget focused now, as with a real keyboard.
  QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : target, &release);
}

bool SendKeyToModalWindow(int virtualKey) {
  QWidget* window = QApplication::activeModalWidget();
  if (!window) return false;
  const int key = ToolkitKey(virtualKey);
  const QString text = key == Qt::Key_Return ? QStringLiteral("\r") : QString();
  // This is the window's own record of its focus child, which does not depend on the window being
  // active.
  QWidget* target = window->focusWidget() ? window->focusWidget() : window;
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(target, &release);
  return true;
}
