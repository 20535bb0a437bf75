/*
 * Lets running work hand control to Qt's event dispatch for one call.
 */
#include "platform/process_messages.h"

#include <QCoreApplication>

namespace yaro {

void ProcessMessages() {
  QCoreApplication::processEvents();
}

void WaitForMessage() {
  QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

}  // namespace yaro
