#include "platform/form.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include "platform/control_widget.h"
#include "platform/popup_menu.h"
#include "platform/qt_bridge.h"
#include "platform/x11_shape.h"

namespace {

bool OnX11() { return QGuiApplication::platformName() == QLatin1String("xcb"); }
// Wayland lets a window mask limit input only: the window must be cut out by its own pixels.
bool OnWayland() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

}  // namespace

struct FormWidget : ControlWidget {
  explicit FormWidget(TForm* form) : ControlWidget(form) {
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_DeleteOnClose, false);
    if (OnWayland()) setAttribute(Qt::WA_TranslucentBackground);
  }
  TForm* Form() const { return static_cast<TForm*>(control); }

  // While the window system refuses a system move, the form follows the mouse itself.
  bool following = false;
  QPoint grabOffset;

  // A shape too large for the toolkit's single request, sent to the X server in pieces; sent again
  // whenever the native window is made anew.
  std::vector<TRect> x11Shape;
  bool hasX11Shape = false;
  void SendX11Shape() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (hasX11Shape && x11 && x11->display()) SetX11WindowShape(x11->display(), winId(), x11Shape);
  }

 protected:
  bool event(QEvent* e) override {
    if (control && (e->type() == QEvent::WindowActivate || e->type() == QEvent::WindowDeactivate)) {
      Form()->Perform(WM_ACTIVATE, e->type() == QEvent::WindowActivate ? WA_ACTIVE : WA_INACTIVE);
    }
    if (e->type() == QEvent::WinIdChange && hasX11Shape) SendX11Shape();
    return ControlWidget::event(e);
  }
  void paintEvent(QPaintEvent* e) override {
    if (!testAttribute(Qt::WA_TranslucentBackground) || mask().isEmpty()) {
      ControlWidget::paintEvent(e);
      return;
    }
    // A translucent window shows what it paints: nothing outside the outline, so that the key
    // colour never shows where the desktop cannot cut the window.
    QPainter painter(this);
    painter.setClipRegion(mask());
    CanvasPainter bridge{&painter, e->rect()};
    TCanvas canvas(&bridge);
    control->Paint(canvas);
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    if (following) {
      move(e->globalPosition().toPoint() - grabOffset);
      return;
    }
    ControlWidget::mouseMoveEvent(e);
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (following) {
      following = false;
      releaseMouse();
      return;
    }
    ControlWidget::mouseReleaseEvent(e);
  }
  void keyPressEvent(QKeyEvent* e) override {
    // Virtual-key codes: Enter and Esc, letters and digits as their upper-case characters.
    int key = 0;
    switch (e->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter: key = 13; break;
      case Qt::Key_Escape: key = 27; break;
      case Qt::Key_Space: key = 32; break;
      default:
        if ((e->key() >= Qt::Key_0 && e->key() <= Qt::Key_9) || (e->key() >= Qt::Key_A && e->key() <= Qt::Key_Z)) key = e->key();
        break;
    }
    const bool alt = e->modifiers().testFlag(Qt::AltModifier);
    if (control && key && Form()->Perform(alt ? WM_SYSKEYDOWN : WM_KEYDOWN, key) != 0) {
      e->accept();
      return;
    }
    ControlWidget::keyPressEvent(e);
  }
  bool focusNextPrevChild(bool next) override {
    if (!control || !Form()->TabOrderGiven()) return ControlWidget::focusNextPrevChild(next);
    Form()->SelectNext(next ? TForm::TTabDirection::Forward : TForm::TTabDirection::Backward);
    return true;  // Tab belongs to the window's order, also when nothing takes the focus
  }
  void closeEvent(QCloseEvent* e) override {
    if (control && Form()->OnClose) Form()->OnClose(Form());
    e->accept();
  }
  void contextMenuEvent(QContextMenuEvent* e) override {
    if (control && Form()->PopupMenu()) Form()->PopupMenu()->Popup(e->globalPos().x(), e->globalPos().y());
  }
};

TForm::TForm(TComponent* owner) : TControl(owner, new FormWidget(this)) {
  WindowProc = [this](TMessage& m) { DefaultWndProc(m); };
}

TForm::~TForm() { DestroyComponents(); }

void TForm::DefaultWndProc(TMessage& message) {
  switch (message.Msg) {
    case WM_NCHITTEST:
      message.Result = HTCLIENT;
      break;
    case WM_PAINT:
      if (OnPaint && message.Canvas) OnPaint(this, *message.Canvas);
      break;
    default:
      break;
  }
}

