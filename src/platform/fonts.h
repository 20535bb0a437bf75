// The windows name the fonts of the program's home platform; where those are missing, fonts of
// the same build stand in for them.
#pragma once

namespace yaro {

void InstallFontSubstitutes();

}  // namespace yaro
