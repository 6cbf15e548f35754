/*
 * Joins a control to the toolkit widget that fills it. Attach stores the handles, makes the inner
 * widget the focus proxy and sizes it; from then on setters act on the inner widget, while the
 * event filter turns its focus and key events into OnEnter, OnExit and OnKeyDown. Apart from
 * Resized and the destructor, the methods that use FHandles expect Attach to have run.
 */
#include "platform/form_widget.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QStyle>

#include "platform/control_widget.h"
#include "platform/form_widget_handles.h"
#include "platform/messages.h"
#include "platform/qt_bridge.h"

namespace {

int ArrowKey(int qtKey) {
  switch (qtKey) {
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_End: return VK_END;
    default: return 0;
  }
}

// Delivers what the toolkit queued for the control's own widgets. Pages make thousands of
// controls in one go; left queued, every later queue operation walks all their events.
void DeliverQueued(QWidget* outer, QWidget* inner) {
  // Type 0 selects events of every kind, so their handlers run inside this call rather than later
  // from the event loop.
  QCoreApplication::sendPostedEvents(inner, 0);
  QCoreApplication::sendPostedEvents(outer, 0);
}

}  // namespace

FormWidgetHandles::FormWidgetHandles(TFormWidget* control, QWidget* widget) : owner(control), inner(widget) {
  inner->installEventFilter(this);
}

bool FormWidgetHandles::eventFilter(QObject* watched, QEvent* event) {
  if (watched != inner || owner == nullptr) return false;
  switch (event->type()) {
    case QEvent::FocusIn:
      if (owner->OnEnter) owner->OnEnter(owner);
      break;
    case QEvent::FocusOut:
      if (owner->OnExit) owner->OnExit(owner);
      break;
    case QEvent::KeyPress: {
      // Only check boxes and radio buttons offer their keys: text and lists use the arrows.
      const int key = ArrowKey(static_cast<QKeyEvent*>(event)->key());
      // Returning true keeps the key from the widget. Keys that ArrowKey maps to 0, and keys the
      // handler declines, go on to the widget as usual.
      if (key && owner->OnKeyDown && owner->OnKeyDown(owner, key)) return true;
      break;
    }
    default:
      break;
  }
  return false;
}

TFormWidget::TFormWidget(TComponent* owner) : TControl(owner) {}

TFormWidget::~TFormWidget() {
  // With a null owner the filter ignores events, so none reaches a control being destroyed. The
  // inner widget is not deleted here; it is a child of Widget().
  if (FHandles) FHandles->owner = nullptr;
  delete FHandles;
}

void TFormWidget::Attach(FormWidgetHandles* handles) {
  FHandles = handles;
  // Focus given to the outer widget lands on the inner one. The form's Tab order skips widgets
  // that have a proxy, so the pair makes one stop.
  Widget()->setFocusProxy(handles->inner);
  handles->inner->setGeometry(0, 0, Width(), Height());
  handles->inner->show();
  DeliverQueued(Widget(), handles->inner);
}

void TFormWidget::Resized() {
  // A resize before Attach has nothing to size; Attach applies the current size itself.
  if (!FHandles) return;
  FHandles->inner->setGeometry(0, 0, Width(), Height());
  DeliverQueued(Widget(), FHandles->inner);
}

void TFormWidget::SetFont(const TFont& font) {
  FHandles->inner->setFont(ToQFont(font));
  // Starts from the current palette so that a background set earlier survives. Widget kinds draw
  // their text from different roles, push buttons from ButtonText for example, so three roles get
  // the colour.
  QPalette palette = FHandles->inner->palette();
  palette.setColor(QPalette::Text, ToQColor(font.Color));
  palette.setColor(QPalette::WindowText, ToQColor(font.Color));
  palette.setColor(QPalette::ButtonText, ToQColor(font.Color));
  FHandles->inner->setPalette(palette);
  DeliverQueued(Widget(), FHandles->inner);
}

void TFormWidget::SetBackgroundColor(TColor color) {
  QPalette palette = FHandles->inner->palette();
  palette.setColor(QPalette::Window, ToQColor(color));
  palette.setColor(QPalette::Button, ToQColor(color));
  FHandles->inner->setPalette(palette);
  FHandles->inner->setAutoFillBackground(true);
}

void TFormWidget::SetEnabled(bool enabled) {
  TControl::SetEnabled(enabled);
  FHandles->inner->setEnabled(enabled);
}

void TFormWidget::SetTabStop(bool stop) {
  // ClickFocus still lets the mouse focus a control that Tab passes over.
  FHandles->inner->setFocusPolicy(stop ? Qt::StrongFocus : Qt::ClickFocus);
}

void TFormWidget::SetAccessibleName(const std::string& utf8Name) {
  TControl::SetAccessibleName(utf8Name);
  FHandles->inner->setAccessibleName(QString::fromUtf8(utf8Name.data(), static_cast<qsizetype>(utf8Name.size())));
}

int TFormWidget::ScrollBarWidth() { return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent); }

void TFormWidget::SetTabOrder(TFormWidget* first, TFormWidget* second) {
  QWidget::setTabOrder(first->FHandles->inner, second->FHandles->inner);
}

TFormWidget* TFormWidget::TabNext() const {
  // The focus chain is a ring, so the walk ends when it comes back to this widget. A widget counts
  // only if its direct parent holds a TFormWidget; other Tab stops are passed over.
  for (QWidget* w = FHandles->inner->nextInFocusChain(); w && w != FHandles->inner; w = w->nextInFocusChain()) {
    if (!(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled()) continue;
    auto* holder = dynamic_cast<ControlWidget*>(w->parentWidget());
    if (auto* control = holder ? dynamic_cast<TFormWidget*>(holder->control) : nullptr) return control;
  }
  return nullptr;
}
