#pragma once
// A vertical or horizontal scroll bar with a 32-bit range: positions from 0 to Max() - PageSize(),
// moved by the user (arrows: the small change, the trough: a page, the thumb: any position) or by
// SetPosition. OnChange reports every position the user chooses.
#include <functional>

#include "platform/control.h"

struct ScrollBarWidget;  // the toolkit's bar, private to the platform layer

enum class TScrollBarKind { Vertical, Horizontal };

class TScrollBar : public TControl {
 public:
  explicit TScrollBar(TComponent* owner, TScrollBarKind kind = TScrollBarKind::Vertical);

  // The bar's thickness on this desktop.
  static int DefaultWidth();

  // Range 0..max showing pageSize of it at a time; the position is clamped into the range.
  void SetParams(int position, int max, int pageSize);
  void SetPosition(int position);
  int Position() const;
  int Max() const { return FMax; }
  int PageSize() const { return FPageSize; }
  void SetSmallChange(int step);
  int SmallChange() const;

  std::function<void(TScrollBar* sender)> OnChange;

  void Resized() override;

 private:
  friend struct ScrollBarWidget;
  ScrollBarWidget* FBar;
  int FMax = 0;
  int FPageSize = 1;
};
