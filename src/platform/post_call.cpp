/*
 * Queues the call on the target widget's thread, so PostCall returns without waiting.
 */
#include "platform/post_call.h"

#include <QMetaObject>

#include "platform/control.h"
#include "platform/control_widget.h"

void PostCall(TControl& target, std::function<void()> call) {
  QMetaObject::invokeMethod(target.Widget(), std::move(call), Qt::QueuedConnection);
}
