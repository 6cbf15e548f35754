/*
 * Drops two Qt notices about the session's runtime directory and passes other messages to the
 * previous handler.
 */
#include "platform/toolkit_notices.h"

#include <QString>
#include <QtGlobal>

namespace {

QtMessageHandler gPrevious = nullptr;

void Filter(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.startsWith(QStringLiteral("QStandardPaths: XDG_RUNTIME_DIR not set")) ||
      message.startsWith(QStringLiteral("QStandardPaths: runtime directory")))
    return;
  if (gPrevious) gPrevious(type, context, message);
}

}  // namespace

void QuietSessionNotices() {
  // Runs once: installing twice would make Filter its own predecessor and recurse endlessly.
  static const bool installed = [] {
    gPrevious = qInstallMessageHandler(Filter);
    return true;
  }();
  (void)installed;
}
