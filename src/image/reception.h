// Receiving the memory image: wait for the first 0x55, then store 2051 bytes bit-reversed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "image/core_text.h"
#include "image/errors.h"
#include "image/local_date_time.h"
#include "image/memory_image.h"

namespace yaro {

// The serial port could not be opened or failed while it was in use.
class SerialPortError : public YaroError {
 public:
  using YaroError::YaroError;
};

inline constexpr const char* kStartTransferText = "Datenübertragung am Aladin starten!";
inline constexpr const char* kReceivingText = "    Empfange Daten vom Aladin !    ";

// The full bar stands for 2048 bytes; the last three steps go past it.
inline constexpr int kProgressMaximum = 2048;

// What one feed of bytes brought to the image.
struct ReceptionNews {
  std::size_t taken = 0;      // bytes of the feed used; those behind the 2051st are left over
  int steps = 0;              // bytes stored, one step of the bar each
  bool synchronised = false;  // the first 0x55 came: the status becomes kReceivingText
  bool complete = false;      // the 2051st byte came
};

// The reception without a loop or a port: fed the bytes of the line as they come, it drops what
// precedes the first 0x55 and stores 2051 bytes from it on, bit-reversed, into the image. The
// bytes of the image that are not stored yet stay as they were.
class ImageReceiver {
 public:
  explicit ImageReceiver(MemoryImage& image) : image_(image) {}

  ReceptionNews Feed(std::span<const std::uint8_t> bytes);

  std::size_t StoredBytes() const { return stored_; }
  // The most bytes that the image can still take: no feed of this many is left over in part.
  std::size_t Missing() const { return kImageSize - stored_; }
  bool Complete() const { return stored_ == kImageSize; }

 private:
  MemoryImage& image_;
  bool capturing_ = false;
  std::size_t stored_ = 0;
};

// The progress window as a reception shows it.
class ReceptionDisplay {
 public:
  virtual ~ReceptionDisplay() = default;
  // Sets the bar's range and step and puts it at the minimum.
  virtual void ResetProgress(int minimum, int maximum, int step) = 0;
  virtual void StepProgress() = 0;
  virtual void SetStatusText(const std::string& text) = 0;
  virtual void Show() = 0;
  // Hides the window and repaints what lay beneath it at once.
  virtual void Hide() = 0;
};

enum class ReceptionEnd { Received, Cancelled, Failed };

struct ReceptionResult {
  ReceptionEnd end = ReceptionEnd::Failed;
  std::size_t storedBytes = 0;   // of the image, from the sync byte on
  LocalDateTime transferTime{};  // taken as the reception ended, unless it failed
  CoreText failure;              // the port's reason after a failure
};

}  // namespace yaro
