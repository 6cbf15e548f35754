/*
 * Wraps a QScrollBar that fills its control and passes value changes to OnChange. SetParams turns
 * a total and a page size into the bar's range; the position itself is held only by the bar.
 */
#include "platform/scroll_bar.h"

#include <QApplication>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

#include "platform/control_widget.h"

struct ScrollBarWidget : QScrollBar {
  ScrollBarWidget(TScrollBar* owner, Qt::Orientation orientation, QWidget* parent)
      : QScrollBar(orientation, parent), bar(owner) {
    setFocusPolicy(Qt::NoFocus);
    // Only the user's moves are reported; SetParams and SetPosition block the signal.
    connect(this, &QAbstractSlider::valueChanged, [this](int) {
      if (bar->OnChange) bar->OnChange(bar);
    });
  }
  TScrollBar* bar;
};

// The TControl base is built before FBar, so Widget() can serve as the bar's parent.
TScrollBar::TScrollBar(TComponent* owner, TScrollBarKind kind)
    : TControl(owner),
      FBar(new ScrollBarWidget(this, kind == TScrollBarKind::Horizontal ? Qt::Horizontal : Qt::Vertical, Widget())) {
  FBar->show();
}

int TScrollBar::DefaultWidth() { return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent); }

void TScrollBar::SetParams(int position, int max, int pageSize) {
  FMax = std::max(0, max);
  FPageSize = std::max(1, pageSize);
  const QSignalBlocker quiet(FBar);
  // The last position shows the final page: max 100 with page 30 gives 0 to 70, and a page larger
  // than max gives only 0. The range is set before the value because setValue clamps to it.
  FBar->setRange(0, std::max(0, FMax - FPageSize));
  FBar->setPageStep(FPageSize);
  FBar->setValue(position);
}

void TScrollBar::SetPosition(int position) {
  const QSignalBlocker quiet(FBar);
  FBar->setValue(position);
}

int TScrollBar::Position() const { return FBar->value(); }

void TScrollBar::SetSmallChange(int step) { FBar->setSingleStep(step); }

int TScrollBar::SmallChange() const { return FBar->singleStep(); }

void TScrollBar::Resized() { FBar->setGeometry(0, 0, Width(), Height()); }
