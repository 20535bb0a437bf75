/*
 * Shows a fixed dialog that OK closes, and drops the keys that IgnoredByInformationDialogs picks
 * out before QDialog sees them.
 */
#include "shell/about_box.h"

#include "platform/auto_size_labels.h"
#include "platform/window_border.h"
#include "shell/information_dialog.h"
#include "ui_about_box.h"

namespace yaro {

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TAboutBox>()) {
  ui_->setupUi(this);
  SetBorder(*this, Border::Dialog);
  AutoSizeLabels(*this);
  connect(ui_->OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

// Defined here because unique_ptr needs the complete Ui::TAboutBox to delete it.
TAboutBox::~TAboutBox() = default;

void TAboutBox::keyPressEvent(QKeyEvent* event) {
  if (!IgnoredByInformationDialogs(*event)) {
    QDialog::keyPressEvent(event);
  }
}

}  // namespace yaro
