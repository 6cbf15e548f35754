/*
 * Both functions use the application's one clipboard, so a QApplication must exist before either
 * is called.
 */
#include "platform/clipboard.h"

#include <QApplication>
#include <QClipboard>

#include "platform/qt_bridge.h"

void SetClipboardText(const std::u16string& text) { QApplication::clipboard()->setText(ToQString(text)); }

std::u16string ClipboardText() { return QApplication::clipboard()->text().toStdU16String(); }
