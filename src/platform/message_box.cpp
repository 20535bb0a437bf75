#include "platform/message_box.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

namespace yaro {

namespace {

void ShowBox(QMessageBox::Icon icon, const QString& text) {
  // Without a parent the box stands in the middle of the screen and blocks every window.
  QMessageBox box(icon, ApplicationTitle(), text);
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
