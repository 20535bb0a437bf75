// One transfer from the main window's settings, as events: the port opened, the device awaited
// and its image received (fed by the port's readyRead, ended by the cancel button, a port error or
// a hang-up), the dive list shown, the files written once the diver has answered, the end told.
// The session alone holds the serial port; it tells the windows by its signals, and they only
// show and forward. Unless the diver has turned it off, it keeps the received image in the archive
// before the list is shown, and records the merges and how the list ended once it has.
#pragma once

#include <QObject>
#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "archive_on_disk/disk_archive.h"
#include "decoding/decoding_error.h"
#include "desktop/dive_list_front_end.h"
#include "serial/port_reception.h"
#include "serial/serial_port.h"
#include "settings/settings.h"
#include "transfer/reception_display.h"
#include "transfer/transfer_sequence.h"

namespace yaro {

class DiveListDialog;
class ProgressWindow;

// Where a transfer ended, and what the main window tells the diver.
struct TransferReport {
  enum class Stage { Port, Reception, Sequence };
  Stage stage = Stage::Sequence;
  CoreText portFailure;                             // Port: why it could not be opened
  ReceptionEnd reception = ReceptionEnd::Received;  // Reception: Failed or Cancelled
  CoreText receptionFailure;                        // Reception: the port's reason when Failed
  // Sequence; also a file found at a path before the port is opened (FileExists).
  TransferOutcome outcome;
  // The image as the archive keeps it; empty when it was not archived.
  std::string archivedImage;
  // An image that failed its check as the archive keeps it among the failed ones; empty when not.
  std::string failedImage;
  // The file a reopened image was read from; empty for one received from the device.
  std::string imageFile;
};

class TransferSession final : public QObject {
  Q_OBJECT

 public:
  TransferSession(ProgressWindow& progressWindow, DiveListDialog& diveListDialog);

  // Opens COM settings.comPortNumber and waits for the device in the progress window; the image
  // goes through the sequence into settings.logFilePath, and into the UDDF file beside it when
  // settings.uddfExport is set. A file already at one of the two paths, or a port that cannot be
  // opened, ends the transfer before Start returns. However the transfer ends, the port is closed,
  // so that the next one opens the device afresh (an adapter plugged in again is a new device).
  void Start(const Settings& settings);
  // An archived download's image, read from imageFile, as if it had just arrived at
  // transferTime: the list with the merges given made again, the files of settings written after
  // it. Nothing is archived again. archivedImage is where the archive holds it (empty for an image
  // from a UDDF file): with settings.onlyNewDives, the other downloads tell which of its dives
  // are new.
  void Reopen(const Settings& settings, const MemoryImage& image, const LocalDateTime& transferTime,
              const std::vector<RememberedMerge>& merges, const std::string& imageFile,
              const std::string& archivedImage);
  // From Start or Reopen until the session has told the end.
  bool Running() const { return running_; }

  void ClosePort();

 signals:
  // Running() changed; sent before ended and failed, so that the windows are back by then.
  void runningChanged(bool running);
  void ended(const yaro::TransferReport& report);
  // The sequence threw: a dive the list or the file cannot hold.
  void failed(const QString& reason);
  // The image or the list's end could not be archived, or a file of the archive was left out when
  // the new dives were read: one line; the transfer goes on.
  void archiveFailed(const QString& line);
  // With settings.onlyNewDives: the number of new dives in the list as it is now.
  void newDivesCounted(int count);

 private:
  TransferFiles Files() const;
  bool RefuseExistingFile(const TransferFiles& files);
  ArchiveChoices Choices() const;
  void TellAboutTheArchive(const CoreText& sentence);
  void OnReceptionEnded();
  void OnSequenceEnded(const TransferOutcome& outcome);
  void Fail(const QString& reason);
  void End(const TransferReport& report);

  ProgressWindow& progressWindow_;
  DiveListFrontEnd diveList_;
  SerialPort port_;
  Settings settings_;
  MemoryImage image_{};
  std::string imageFile_;  // Reopen's; empty for a transfer from the device
  std::unique_ptr<PortReception> reception_;
  std::unique_ptr<DiskArchive> archive_;  // this transfer's step of the archive
  bool running_ = false;
};

}  // namespace yaro
