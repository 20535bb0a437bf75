// The Tauchbuch window: every dive of every computer in the archive once, oldest first, numbered
// across the whole history, in the dive list's columns with the computer's serial number. What
// the history left out is said below the list. A double-click or Enter on a line, "Profil",
// "Profil anzeigen" in a line's context menu or Ctrl+P shows the dive's profile in a window that
// follows the selection (F6 moves the keys there and back); "Als UDDF speichern…" writes the whole
// history into one UDDF file.
#pragma once

#include <QAction>
#include <QWidget>
#include <filesystem>
#include <memory>
#include <optional>

#include "archive_on_disk/archive_history.h"

namespace Ui {
class LogbookWindow;
}

namespace yaro {

class ProfileWindow;

class LogbookWindow final : public QWidget {
  Q_OBJECT

 public:
  explicit LogbookWindow(QWidget* parent);
  ~LogbookWindow() override;

  // Reads the archive folder and lists its history, replacing what was shown. An archive that
  // cannot be read closes the window and is thrown (FileAccessError).
  void ShowArchive(const std::filesystem::path& archive);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void onShowProfileTriggered();
  void onSwitchToProfileTriggered();
  void onSelectionChanged();
  void onContextMenuRequested(const QPoint& position);
  void onSaveUddfClicked();

  void FillDiveList();
  void ShowLeftOut();
  // The history's dive on the selected line; none for the empty archive's line or no selection.
  std::optional<std::size_t> SelectedDive() const;
  void ShowSelectedDiveInProfileWindow();
  QRect ButtonsArea() const;
  void WriteUddf(const std::string& path);

  ArchiveHistory read_;
  std::unique_ptr<Ui::LogbookWindow> ui_;
  QAction* showProfileAction_;
  QAction* switchToProfileAction_;
  ProfileWindow* profileWindow_;  // a child window, owned by this one
};

}  // namespace yaro
