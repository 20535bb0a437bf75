/*
 * Sets up a form whose OK button accepts it, and drops the keys that IgnoredByInformationDialogs
 * picks out.
 */
#include "shell/disclaimer.h"

#include "platform/auto_size_labels.h"
#include "platform/window_border.h"
#include "shell/information_dialog.h"
#include "ui_disclaimer.h"

namespace yaro {

TForm3::TForm3(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TForm3>()) {
  ui_->setupUi(this);
  SetBorder(*this, Border::Dialog);
  AutoSizeLabels(*this);
  connect(ui_->OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

// Defined here because unique_ptr needs the complete Ui::TForm3 to delete it.
TForm3::~TForm3() = default;

void TForm3::keyPressEvent(QKeyEvent* event) {
  if (!IgnoredByInformationDialogs(*event)) {
    QDialog::keyPressEvent(event);
  }
}

}  // namespace yaro
