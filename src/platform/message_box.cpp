#include "platform/message_box.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

namespace yaro {

namespace {

void ShowBox(QMessageBox::Icon icon, const QString& text) {
  // Over the active window, which gets the focus back when the box is closed. The box blocks
  // every window of the program.
  QMessageBox box(icon, ApplicationTitle(), text, QMessageBox::NoButton,
                  QApplication::activeWindow());
  box.setWindowModality(Qt::ApplicationModal);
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

QString WithFullStop(const QString& message) {
  return message.endsWith('.') ? message : message + '.';
}

void ShowMessage(const QString& text) {
  ShowBox(QMessageBox::NoIcon, text);
}

void ShowErrorBox(const QString& message) {
  ShowBox(QMessageBox::Critical, WithFullStop(message));
}

}  // namespace yaro
