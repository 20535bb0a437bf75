#include "desktop/information_dialog.h"

#include <QKeyEvent>

#include "program_version/program_version.h"
#include "ui_about_box.h"
#include "ui_disclaimer.h"
#include "window_system/auto_size_labels.h"
#include "window_system/window_border.h"

namespace yaro {

namespace {

// The form's widgets belong to the dialog once set up; only its OK button is needed afterwards.
template <typename GeneratedForm>
QPushButton* SetUpForm(QDialog& dialog) {
  GeneratedForm form;
  form.setupUi(&dialog);
  return form.okButton;
}

// The form holds the label's text around the version, which comes from the build, as the one
// that --version prints and the UDDF file names.
QPushButton* SetUpAboutBox(QDialog& dialog) {
  Ui::AboutBox form;
  form.setupUi(&dialog);
  form.versionLabel->setText(
      form.versionLabel->text().arg(QString::fromStdString(ProgramVersion())));
  return form.okButton;
}

}  // namespace

InformationDialog::InformationDialog(Form form, QWidget* parent) : QDialog(parent) {
  QPushButton* okButton =
      form == Form::AboutBox ? SetUpAboutBox(*this) : SetUpForm<Ui::DisclaimerDialog>(*this);
  SetBorder(*this, Border::Dialog);
  AutoSizeLabels(*this);
  connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
}

void InformationDialog::keyPressEvent(QKeyEvent* event) {
  if (event->key() != Qt::Key_Escape) {
    QDialog::keyPressEvent(event);
  }
}

}  // namespace yaro
