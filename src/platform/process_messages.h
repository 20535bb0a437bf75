// Letting the window system dispatch what is pending while work is under way.
#pragma once

namespace yaro {

// Dispatches every pending event once and returns.
void ProcessMessages();

// Sleeps until an event comes in (a key, a click, bytes at a port), then dispatches it.
void WaitForMessage();

}  // namespace yaro
