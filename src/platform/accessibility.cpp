// Screen readers: controls that have a role answer the toolkit's accessibility questions with
// it and with the name the control gives at that moment (a pane's page title changes with the
// page). The toolkit announces focus changes itself.
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>

#include "platform/accessibility_probe.h"
#include "platform/control.h"
#include "platform/control_widget.h"

namespace {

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

 private:
  const TControl* Control() const { return static_cast<ControlWidget*>(widget())->control; }
};

QAccessibleInterface* ControlAccessibleFactory(const QString&, QObject* object) {
  auto* widget = dynamic_cast<ControlWidget*>(object);
  if (!widget || !widget->control || widget->control->AccessibleRole() == TAccessibleRole::None) return nullptr;
  return new ControlAccessible(widget);
}

}  // namespace

void TControl::SetAccessibleRole(TAccessibleRole role) {
  static const bool installed = [] {
    QAccessible::installFactory(ControlAccessibleFactory);
    return true;
  }();
  (void)installed;
  FAccessibleRole = role;
}

namespace {

TAccessibleNode NodeOf(QAccessibleInterface* node) {
  TAccessibleNode out;
  if (!node || !node->isValid()) return out;
  out.Name = node->text(QAccessible::Name).toStdString();
  out.Role = OurRole(node->role());
  out.Focused = node->state().focused;
  out.Focusable = node->state().focusable;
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
