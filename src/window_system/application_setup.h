#pragma once

#include <QApplication>

#include "regional/text_language.h"

namespace yaro {

// What every run of the desktop windows needs before the first window is created: the fonts of
// the layouts or their stand-ins, the texts in the diver's language (Qt's own in German for
// German), Enter pressing a focused push button, the focus shown from the start, the navy texts
// readable on a dark palette, the dot of a switched-off checked radio button readable, and an end
// only by the program's own three ways (closing the last visible window, as after a failed save at
// the end of a transfer, is none of them).
void PrepareApplication(QApplication& application, UiLanguage language = UiLanguage::German);

}  // namespace yaro