intptr_t TForm::Perform(uint32_t msg, intptr_t wParam, intptr_t lParam) {
  TMessage m{msg, wParam, lParam, 0, nullptr};
  WindowProc(m);
  return m.Result;
}

void TForm::Show() { SetVisible(true); }

void TForm::SetVisible(bool visible) {
  TControl::SetVisible(visible);
  QWidget* w = Widget();
  if (visible && !FShownOnce) {
    FShownOnce = true;
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
      const QRect area = screen->geometry();
      w->move(area.x() + (area.width() - Width()) / 2, area.y() + (area.height() - Height()) / 2);
    }
  }
  // A window with its own Tab order starts with nothing focused (the toolkit would focus the
  // first stop): Enter keeps its meaning for the window until Tab is pressed.
  if (visible && TabOrderGiven() && !w->focusWidget()) w->setFocus(Qt::OtherFocusReason);
  w->setVisible(visible);
  if (visible) {
    w->raise();
    w->activateWindow();
  }
}

void TForm::Close() { Widget()->close(); }

bool TForm::Active() const { return Widget()->isActiveWindow(); }

void TForm::SetStayOnTop(bool stayOnTop) {
  FStayOnTop = stayOnTop;
  QWidget* w = Widget();
  const bool shown = w->isVisible();
  w->setWindowFlag(Qt::WindowStaysOnTopHint, stayOnTop);
  if (shown) w->show();
}

void TForm::SetWindowRegion(const TRegion& region) {
  FWindowRegion = region;
  FHasWindowRegion = true;
  QRegion mask;
  const std::vector<TRect> rects = region.Rects();
  auto* w = static_cast<FormWidget*>(Widget());
  w->hasX11Shape = OnX11() && rects.size() > static_cast<size_t>(kX11ShapeRectsPerRequest);
  if (w->hasX11Shape) {
    w->clearMask();
    w->x11Shape = rects;
    w->SendX11Shape();
    return;
  }
  w->x11Shape.clear();
  std::vector<QRect> q;
  q.reserve(rects.size());
  for (const TRect& r : rects) q.push_back(ToQRect(r));
  if (!q.empty()) mask.setRects(q.data(), static_cast<int>(q.size()));
  // The toolkit reads an empty mask as "no mask": a pixel outside the window shows nothing instead.
  if (mask.isEmpty()) mask = QRegion(-1, -1, 1, 1);
  Widget()->setMask(mask);
}

void TForm::ClearWindowRegion() {
  FWindowRegion = TRegion();
  FHasWindowRegion = false;
  auto* w = static_cast<FormWidget*>(Widget());
  if (w->hasX11Shape) {
    w->x11Shape = {TRect{0, 0, 32767, 32767}};
    w->SendX11Shape();
    w->hasX11Shape = false;
    w->x11Shape.clear();
  }
  Widget()->clearMask();
}

void TForm::SetPopupMenu(TPopupMenu* menu) {
  FPopupMenu = menu;
  if (menu) menu->AttachShortcutsTo(this);
}

void TForm::Paint(TCanvas& canvas) {
  canvas.Brush.Color = Color;
  canvas.Brush.Style = TBrushStyle::Solid;
  canvas.FillRect(ClientRect());
  TMessage m{WM_PAINT, 0, 0, 0, &canvas};
  WindowProc(m);
}

bool TForm::PressOnSurface(bool leftButton, int x, int y) {
  if (!leftButton) return false;
  if (Perform(WM_NCHITTEST, 0, MakeLParam(x, y)) != HTCAPTION) return false;
  StartMove(x, y);
  return true;
}

void TForm::StartMove(int x, int y) {
  auto* w = static_cast<FormWidget*>(Widget());
  QWindow* window = w->windowHandle();
  if (window && window->startSystemMove()) return;
  w->following = true;
  w->grabOffset = QPoint(x, y);
  w->grabMouse();
}

void TForm::MouseDown(TMouseButton button, int x, int y) {
  if (PressOnSurface(button == TMouseButton::Left, x, y)) return;
  if (button == TMouseButton::Left) Perform(WM_LBUTTONDOWN, 0, MakeLParam(x, y));
}

void TForm::MouseUp(TMouseButton button, int x, int y) {
  if (button == TMouseButton::Left) Perform(WM_LBUTTONUP, 0, MakeLParam(x, y));
}

void TForm::MouseMove(int x, int y) { Perform(WM_MOUSEMOVE, 0, MakeLParam(x, y)); }

void TForm::Resized() { Perform(WM_SIZE, 0, MakeLParam(Width(), Height())); }
