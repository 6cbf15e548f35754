// The window's Tab order: the groups a form is given (the skin's buttons, then its panes), each
// with the stops inside it in the toolkit's focus order, then around to the first; a control
// placed after another in that order.
#include <QApplication>
#include <QPointer>
#include <QWidget>

#include "platform/control_widget.h"
#include "platform/form.h"

struct TForm::TabGroupHandles {
  std::vector<QPointer<QWidget>> groups;
};

namespace {

bool TakesTab(const QWidget* w) { return (w->focusPolicy() & Qt::TabFocus) != 0; }
bool TakesClick(const QWidget* w) { return (w->focusPolicy() & Qt::ClickFocus) != 0; }
bool CanFocus(const QWidget* w, const QWidget* window) { return w->isEnabled() && w->isVisibleTo(window); }

struct TStop {
  QWidget* widget;
  size_t group;
};

// The stops of each group in order: the group itself, then its descendants as the focus chain
// (creation order, or the order a page set) visits them.
std::vector<TStop> CollectStops(const std::vector<QPointer<QWidget>>& groups, const QWidget* window) {
  std::vector<TStop> stops;
  for (size_t g = 0; g < groups.size(); ++g) {
    QWidget* group = groups[g];
    if (!group || !CanFocus(group, window)) continue;
    const size_t before = stops.size();
    if (TakesTab(group)) stops.push_back({group, g});
    QWidget* clickable = TakesClick(group) ? group : nullptr;
    for (QWidget* w = group->nextInFocusChain(); w && w != group; w = w->nextInFocusChain()) {
      if (!group->isAncestorOf(w) || !CanFocus(w, window) || w->focusProxy()) continue;
      if (TakesTab(w)) stops.push_back({w, g});
      else if (!clickable && TakesClick(w)) clickable = w;
    }
    if (stops.size() == before && clickable) stops.push_back({clickable, g});
  }
  return stops;
}

// The group that holds the widget, or groups.size() when none does.
size_t GroupOf(const std::vector<QPointer<QWidget>>& groups, const QWidget* w) {
  for (size_t g = 0; g < groups.size(); ++g) {
    if (groups[g] && (groups[g] == w || groups[g]->isAncestorOf(w))) return g;
  }
  return groups.size();
}

TControl* ControlOf(QWidget* w) {
  for (; w; w = w->parentWidget()) {
    if (auto* holder = dynamic_cast<ControlWidget*>(w); holder && holder->control) return holder->control;
  }
  return nullptr;
}

}  // namespace

void TControl::PlaceInTabOrderAfter(TControl& previous) { QWidget::setTabOrder(previous.Widget(), Widget()); }

void TForm::SetTabGroups(const std::vector<TControl*>& groups) {
  FTabGroups = std::make_shared<TabGroupHandles>();
  for (TControl* control : groups) FTabGroups->groups.emplace_back(control->Widget());
}

bool TForm::TabOrderGiven() const { return FTabGroups && !FTabGroups->groups.empty(); }

std::vector<TControl*> TForm::TabStops() const {
  std::vector<TControl*> controls;
  if (!TabOrderGiven()) return controls;
  for (const TStop& stop : CollectStops(FTabGroups->groups, Widget())) controls.push_back(ControlOf(stop.widget));
  return controls;
}

bool TForm::SelectNext(TTabDirection direction) {
  if (!TabOrderGiven()) return false;
  const std::vector<TStop> stops = CollectStops(FTabGroups->groups, Widget());
  if (stops.empty()) return false;
  const bool forward = direction == TTabDirection::Forward;
  QWidget* focus = QApplication::focusWidget();
  if (focus && focus->window() != Widget()) focus = nullptr;
  size_t next = forward ? 0 : stops.size() - 1;
  if (focus) {
    size_t at = stops.size();
    for (size_t i = 0; i < stops.size(); ++i) {
      if (stops[i].widget == focus) at = i;
    }
    if (at < stops.size()) {
      next = forward ? (at + 1) % stops.size() : (at + stops.size() - 1) % stops.size();
    } else if (const size_t group = GroupOf(FTabGroups->groups, focus); group < FTabGroups->groups.size()) {
      // Focus inside a group but not on a stop (a clicked page): forward to the group's first
      // stop, back to the stop before the group.
      if (forward) {
        for (size_t i = stops.size(); i-- > 0;) {
          if (stops[i].group >= group) next = i;
        }
      } else {
        for (size_t i = 0; i < stops.size(); ++i) {
          if (stops[i].group < group) next = i;
        }
      }
    }
  }
  stops[next].widget->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
  return true;
}
