// Screen readers: controls that have a role answer the toolkit's accessibility questions with
// it, with the name the control gives at that moment (a pane's page title changes with the
// page), the place it gives (a link's text on its page, not its focus holder's), whether that
// place is in view, and the action Enter would start. Radio buttons of page forms are told as
// radio buttons (the toolkit calls a radio button it does not group a check box). The toolkit
// announces focus changes itself.
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QRadioButton>

#include "platform/accessibility_probe.h"
#include "platform/control.h"
#include "platform/control_widget.h"

namespace {

// The action name for following a link (the toolkit names only pressing).
const QString kJumpAction = QStringLiteral("Jump");

QAccessible::Role ToolkitRole(TAccessibleRole role) {
  switch (role) {
    case TAccessibleRole::Window: return QAccessible::Window;
    case TAccessibleRole::Button: return QAccessible::Button;
    case TAccessibleRole::Pane: return QAccessible::Pane;
    case TAccessibleRole::Document: return QAccessible::Document;
    case TAccessibleRole::Link: return QAccessible::Link;
    case TAccessibleRole::Label: return QAccessible::StaticText;
    default: return QAccessible::Client;
  }
}

TAccessibleRole OurRole(QAccessible::Role role) {
  switch (role) {
    case QAccessible::Window: return TAccessibleRole::Window;
    case QAccessible::Button: return TAccessibleRole::Button;
    case QAccessible::Pane: return TAccessibleRole::Pane;
    case QAccessible::Document: return TAccessibleRole::Document;
    case QAccessible::Link: return TAccessibleRole::Link;
    case QAccessible::StaticText: return TAccessibleRole::Label;
    default: return TAccessibleRole::None;
  }
}

QString ActionName(TAccessibleAction action) {
  switch (action) {
    case TAccessibleAction::Press: return QAccessibleActionInterface::pressAction();
    case TAccessibleAction::Jump: return kJumpAction;
    default: return QString();
  }
}

// The control's area in its parent's client coordinates, cut to what the parents show; empty
// when none of it is in view.
TRect ShownArea(const TControl& control) {
  TRect area = control.AccessibleArea();
  for (const TControl* parent = control.Parent(); parent; parent = parent->Parent()) {
    if (!parent->Visible()) return TRect{};
    area = Intersection(area, parent->ClientRect());
    if (area.IsEmpty()) return TRect{};
    area = Rect(area.Left + parent->Left(), area.Top + parent->Top(), area.Right + parent->Left(),
                area.Bottom + parent->Top());
  }
  return area;
}

class ControlAccessible : public QAccessibleWidget {
 public:
  explicit ControlAccessible(ControlWidget* widget)
      : QAccessibleWidget(widget, ToolkitRole(widget->control->AccessibleRole())) {}

  QAccessible::Role role() const override {
    const TControl* control = Control();
    return control ? ToolkitRole(control->AccessibleRole()) : QAccessibleWidget::role();
  }
  QString text(QAccessible::Text t) const override {
    const TControl* control = Control();
    if (t == QAccessible::Name && control) {
      const std::string name = control->AccessibleName();
      if (!name.empty()) return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    }
    return QAccessibleWidget::text(t);
  }
  QRect rect() const override {
    const TControl* control = Control();
    if (!control || !control->Parent() || !widget()->parentWidget()) return QAccessibleWidget::rect();
    const TRect area = control->AccessibleArea();
    const QPoint origin = widget()->parentWidget()->mapToGlobal(QPoint(area.Left, area.Top));
    return QRect(origin, QSize(std::max(0, area.Width()), std::max(0, area.Height())));
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    const TControl* control = Control();
    const TRect shown = control ? ShownArea(*control) : TRect{};
    if (control && control->Parent() && shown.IsEmpty()) s.offscreen = true;
    return s;
  }
  QStringList actionNames() const override {
    QStringList names = QAccessibleWidget::actionNames();
    const TControl* control = Control();
    if (const QString own = control ? ActionName(control->AccessibleAction()) : QString(); !own.isEmpty())
      names.prepend(own);  // first: what readers start by default
    return names;
  }
  QString localizedActionName(const QString& name) const override {
    return name == kJumpAction ? name : QAccessibleWidget::localizedActionName(name);
  }
  QString localizedActionDescription(const QString& name) const override {
    return name == kJumpAction ? QStringLiteral("Follows the link") : QAccessibleWidget::localizedActionDescription(name);
  }
  void doAction(const QString& name) override {
    TControl* control = Control();
    if (control && !name.isEmpty() && name == ActionName(control->AccessibleAction())) {
      control->DoAccessibleAction();
      return;
    }
    QAccessibleWidget::doAction(name);
  }

