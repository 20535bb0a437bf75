#include "desktop/file_choice.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QListView>
#include <QScreen>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QTreeView>
#include <algorithm>

#include "window_system/modal_show.h"

namespace yaro {

namespace {

// On Windows "*.*" matches every file; elsewhere it would hide the files without an extension,
// which is how programs are named there.
#ifdef _WIN32
constexpr const char* kAllFilesFilter = QT_TRANSLATE_NOOP("yaro::FileChoice", "Alle Dateien (*.*)");
constexpr const char* kProgramFilter = QT_TRANSLATE_NOOP("yaro::FileChoice", "Program (*.exe)");
#else
constexpr const char* kAllFilesFilter = QT_TRANSLATE_NOOP("yaro::FileChoice", "Alle Dateien (*)");
// A name does not tell a program here; the proxy below shows the files that may be run.
constexpr const char* kProgramFilterName = QT_TRANSLATE_NOOP("yaro::FileChoice", "Programme");
constexpr const char* kProgramFilter = QT_TRANSLATE_NOOP("yaro::FileChoice", "Programme (*)");
constexpr const char* kProgramFolder = "/usr/bin";
#endif
constexpr const char* kLogbookFilter = QT_TRANSLATE_NOOP("yaro::FileChoice", "Logbook (*.log)");
constexpr const char* kArchivedDownloadFilter =
    QT_TRANSLATE_NOOP("yaro::FileChoice", "Archivierte Übertragung (*.bin)");
constexpr const char* kUddfFileFilter =
    QT_TRANSLATE_NOOP("yaro::FileChoice", "UDDF-Datei (*.uddf)");

// A text of the dialog in the diver's language.
QString Translated(const char* text) {
  return QCoreApplication::translate("yaro::FileChoice", text);
}

// Qt's own dialog opens at 622 × 408, its sidebar too narrow for "Computer".
constexpr QSize kRoomySize(760, 480);

// While the program filter is chosen, the files that may not be run are hidden; folders stay,
// so that the diver can go through them.
class ProgramsOnly final : public QSortFilterProxyModel {
 public:
  using QSortFilterProxyModel::QSortFilterProxyModel;

  void SetActive(bool active) {
    active_ = active;
    invalidateFilter();
  }

 protected:
  bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (!active_ || files == nullptr) {
      return true;
    }
    const QFileInfo file = files->fileInfo(files->index(row, 0, parent));
    return file.isDir() || file.isExecutable();
  }

 private:
  bool active_ = false;
};

// The columns beside the names widened to what they show, once the folder is read.
void WidenDetailColumns(QTreeView& details) {
  QHeaderView& header = *details.header();
  // The tree view keeps the width its rows need to itself; the item view tells it.
  const QAbstractItemView& rows = details;
  for (int column = 1; column < header.count(); ++column) {
    header.resizeSection(column,
                         std::max(header.sectionSize(column), rows.sizeHintForColumn(column)));
  }
}

// Larger than Qt makes it, within the screen; the sidebar as wide as its entries, and the columns
// beside the names as wide as what they show ("34,5 KiB").
void MakeRoomy(QFileDialog& dialog) {
  QSize size = kRoomySize;
  if (const QScreen* screen = dialog.screen()) {
    size = size.boundedTo(screen->availableGeometry().size());
  }
  dialog.resize(size);
  auto* splitter = dialog.findChild<QSplitter*>("splitter");
  auto* sidebar = dialog.findChild<QListView*>("sidebar");
  if (splitter != nullptr && sidebar != nullptr && splitter->count() == 2) {
    const int sidebarWidth = sidebar->sizeHintForColumn(0) + 2 * sidebar->frameWidth() +
                             sidebar->verticalScrollBar()->sizeHint().width();
    splitter->setSizes({sidebarWidth, size.width() - sidebarWidth});
  }
  auto* details = dialog.findChild<QTreeView*>("treeView");
  auto* files = dialog.findChild<QFileSystemModel*>();
  if (details != nullptr && files != nullptr) {
    QObject::connect(files, &QFileSystemModel::directoryLoaded, details,
                     [details] { WidenDetailColumns(*details); });
  }
}

// The program filter hides what may not be run; "Alle Dateien" shows every file.
void OfferPrograms(QFileDialog& dialog) {
#ifndef _WIN32
  // "Programme" and "Alle Dateien": the pattern of both is "*", which would only mislead.
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  auto* programs = new ProgramsOnly(&dialog);
  dialog.setProxyModel(programs);
  programs->SetActive(true);
  // The filter comes as shown, without its pattern; either way it starts with its name.
  QObject::connect(&dialog, &QFileDialog::filterSelected, programs,
                   [programs](const QString& filter) {
                     programs->SetActive(filter.startsWith(Translated(kProgramFilterName)));
                   });
#else
  (void)dialog;
#endif
}

// The preset when it lies in a folder that is there, else the folder programs live in.
void PresetOrProgramFolder(QFileDialog& dialog, const QString& preset) {
#ifndef _WIN32
  const QFileInfo presetFile(preset);
  if (!presetFile.isAbsolute() || !presetFile.dir().exists()) {
    dialog.setDirectory(kProgramFolder);
    return;
  }
#endif
  dialog.selectFile(preset);
}

}  // namespace

