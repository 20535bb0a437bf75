#include "window_system/message_box.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

#include "transfer/sentence.h"
#include "window_system/restore_when_alone.h"

namespace yaro {

namespace {

// The window the box belongs to, which the window system keeps it above and minimises it with:
// the open modal window or the active one, unless it has just been hidden (the progress window
// at the end of a reception), else the program's window that belongs to no other.
QWidget* Owner() {
  for (QWidget* window : {QApplication::activeModalWidget(), QApplication::activeWindow()}) {
    if (window != nullptr && window->isVisible()) {
      return window;
    }
  }
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->isVisible() && window->parentWidget() == nullptr) {
      return window;
    }
  }
  return nullptr;
}

void ShowBox(QMessageBox::Icon icon, const QString& text, QWidget* owner) {
  // Over its owner, which gets the focus back when the box is closed. The box blocks every
  // window of the program.
  QMessageBox box(icon, ApplicationTitle(), text, QMessageBox::NoButton,
                  owner != nullptr ? owner->window() : Owner());
  // Our texts hold no markup; a file name or a record's line that looks like some stays as written.
  box.setTextFormat(Qt::PlainText);
  box.setWindowModality(Qt::ApplicationModal);
  RestoreWhenMinimisedAlone(box);
  box.setObjectName(icon == QMessageBox::Critical ? "ErrorBox" : "MessageBox");
  QPushButton* ok = box.addButton("OK", QMessageBox::AcceptRole);
  box.setDefaultButton(ok);
  box.setEscapeButton(ok);
  box.exec();
}

}  // namespace

QString ApplicationTitleOf(const QString& executablePath) {
  const QString name = QFileInfo(executablePath).completeBaseName();
  return name.left(1) + name.mid(1).toLower();
}

QString ApplicationTitle() {
  return ApplicationTitleOf(QCoreApplication::applicationFilePath());
}

void ShowMessage(const QString& text, QWidget* owner) {
  ShowBox(QMessageBox::NoIcon, text, owner);
}

void ShowErrorBox(const QString& message, QWidget* owner) {
  ShowBox(QMessageBox::Critical, QString::fromStdString(Sentence(message.toStdString())), owner);
}

}  // namespace yaro
