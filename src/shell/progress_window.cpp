/*
 * Shows a progress bar, a text and a button, and lets the caller keep events moving through
 * ProcessMessages and WaitForByteOrMessage. ResetProgress sets the range and the step by which
 * StepProgress then advances.
 */
#include "shell/progress_window.h"

#include <QCloseEvent>
#include <algorithm>

#include "platform/auto_size_labels.h"
#include "platform/handler_guard.h"
#include "platform/modal_show.h"
#include "platform/process_messages.h"
#include "platform/window_border.h"
#include "ui_progress_window.h"

namespace yaro {

TForm2::TForm2(SharedState& state, QWidget* parent)
    : QWidget(parent), state_(state), ui_(std::make_unique<Ui::TForm2>()) {
  ui_->setupUi(this);
  SetBorder(*this, Border::WithoutControls);
  AutoSizeLabels(*this);
  connect(ui_->Button1, &QPushButton::clicked, this,
          [this] { Guarded([this] { Button1Click(); }); });
}

TForm2::~TForm2() = default;

void TForm2::ResetProgress(int minimum, int maximum, int step) {
  ui_->ProgressBar1->setRange(minimum, maximum);
  ui_->ProgressBar1->setValue(minimum);
  step_ = step;
}

// The bar stays full for the steps past its maximum.
void TForm2::StepProgress() {
  // With maximum 100, value 95 and step 10, min gives 100; QProgressBar ignores a value outside
  // its range, so the bar would otherwise stop at 95.
  ui_->ProgressBar1->setValue(
      std::min(ui_->ProgressBar1->value() + step_, ui_->ProgressBar1->maximum()));
}

void TForm2::SetLabel1(const std::string& text) {
  ui_->Label1->setText(QString::fromStdString(text));
  ui_->Label1->adjustSize();
}

void TForm2::Show() {
  ShowWindow(*this);
}

void TForm2::Hide() {
  hide();
  if (parentWidget() != nullptr) {
    // Redrawn at once, not from the event loop, which the caller may not reach for a while.
    parentWidget()->repaint();
  }
}

void TForm2::ProcessMessages() {
  // Qualified, because the bare name would find this method again and recurse without end.
  yaro::ProcessMessages();
}

void TForm2::WaitForByteOrMessage() {
  WaitForMessage();
}

void TForm2::closeEvent(QCloseEvent* event) {
  event->ignore();
}

void TForm2::Button1Click() {
  yaro::Button1Click(state_);
}

}  // namespace yaro
