#include "serial/serial_port_watcher.h"

#include <QDir>
#include <QFileInfo>

#include "serial/system_serial_ports.h"

namespace yaro {

namespace {

// Plugging in an adapter makes its node, then udev's folders and links, within a few tenths of a
// second; waiting this long after the first change reports them together.
constexpr int kSettleMilliseconds = 300;

// The folder itself, or the nearest folder above it that is there, whose change tells when the
// missing ones appear.
QString NearestExistingFolder(const QString& folder) {
  QString path = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
  while (!QFileInfo(path).isDir()) {
    const QString parent = QFileInfo(path).absolutePath();
    if (parent == path) {
      break;
    }
    path = parent;
  }
  return path;
}

}  // namespace

QStringList SerialPortWatcher::SystemFolders() {
  return {QStringLiteral("/dev"), QString::fromUtf8(kSerialByIdFolder)};
}

SerialPortWatcher::SerialPortWatcher(const QStringList& folders, QObject* parent)
    : QObject(parent), folders_(folders) {
  settle_.setSingleShot(true);
  settle_.setInterval(kSettleMilliseconds);
  connect(&settle_, &QTimer::timeout, this, &SerialPortWatcher::portsMayHaveChanged);
  connect(&watcher_, &QFileSystemWatcher::directoryChanged, this,
          &SerialPortWatcher::OnFolderChanged);
  WatchFolders();
}

// The folders as they are now: each one, or the nearest one above it that is there.
QStringList SerialPortWatcher::FoldersToWatch() const {
  QStringList folders;
  for (const QString& folder : folders_) {
    const QString existing = NearestExistingFolder(folder);
    if (!folders.contains(existing)) {
      folders.push_back(existing);
    }
  }
  return folders;
}

// A folder that was removed has left the watch; a folder that has appeared takes the place of
// the one above it. Again while that changes, since a folder can appear inside one just added;
// a folder that cannot be watched is left out.
void SerialPortWatcher::WatchFolders() {
  QStringList previous;
  for (QStringList wanted = FoldersToWatch(); wanted != previous; wanted = FoldersToWatch()) {
    QStringList stale;
    for (const QString& folder : watcher_.directories()) {
      if (!wanted.contains(folder)) {
        stale.push_back(folder);
      }
    }
    if (!stale.isEmpty()) {
      watcher_.removePaths(stale);
    }
    QStringList added;
    for (const QString& folder : wanted) {
      if (!watcher_.directories().contains(folder)) {
        added.push_back(folder);
      }
    }
    if (!added.isEmpty()) {
      watcher_.addPaths(added);
    }
    previous = wanted;
  }
}

void SerialPortWatcher::OnFolderChanged() {
  WatchFolders();
  if (!settle_.isActive()) {
    settle_.start();
  }
}

}  // namespace yaro
