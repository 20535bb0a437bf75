// Labels size themselves to their text, keeping their place, so that a substitute font that is
// a little wider than the named one cuts nothing off. Where it would bring a text nearer than a
// few pixels to the control beside it or to the frame around it, the text is drawn a little
// smaller; under a framed control that reaches down to it, a little lower inside its label.
#pragma once

#include <QWidget>

namespace yaro {

void AutoSizeLabels(QWidget& window);

}  // namespace yaro
