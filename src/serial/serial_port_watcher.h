// Tells when a serial port may have come or gone, a USB adapter plugged in or pulled out. The
// system wakes it when a watched folder changes; nothing polls, so it costs nothing while the
// ports stay as they are.
#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QStringList>
#include <QTimer>

namespace yaro {

class SerialPortWatcher : public QObject {
  Q_OBJECT

 public:
  // /dev, where the kernel puts a port's node, and /dev/serial/by-id, where udev puts the
  // adapter's link a moment later.
  static QStringList SystemFolders();

  // Watches the folders; one that is not there yet is watched from the moment it appears.
  explicit SerialPortWatcher(const QStringList& folders = SystemFolders(),
                             QObject* parent = nullptr);

 signals:
  // Once for a burst of changes, a short time after its first.
  void portsMayHaveChanged();

 private:
  QStringList FoldersToWatch() const;
  void WatchFolders();
  void OnFolderChanged();

  QStringList folders_;
  QFileSystemWatcher watcher_;
  QTimer settle_;
};

}  // namespace yaro
