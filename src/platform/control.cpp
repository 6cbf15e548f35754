#include "platform/control.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QPolygon>
#include <QPointer>
#include <QScreen>
#include <QWindow>
#include <algorithm>

#include "platform/control_widget.h"
#include "platform/form.h"
#include "platform/messages.h"
#include "platform/qt_bridge.h"

namespace {

TMouseButton ToMouseButton(Qt::MouseButton b) {
  switch (b) {
    case Qt::RightButton: return TMouseButton::Right;
    case Qt::MiddleButton: return TMouseButton::Middle;
    default: return TMouseButton::Left;
  }
}

int ToVirtualKey(int qtKey) {
  if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)) return qtKey;
  switch (qtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt: return VK_MENU;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    default: return VK_OTHER;
  }
}

TShiftState ToShiftState(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
  TShiftState state;
  state.Shift = modifiers.testFlag(Qt::ShiftModifier);
  state.Ctrl = modifiers.testFlag(Qt::ControlModifier);
  state.Alt = modifiers.testFlag(Qt::AltModifier);
  state.Left = buttons.testFlag(Qt::LeftButton);
  state.Right = buttons.testFlag(Qt::RightButton);
  state.Middle = buttons.testFlag(Qt::MiddleButton);
  return state;
}

// Holds the keys and buttons of the input event a control's widget is handling for as long as it
// handles it; events nest (a handler may send another), so the earlier state comes back after,
// unless the handler destroyed the control and its widget.
class TInputEventScope {
 public:
  TInputEventScope(ControlWidget* widget, const QInputEvent& e) : FWidget(widget), FSaved(widget->inputShiftState) {
    const auto* mouse = dynamic_cast<const QMouseEvent*>(&e);
    widget->inputShiftState = ToShiftState(e.modifiers(), mouse ? mouse->buttons() : Qt::NoButton);
  }
  ~TInputEventScope() {
    if (FWidget) FWidget->inputShiftState = FSaved;
  }
  TInputEventScope(const TInputEventScope&) = delete;
  TInputEventScope& operator=(const TInputEventScope&) = delete;

 private:
  QPointer<ControlWidget> FWidget;
  TShiftState FSaved;
};

// Tells each control that the focus came into it or left it with its children (the frame of a
// pane shows while a link or field inside has the focus).
void WatchFocusWithin() {
  static bool watching = false;
  if (watching || !qApp) return;
  watching = true;
  QObject::connect(qApp, &QApplication::focusChanged, [](QWidget* old, QWidget* now) {
    const auto tell = [](QWidget* from, const QWidget* other, bool within) {
      for (QWidget* w = from; w; w = w->parentWidget()) {
        if (other && (w == other || w->isAncestorOf(other))) break;  // holds both: no change from here up
        if (auto* holder = dynamic_cast<ControlWidget*>(w); holder && holder->control)
          holder->control->FocusWithinChanged(within);
      }
    };
    tell(old, now, false);
    tell(now, old, true);
  });
}

}  // namespace

ControlWidget::ControlWidget(TControl* owner, QWidget* parent) : QWidget(parent), control(owner) {
  InstallControlAccessibility();
  setMouseTracking(true);
  WatchFocusWithin();
}

bool ControlWidget::event(QEvent* e) {
  if (control && e->type() == QEvent::ShortcutOverride) {
    // The window's shortcuts (Enter, Esc) wait while the focused control takes the key itself.
    auto* key = static_cast<QKeyEvent*>(e);
    if (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier) {
      if (control->WantsKey(ToVirtualKey(key->key()))) {
        e->accept();
        return true;
      }
    }
  }
  if (control && (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut)) {
    control->FocusChanged(e->type() == QEvent::FocusIn);
  }
  if (control && e->type() == QEvent::MouseButtonPress && control->Kind() == TControlKind::Graphic) {
    // A press on a graphic control belongs to the form's surface: the form's hit test decides.
    auto* me = static_cast<QMouseEvent*>(e);
    if (TForm* form = control->ParentForm()) {
      const QPoint p = form->Widget()->mapFromGlobal(me->globalPosition().toPoint());
      if (form->PressOnSurface(me->button() == Qt::LeftButton, p.x(), p.y())) return true;
    }
  }
  return QWidget::event(e);
}

void ControlWidget::paintEvent(QPaintEvent* e) {
  if (!control) return;
  QPainter painter(this);
  CanvasPainter bridge{&painter, e->rect()};
  TCanvas canvas(&bridge);
  control->Paint(canvas);
}

void ControlWidget::mousePressEvent(QMouseEvent* e) {
  const TInputEventScope scope(this, *e);
  if (control) control->MouseDown(ToMouseButton(e->button()), e->position().toPoint().x(), e->position().toPoint().y());
}

void ControlWidget::mouseReleaseEvent(QMouseEvent* e) {
  const TInputEventScope scope(this, *e);
  if (control) control->MouseUp(ToMouseButton(e->button()), e->position().toPoint().x(), e->position().toPoint().y());
}

