// A name or a text out of a file, fit to be shown on a terminal or in a box: what a terminal
// would take for a command (an escape sequence, a bell, a line break that forges a line) and bytes
// that are no UTF-8 are written as \xHH, so that the diver sees them instead of their effect.
#pragma once

#include <string>
#include <string_view>

namespace yaro {

// The text with every C0 control character (tab and line feed too), DEL, every C1 control
// character and every byte that begins no well-formed UTF-8 sequence written as \xHH, one per
// byte; printable UTF-8, umlauts and the like, as it is.
std::string PrintableText(std::string_view text);

}  // namespace yaro
