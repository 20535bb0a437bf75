// The reception as the diver follows it: the progress window (or the terminal's bar) it drives,
// the two status lines it shows, the warning of a silent device, and how it ended.
#pragma once

#include <cstddef>

#include "image/local_date_time.h"
#include "texts/core_text.h"

namespace yaro {

inline constexpr MarkedText kStartTransferText =
    MarkedText("yaro::CoreTexts", "Datenübertragung am Aladin starten!");
inline constexpr MarkedText kReceivingText =
    MarkedText("yaro::CoreTexts", "    Empfange Daten vom Aladin !    ");
// A second line while a device that has begun to send has been silent for a while: the
// reception keeps waiting, since the diver may start the device again.
inline constexpr MarkedText kSilenceText = MarkedText(
    "yaro::CoreTexts", "Seit 5 Sekunden kommen keine Daten. Kabel prüfen oder abbrechen.");

class ReceptionDisplay {
 public:
  virtual ~ReceptionDisplay() = default;
  // Sets the bar's range and step and puts it at the minimum.
  virtual void ResetProgress(int minimum, int maximum, int step) = 0;
  virtual void StepProgress() = 0;
  virtual void SetStatusText(const CoreText& text) = 0;
  // kSilenceText shown below the status while the device is silent, gone when bytes come again.
  virtual void ShowSilence(bool silent) = 0;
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