void ControlWidget::mouseMoveEvent(QMouseEvent* e) {
  const TInputEventScope scope(this, *e);
  if (control) control->MouseMove(e->position().toPoint().x(), e->position().toPoint().y());
}

void ControlWidget::mouseDoubleClickEvent(QMouseEvent* e) {
  const TInputEventScope scope(this, *e);
  if (control)
    control->MouseDoubleClick(ToMouseButton(e->button()), e->position().toPoint().x(), e->position().toPoint().y());
}

void ControlWidget::enterEvent(QEnterEvent*) {
  if (control) control->MouseEnter();
}

void ControlWidget::leaveEvent(QEvent*) {
  if (control) control->MouseLeave();
}

void ControlWidget::wheelEvent(QWheelEvent* e) {
  const QPoint p = e->position().toPoint();
  const TInputEventScope scope(this, *e);
  bool handled = false;
  // Touchpads report the distance in pixels as well; a wheel only in notches.
  if (control && !e->pixelDelta().isNull()) handled = control->MouseWheelPixels(e->pixelDelta().y(), p.x(), p.y());
  if (control && !handled && e->angleDelta().y() != 0) handled = control->MouseWheel(e->angleDelta().y(), p.x(), p.y());
  if (handled) e->accept();
  else e->ignore();
}

void ControlWidget::keyPressEvent(QKeyEvent* e) {
  const TInputEventScope scope(this, *e);
  if (control && e->matches(QKeySequence::Copy) && control->KeyCommand(TKeyCommand::Copy)) return e->accept();
  if (control && e->matches(QKeySequence::SelectAll) && control->KeyCommand(TKeyCommand::SelectAll)) return e->accept();
  if (control && control->KeyDown(ToVirtualKey(e->key()))) e->accept();
  else e->ignore();
}

TControl::TControl(TComponent* owner, TControlKind kind)
    : TComponent(owner), FWidget(new ControlWidget(this)), FKind(kind) {
  FWidget->hide();
}

TControl::TControl(TComponent* owner, ControlWidget* widget)
    : TComponent(owner), FWidget(widget), FKind(TControlKind::Windowed) {}

TControl::~TControl() {
  DestroyComponents();
  // Only the list is left here: deleting the widget unlinks it from its parent, whereas taking
  // it off first walks the window's whole focus chain, for each of a page's many controls.
  if (FParent) {
    auto& siblings = FParent->FControls;
    if (auto it = std::find(siblings.rbegin(), siblings.rend(), this); it != siblings.rend())
      siblings.erase(std::next(it).base());
    FParent = nullptr;
  }
  while (!FControls.empty()) FControls.back()->SetParent(nullptr);
  FWidget->control = nullptr;
  delete FWidget;
}

