// Labels size themselves to their text, keeping their place, so that a substitute font that is
// a little wider than the named one cuts nothing off.
#pragma once

#include <QWidget>

namespace yaro {

void AutoSizeLabels(QWidget& window);

}  // namespace yaro
