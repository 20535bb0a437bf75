// Receiving the memory image: wait for the first 0x55, then store 2051 bytes bit-reversed.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "transfer/shared_state.h"

namespace yaro {

inline constexpr const char* kStartTransferText = "Datenübertragung am Aladin starten!";
inline constexpr const char* kReceivingText = "    Empfange Daten vom Aladin !    ";

// The full bar stands for 2048 bytes; the last three steps go past it.
inline constexpr int kProgressMaximum = 2048;

// The three receive operations of the serial port. Each throws SerialPortError when the port is
// not open or has failed.
class ReceptionPort {
 public:
  virtual ~ReceptionPort() = default;
  // Drops every byte received so far.
  virtual void FlushInBuffer() = 0;
  virtual bool CharReady() = 0;
  virtual std::uint8_t GetChar() = 0;
};

// The progress window as the reception drives it.
class ReceptionFrontEnd {
 public:
  virtual ~ReceptionFrontEnd() = default;
  // Sets the bar's range and step and puts it at the minimum.
  virtual void ResetProgress(int minimum, int maximum, int step) = 0;
  virtual void StepProgress() = 0;
  virtual void SetLabel1(const std::string& text) = 0;
  virtual void Show() = 0;
  // Hides the window and repaints what lay beneath it at once.
  virtual void Hide() = 0;
  virtual void ProcessMessages() = 0;
  // Sleeps until a byte arrives at the port or a message comes in, then processes the messages.
  virtual void WaitForByteOrMessage() = 0;
};

// Runs until 2051 bytes are stored in ImageBuffer or Button1Click cancels; then takes
// TransferTime from localNow and hides the window. Errors of the port or of a message handler
// leave it at once, the window still shown.
void ReceiveImage(SharedState& state, ReceptionPort& port, ReceptionFrontEnd& frontEnd,
                  const std::function<LocalDateTime()>& localNow);

// The cancel button: the loop sees the full count at its next test and ends.
void Button1Click(SharedState& state);

}  // namespace yaro
