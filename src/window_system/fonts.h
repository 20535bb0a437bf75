// The windows name Windows fonts (MS Sans Serif, Comic Sans MS, Courier New); where those are
// missing, fonts of the same build stand in for them.
#pragma once

namespace yaro {

void InstallFontSubstitutes();

}  // namespace yaro