void TControl::SetParent(TControl* parent) {
  if (parent == FParent) return;
  if (FParent) {
    auto& siblings = FParent->FControls;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  FParent = parent;
  FWidget->setParent(parent ? parent->FWidget : nullptr);
  if (parent) {
    parent->FControls.push_back(this);
    // Graphic controls are painted on their parent's surface, so they lie beneath every windowed
    // sibling whenever they were added: the stacking is graphic controls, then windowed ones,
    // each in the order they were added.
    if (FKind == TControlKind::Graphic) {
      for (TControl* sibling : parent->FControls) {
        if (sibling->FKind == TControlKind::Windowed) {
          FWidget->stackUnder(sibling->FWidget);
          break;
        }
      }
    }
    FWidget->setGeometry(ToQRect(FBounds));
    FWidget->setVisible(FVisible);
  }
}

void TControl::SetBounds(int left, int top, int width, int height) {
  const TRect old = FBounds;
  FBounds = Bounds(left, top, width < 0 ? 0 : width, height < 0 ? 0 : height);
  if (FParent) FWidget->setGeometry(ToQRect(FBounds));
  else FWidget->resize(FBounds.Width(), FBounds.Height());
  // Told at once, not when the window system gets round to it: shapes follow sizes synchronously.
  if (old.Width() != FBounds.Width() || old.Height() != FBounds.Height()) Resized();
}

void TControl::SetVisible(bool visible) {
  FVisible = visible;
  if (FParent) FWidget->setVisible(visible);
}

void TControl::SetEnabled(bool enabled) {
  FEnabled = enabled;
  FWidget->setEnabled(enabled);
  Invalidate();
}

namespace {

enum class TArrowDirection { Up, Down };

// A black arrow with a white edge, its hot spot in the middle: the middle-button scroll shapes
// that the toolkit's cursor set lacks.
QCursor ScrollArrowCursor(TArrowDirection direction) {
  QPixmap pixmap(16, 24);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(Qt::white);
  painter.setBrush(Qt::black);
  QPolygon arrow({QPoint(8, 1), QPoint(15, 9), QPoint(10, 9), QPoint(10, 22), QPoint(5, 22), QPoint(5, 9), QPoint(0, 9)});
  if (direction == TArrowDirection::Down) {
    for (QPoint& p : arrow) p.setY(23 - p.y());
  }
  painter.drawPolygon(arrow);
  painter.end();
  return QCursor(pixmap, 8, 12);
}

}  // namespace

TShiftState TControl::InputShiftState() const { return FWidget->inputShiftState; }

void TControl::SetCursor(TCursor cursor) {
  FCursor = cursor;
  switch (cursor) {
    case TCursor::HandPoint: FWidget->setCursor(Qt::PointingHandCursor); break;
    case TCursor::SplitRows: FWidget->setCursor(Qt::SplitVCursor); break;
    case TCursor::SplitColumns: FWidget->setCursor(Qt::SplitHCursor); break;
    case TCursor::IBeam: FWidget->setCursor(Qt::IBeamCursor); break;
    case TCursor::ScrollUpDown: FWidget->setCursor(Qt::SizeVerCursor); break;
    case TCursor::ScrollUp: FWidget->setCursor(ScrollArrowCursor(TArrowDirection::Up)); break;
    case TCursor::ScrollDown: FWidget->setCursor(ScrollArrowCursor(TArrowDirection::Down)); break;
    default: FWidget->setCursor(Qt::ArrowCursor); break;
  }
}

void TControl::SetHint(const std::string& utf8Text) {
  const QString hint = QString::fromUtf8(utf8Text.data(), static_cast<qsizetype>(utf8Text.size()));
  if (FWidget->toolTip() != hint) FWidget->setToolTip(hint);
}

std::string TControl::Hint() const { return FWidget->toolTip().toStdString(); }

void TControl::SetFocusTaking(TFocusTaking taking) {
  switch (taking) {
    case TFocusTaking::Click: FWidget->setFocusPolicy(Qt::ClickFocus); break;
    case TFocusTaking::Tab: FWidget->setFocusPolicy(Qt::TabFocus); break;
    case TFocusTaking::ClickAndTab: FWidget->setFocusPolicy(Qt::StrongFocus); break;
    default: FWidget->setFocusPolicy(Qt::NoFocus); break;
  }
}

void TControl::SetFocus() { FWidget->setFocus(Qt::OtherFocusReason); }

bool TControl::Focused() const { return FWidget->hasFocus(); }

bool TControl::FocusWithin() const {
  const QWidget* focus = QApplication::focusWidget();
  return focus && (focus == FWidget || FWidget->isAncestorOf(focus));
}

void TControl::Invalidate() { FWidget->update(); }

void TControl::InvalidateRect(const TRect& rect) {
  if (!rect.IsEmpty()) FWidget->update(rect.Left, rect.Top, rect.Width(), rect.Height());
}

void TControl::ScrollRect(int dx, int dy, const TRect& rect) {
  if (!rect.IsEmpty()) FWidget->scroll(dx, dy, QRect(rect.Left, rect.Top, rect.Width(), rect.Height()));
}

void TControl::SetOpaque(bool opaque) { FWidget->setAttribute(Qt::WA_OpaquePaintEvent, opaque); }

bool TControl::Showing() const { return FWidget->isVisible(); }

void TControl::Repaint() { FWidget->repaint(); }

TBitmap TControl::PaintToBitmap() {
  TBitmap bitmap(Width(), Height(), 0);
  if (bitmap.Empty()) return bitmap;
  QImage image(reinterpret_cast<uchar*>(bitmap.Bits()), Width(), Height(), Width() * 4, QImage::Format_ARGB32);
  // A shaped widget renders only inside its shape, and places the corner of what it renders at
  // the target offset: that corner is given, so pixels keep their places and those outside the
  // shape stay transparent.
  QRegion painted(FWidget->rect());
  if (!FWidget->mask().isEmpty()) painted &= FWidget->mask();
  FWidget->render(&image, painted.boundingRect().topLeft(), QRegion(), QWidget::DrawChildren);
  return bitmap;
}

TBitmap TControl::ShownPixels() {
  QWindow* window = FWidget->window()->windowHandle();
  if (!window || !window->screen() || Width() <= 0 || Height() <= 0) return TBitmap();
  const QPoint at = FWidget->mapTo(FWidget->window(), QPoint(0, 0));
  const QImage shown = window->screen()
                           ->grabWindow(window->winId(), at.x(), at.y(), Width(), Height())
                           .toImage()
                           .convertToFormat(QImage::Format_ARGB32);
  TBitmap bitmap(shown.width(), shown.height(), 0);
  for (int y = 0; y < shown.height(); ++y)
    std::copy_n(reinterpret_cast<const uint32_t*>(shown.constScanLine(y)), shown.width(), bitmap.ScanLine(y));
  return bitmap;
}

TForm* TControl::ParentForm() {
  TControl* c = this;
  while (c->FParent) c = c->FParent;
  return dynamic_cast<TForm*>(c);
}
