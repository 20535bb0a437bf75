#include "shell/settings_file.h"

#include <QFile>
#include <cstdint>
#include <span>

#include "platform/atomic_file.h"
#include "shell/settings_text.h"

namespace yaro {

std::string SettingsFilePath(const SharedState& state) {
  return state.ExeDir + kSettingsFileName;
}

bool SettingsFileExists(const SharedState& state) {
  return FileExists(SettingsFilePath(state));
}

void ReadSettingsFile(SharedState& state) {
  const std::string path = SettingsFilePath(state);
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly)) {
    throw FileAccessError("Die Datei " + path +
                          " kann nicht gelesen werden: " + file.errorString().toStdString());
  }
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    throw FileAccessError("Die Datei " + path +
                          " kann nicht gelesen werden: " + file.errorString().toStdString());
  }
  ReadSettingsText(state,
                   std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

void WriteSettingsFile(const SharedState& state) {
  const std::string text = SettingsText(state);
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()),
                                            text.size());
  WriteFileAtomically(SettingsFilePath(state), bytes, ExistingFile::Replace);
}

}  // namespace yaro