std::string ChooseFile(QWidget& parent, FileKind kind, const std::string& preset) {
  const bool program = kind == FileKind::Program;
  const QString presetPath = QString::fromStdString(preset);
  QFileDialog dialog(&parent);
  dialog.setObjectName(program ? "logbookProgramDialog" : "logFileDialog");
  // Qt's own dialog on every desktop, so that the program filter and the size hold.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setWindowTitle(program
                            ? QCoreApplication::translate("yaro::FileChoice", "Program auswählen")
                            : QCoreApplication::translate("yaro::FileChoice", "Logbook auswählen"));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::AnyFile);
  const QString filter = Translated(program ? kProgramFilter : kLogbookFilter);
  dialog.setNameFilters({filter, Translated(kAllFilesFilter)});
  dialog.selectNameFilter(filter);
  if (program) {
    OfferPrograms(dialog);
    PresetOrProgramFolder(dialog, presetPath);
  } else {
    dialog.selectFile(presetPath);
  }
  MakeRoomy(dialog);
  if (ShowModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
    return preset;
  }
  return QDir::toNativeSeparators(dialog.selectedFiles().first()).toStdString();
}

std::string ChooseArchivedDownload(QWidget& parent, const std::string& archiveFolder) {
  QFileDialog dialog(&parent);
  dialog.setObjectName("archivedDownloadDialog");
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setWindowTitle(
      QCoreApplication::translate("yaro::FileChoice", "Archivierte Übertragung öffnen"));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  const QString archived = Translated(kArchivedDownloadFilter);
  dialog.setNameFilters({archived, Translated(kUddfFileFilter), Translated(kAllFilesFilter)});
  dialog.selectNameFilter(archived);
  const QString folder = QString::fromStdString(archiveFolder);
  dialog.setDirectory(QDir(folder).exists() ? folder : QDir::homePath());
  MakeRoomy(dialog);
  if (ShowModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
    return "";
  }
  return QDir::toNativeSeparators(dialog.selectedFiles().first()).toStdString();
}

std::string ChooseUddfFileToSave(QWidget& parent) {
  QFileDialog dialog(&parent);
  dialog.setObjectName("uddfFileDialog");
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.setWindowTitle(QCoreApplication::translate("yaro::FileChoice", "Als UDDF speichern"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilters({Translated(kUddfFileFilter), Translated(kAllFilesFilter)});
  dialog.setDefaultSuffix("uddf");
  dialog.setDirectory(QDir::homePath());
  MakeRoomy(dialog);
  if (ShowModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
    return "";
  }
  return QDir::toNativeSeparators(dialog.selectedFiles().first()).toStdString();
}

}  // namespace yaro
