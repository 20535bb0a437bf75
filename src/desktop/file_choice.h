// The file dialogs of the main window's menu: each made when the diver opens it and gone once
// it is answered, so that no hidden dialog keeps watching the last folder it showed.
#pragma once

#include <QString>
#include <QWidget>
#include <string>

namespace yaro {

enum class FileKind { Logbook, Program };

// Shows the dialog for the kind of file, preset with the path, over the parent; returns the chosen
// path, or the preset after a cancel. The program dialog offers the files that may be run first
// ("Programme"; on Windows "Program (*.exe)") and opens in the folder programs live in when the
// preset names no folder that is there.
std::string ChooseFile(QWidget& parent, FileKind kind, const std::string& preset);

// The dialog for an archived download's image, opened in the archive's folder (or the user's home
// when that is not there yet); returns the chosen image, or nothing after a cancel.
std::string ChooseArchivedDownload(QWidget& parent, const std::string& archiveFolder);

// The dialog for the UDDF file the whole logbook is saved in, opened in the user's home; returns
// the chosen path, ".uddf" added to a name without an extension, or nothing after a cancel. An
// existing file is not asked about here: the writer refuses it.
std::string ChooseUddfFileToSave(QWidget& parent);

}  // namespace yaro
