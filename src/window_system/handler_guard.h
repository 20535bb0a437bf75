// Every handler runs inside Guarded: no exception crosses the event loop. An error ends the
// handler where it happened and shows the standard error box; the program goes on with the next
// event.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <exception>
#include <utility>

#include "regional/translated_text.h"
#include "window_system/message_box.h"

namespace yaro {

template <typename Handler>
void Guarded(Handler&& handler) {
  try {
    std::forward<Handler>(handler)();
  } catch (const std::exception& error) {
    ShowErrorBox(TranslatedError(error));
  } catch (...) {
    ShowErrorBox(QCoreApplication::translate("yaro::Guarded", "Unbekannter Fehler"));
  }
}

}  // namespace yaro
