#pragma once
// A borderless top-level window. Hidden until shown; centred on the screen when first shown.
// Its events pass through WindowProc (see messages.h); a hit-test result of HTCAPTION on a left
// press starts a move of the window.
#include <functional>
#include <memory>
#include <vector>

#include "platform/control.h"
#include "platform/messages.h"
#include "platform/region.h"

class TPopupMenu;

class TForm : public TControl {
 public:
  explicit TForm(TComponent* owner);
  ~TForm() override;

  int ClientWidth() const { return Width(); }
  int ClientHeight() const { return Height(); }
  void SetClientWidth(int width) { SetWidth(width); }
  void SetClientHeight(int height) { SetHeight(height); }

  TColor Color = clBtnFace;
  TFont Font;

  void Show();
  void SetVisible(bool visible) override;
  void Close();
  bool Active() const;
  void SetStayOnTop(bool stayOnTop);
  bool StayOnTop() const { return FStayOnTop; }

  // The window's outline, in window coordinates (the form has no frame: window = client area).
  // Only its pixels are shown and receive the mouse; an empty region leaves no visible pixel.
  void SetWindowRegion(const TRegion& region);
  void ClearWindowRegion();  // back to the whole rectangle
  bool HasWindowRegion() const { return FHasWindowRegion; }
  const TRegion& WindowRegion() const { return FWindowRegion; }
  // Height of a title bar on this desktop, for window geometry that refers to one.
  static constexpr int CaptionHeight = 19;

  // Tab and Shift+Tab (form_tab_order.cpp) move the focus through these controls in this order,
  // then around: each control itself when Tab stops at it, then the controls inside it that Tab
  // stops at, in their own order (a page's links and form controls in page order). A control
  // with no stop inside offers itself when a click would focus it (a pane without links still
  // scrolls from the keyboard). None given: the toolkit's own order.
  void SetTabGroups(const std::vector<TControl*>& groups);
  enum class TTabDirection { Forward, Backward };
  // Moves the focus as Tab (Forward) or Shift+Tab does; false when nothing can take it.
  bool SelectNext(TTabDirection direction);
  // The controls Tab stops at, in order (a form control's stop is its own control).
  std::vector<TControl*> TabStops() const;
  bool TabOrderGiven() const;

  void SetPopupMenu(TPopupMenu* menu);
  TPopupMenu* PopupMenu() const { return FPopupMenu; }

  // The window procedure: replace it to see every message first; call the saved one to pass it on.
  TWndMethod WindowProc;
  // The form's own handling at the end of the chain.
  void DefaultWndProc(TMessage& message);
  // Sends a message through WindowProc now and returns its result.
  intptr_t Perform(uint32_t msg, intptr_t wParam = 0, intptr_t lParam = 0);

  std::function<void(TControl* sender, TCanvas& canvas)> OnPaint;
  std::function<void(TForm* sender)> OnClose;

  // For the platform: a press at client (x, y) on the form's surface; true when it started a move.
  bool PressOnSurface(bool leftButton, int x, int y);

  void Paint(TCanvas& canvas) override;
  void MouseDown(TMouseButton button, int x, int y) override;
  void MouseUp(TMouseButton button, int x, int y) override;
  void MouseMove(int x, int y) override;
  void Resized() override;

 private:
  friend struct FormWidget;
  void StartMove(int x, int y);
  TPopupMenu* FPopupMenu = nullptr;
  bool FShownOnce = false;
  bool FStayOnTop = false;
  bool FHasWindowRegion = false;
  TRegion FWindowRegion;
  struct TabGroupHandles;  // the toolkit's widgets of the groups, private to the platform layer
  std::shared_ptr<TabGroupHandles> FTabGroups;
};
