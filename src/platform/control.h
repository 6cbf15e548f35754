#pragma once
// Controls: components with bounds, visibility and a parent that shows them. Every control paints
// itself through a canvas and receives mouse and key events through the virtual methods below.
// Graphic controls (labels, skin buttons) belong to their parent's surface: a press on them is
// first offered to the form's hit test, as it would be for the form itself.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/component.h"
#include "platform/geometry.h"

class TWinControl;
class TForm;
struct ControlWidget;  // the toolkit's widget, private to the platform layer

enum class TMouseButton { Left, Right, Middle };
// SplitRows over a line between stacked frames, SplitColumns between frames side by side;
// IBeam over text; the three scroll shapes while a page scrolls by the middle button (no
// direction yet, up, down).
enum class TCursor { Default, HandPoint, SplitRows, SplitColumns, IBeam, ScrollUpDown, ScrollUp, ScrollDown };
enum class TControlKind { Graphic, Windowed };
// How the control takes the keyboard focus: not at all, by a click, by Tab (and Shift+Tab), or
// by both.
enum class TFocusTaking { None, Click, Tab, ClickAndTab };
// What a control is to assistive technology (screen readers); None leaves the toolkit's default.
enum class TAccessibleRole { None, Window, Button, Pane, Document, Link, Label };
// What a screen reader may ask a control to do besides taking the focus: press a button, follow
// a link (each does what Enter on the focused control does).
enum class TAccessibleAction { None, Press, Jump };
// What screen readers are told changed about a control: its name, or the objects under it (a
// page replaced by another).
enum class TAccessibleChange { Name, Children };
// The desktop's shortcuts for commands on what a control shows (Ctrl+C, Ctrl+A on most desktops).
enum class TKeyCommand { Copy, SelectAll };
// The modifier keys and mouse buttons held at an input event.
struct TShiftState {
  bool Shift = false, Ctrl = false, Alt = false;
  bool Left = false, Right = false, Middle = false;
};

class TControl : public TComponent {
 public:
  TControl(TComponent* owner, TControlKind kind = TControlKind::Windowed);
  ~TControl() override;

  // Inserts the control into parent's children (nullptr takes it off).
  void SetParent(TControl* parent);
  TControl* Parent() const { return FParent; }
  const std::vector<TControl*>& Controls() const { return FControls; }
  TControlKind Kind() const { return FKind; }

  int Left() const { return FBounds.Left; }
  int Top() const { return FBounds.Top; }
  int Width() const { return FBounds.Width(); }
  int Height() const { return FBounds.Height(); }
  TRect BoundsRect() const { return FBounds; }
  TRect ClientRect() const { return Rect(0, 0, Width(), Height()); }
  void SetBounds(int left, int top, int width, int height);
  void SetLeft(int v) { SetBounds(v, Top(), Width(), Height()); }
  void SetTop(int v) { SetBounds(Left(), v, Width(), Height()); }
  void SetWidth(int v) { SetBounds(Left(), Top(), v, Height()); }
  void SetHeight(int v) { SetBounds(Left(), Top(), Width(), v); }

  bool Visible() const { return FVisible; }
  virtual void SetVisible(bool visible);
  bool Enabled() const { return FEnabled; }
  virtual void SetEnabled(bool enabled);
  void SetCursor(TCursor cursor);
  TCursor Cursor() const { return FCursor; }
  // The text shown beside the pointer while it rests on the control (empty: none).
  void SetHint(const std::string& utf8Text);
  std::string Hint() const;
  void SetFocusTaking(TFocusTaking taking);
  void SetFocus();
  bool Focused() const;
  // The focus is on the control or on one of its children.
  bool FocusWithin() const;