 private:
  TControl* Control() const { return static_cast<ControlWidget*>(widget())->control; }
};

// A form's radio button: checkable, checked or not, pressed by its action.
class RadioAccessible : public QAccessibleWidget {
 public:
  explicit RadioAccessible(QRadioButton* radio) : QAccessibleWidget(radio, QAccessible::RadioButton) {}
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.checkable = true;
    s.checked = Radio()->isChecked();
    return s;
  }
  QString text(QAccessible::Text t) const override {
    QString text = QAccessibleWidget::text(t);
    if (t == QAccessible::Name && text.isEmpty()) text = Radio()->text();
    return text;
  }
  QStringList actionNames() const override {
    return QStringList{QAccessibleActionInterface::pressAction()} + QAccessibleWidget::actionNames();
  }
  void doAction(const QString& name) override {
    if (name == QAccessibleActionInterface::pressAction()) Radio()->click();
    else QAccessibleWidget::doAction(name);
  }

 private:
  QRadioButton* Radio() const { return static_cast<QRadioButton*>(widget()); }
};

QAccessibleInterface* ControlAccessibleFactory(const QString&, QObject* object) {
  if (auto* radio = qobject_cast<QRadioButton*>(object); radio && !radio->autoExclusive())
    return new RadioAccessible(radio);
  auto* widget = dynamic_cast<ControlWidget*>(object);
  if (!widget || !widget->control || widget->control->AccessibleRole() == TAccessibleRole::None) return nullptr;
  return new ControlAccessible(widget);
}

}  // namespace

void InstallControlAccessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(ControlAccessibleFactory);
    return true;
  }();
  (void)installed;
}

void TControl::SetAccessibleRole(TAccessibleRole role) { FAccessibleRole = role; }

void TControl::AnnounceAccessibleChange(TAccessibleChange change) {
  if (!QAccessible::isActive()) return;
  if (change == TAccessibleChange::Name) {
    QAccessibleEvent event(Widget(), QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
    return;
  }
  // The objects under the control were replaced: each child is announced as new, so readers drop
  // what they kept of the old ones.
  for (QObject* child : Widget()->children()) {
    auto* widget = qobject_cast<QWidget*>(child);
    if (!widget || widget->isWindow()) continue;
    QAccessibleEvent event(widget, QAccessible::ObjectCreated);
    QAccessible::updateAccessibility(&event);
  }
}

namespace {

TAccessibleNode NodeOf(QAccessibleInterface* node) {
  TAccessibleNode out;
  if (!node || !node->isValid()) return out;
  out.Name = node->text(QAccessible::Name).toStdString();
  out.Role = OurRole(node->role());
  out.Focused = node->state().focused;
  out.Focusable = node->state().focusable;
  out.Showing = !node->state().invisible && !node->state().offscreen;
  const QRect area = node->rect();
  out.Area = Rect(area.left(), area.top(), area.left() + area.width(), area.top() + area.height());
  if (QAccessibleActionInterface* actions = node->actionInterface())
    for (const QString& name : actions->actionNames()) out.Actions.push_back(name.toStdString());
  for (int i = 0; i < node->childCount(); ++i) out.Children.push_back(NodeOf(node->child(i)));
  return out;
}

std::vector<std::string>* recordedFocus = nullptr;
QMetaObject::Connection focusWatch;

}  // namespace

TAccessibleNode AccessibleTree(TControl& control) {
  return NodeOf(QAccessible::queryAccessibleInterface(control.Widget()));
}

// The toolkit announces each focus change with the accessibility object of the widget that took
// the focus (when a reader listens); the log reads the name from that same object.
TAccessibleFocusLog::TAccessibleFocusLog() {
  recordedFocus = &Announced;
  focusWatch = QObject::connect(qApp, &QApplication::focusChanged, [](QWidget*, QWidget* now) {
    if (!recordedFocus || !now) return;
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(now);
    recordedFocus->push_back(node ? node->text(QAccessible::Name).toStdString() : std::string());
  });
}

TAccessibleFocusLog::~TAccessibleFocusLog() {
  QObject::disconnect(focusWatch);
  recordedFocus = nullptr;
}
