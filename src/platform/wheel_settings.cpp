#include "platform/wheel_settings.h"

#include <QGuiApplication>
#include <QStyleHints>
#include <optional>

namespace {

constexpr int kDefaultWheelLines = 3;
// Set by the program; the toolkit's own setting cannot hold the page-a-notch value (0 or less).
std::optional<int> programLines;

}  // namespace

int WheelScrollLines() {
  if (programLines) return *programLines;
  if (!qGuiApp) return kDefaultWheelLines;
  const int lines = QGuiApplication::styleHints()->wheelScrollLines();
  return lines != 0 ? lines : kDefaultWheelLines;
}

void SetWheelScrollLines(int lines) { programLines = lines; }