  // Screen readers (accessibility.cpp): the role, and the name they read (UTF-8).
  void SetAccessibleRole(TAccessibleRole role);
  TAccessibleRole AccessibleRole() const { return FAccessibleRole; }
  // Virtual: form fields hand it to the toolkit's own object for them.
  virtual void SetAccessibleName(const std::string& utf8Name) { FAccessibleName = utf8Name; }
  // Asked whenever a screen reader reads the control; controls whose name follows what they
  // show (a pane's page title, a link's text) override it.
  virtual std::string AccessibleName() const { return FAccessibleName; }
  // The action screen readers may start on the control, and starting it.
  virtual TAccessibleAction AccessibleAction() const { return TAccessibleAction::None; }
  virtual void DoAccessibleAction() {}
  // Where screen readers are told the control is, in its parent's client coordinates: its bounds,
  // unless what it stands for is drawn elsewhere (a link's text on its page); empty when nothing
  // of it is drawn. The control counts as showing while this meets its parent's client area.
  virtual TRect AccessibleArea() const { return BoundsRect(); }
  // Tells listening screen readers (none listening: nothing happens).
  void AnnounceAccessibleChange(TAccessibleChange change);
  // Tab moves from previous to this control (the rest of the chain follows it).
  void PlaceInTabOrderAfter(TControl& previous);

  void Invalidate();
  // Repaints only the part of the control in rect (client coordinates).
  void InvalidateRect(const TRect& rect);
  // Moves what is shown in rect by (dx, dy) and repaints only the part of rect it uncovers; child
  // controls stay where they are. Only an opaque control's pixels can be moved; others repaint
  // the whole of rect.
  void ScrollRect(int dx, int dy, const TRect& rect);
  // An opaque control paints every pixel of its area: nothing needs drawing behind it.
  void SetOpaque(bool opaque);
  // Whether the control is on screen: it and every parent are shown.
  bool Showing() const;
  void Repaint();  // paints now
  // Renders the control and its children into a bitmap of its size; for a shaped window the
  // pixels outside its shape are transparent (0).
  TBitmap PaintToBitmap();
  // What the screen shows of the control now, as the window last put it there (empty when the
  // control is not in a shown window).
  TBitmap ShownPixels();
  // The form this control sits on (itself for a form).
  TForm* ParentForm();

  std::function<void(TControl* sender)> OnClick;

  // Called by the platform; controls override what they handle.
  virtual void Paint(TCanvas& canvas) {}
  virtual void MouseDown(TMouseButton button, int x, int y) {}
  virtual void MouseUp(TMouseButton button, int x, int y) {}
  virtual void MouseMove(int x, int y) {}
  virtual void MouseDoubleClick(TMouseButton button, int x, int y) {}
  virtual void MouseEnter() {}
  virtual void MouseLeave() {}
  virtual void Resized() {}  // after SetBounds changed the size
  // The wheel turned over the control: delta in 1/120 of a notch, positive away from the user.
  // Returns true when handled; otherwise the parent gets it.
  virtual bool MouseWheel(int delta, int x, int y) { return false; }
  // A touchpad's scroll in pixels (positive: the content moves down, as for a positive delta).
  // Returns true when handled; otherwise it arrives as MouseWheel with its wheel delta.
  virtual bool MouseWheelPixels(int pixels, int x, int y) { return false; }
  // A key pressed while the control has the focus (virtual-key code, see messages.h). Returns
  // true when handled; otherwise the parent gets it (so the form still sees Enter and Esc).
  virtual bool KeyDown(int key) { return false; }
  // A command shortcut pressed while the control has the focus; true when handled.
  virtual bool KeyCommand(TKeyCommand command) { return false; }
  // Whether the focused control takes the key itself before the window's shortcuts (Enter on a
  // focused button or link); the key then arrives as KeyDown.
  virtual bool WantsKey(int key) const { return false; }
  // The keyboard focus came to (true) or left (false) the control.
  virtual void FocusChanged(bool focused) {}
  // The focus came into (true) or left (false) the control and its children together.
  virtual void FocusWithinChanged(bool within) {}

  // The keys and buttons held at the mouse or key event this control is handling (none outside
  // one): each control's window has its own, so a handler never reads another window's event.
  TShiftState InputShiftState() const;

  ControlWidget* Widget() const { return FWidget; }

 protected:
  // For forms: a control built on an existing widget.
  TControl(TComponent* owner, ControlWidget* widget);

 private:
  friend struct ControlWidget;
  ControlWidget* FWidget;
  TControlKind FKind;
  TControl* FParent = nullptr;
  std::vector<TControl*> FControls;
  TRect FBounds;
  bool FVisible = true;
  bool FEnabled = true;
  TCursor FCursor = TCursor::Default;
  TAccessibleRole FAccessibleRole = TAccessibleRole::None;
  std::string FAccessibleName;
};
