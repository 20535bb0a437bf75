/*
 * Shows how a reception proceeds and stays open until Hide: a close event is ignored, and a
 * minimised window is restored. ResetProgress sets the range and the step that StepProgress then
 * adds through the paced bar. The cancel button only emits a signal; ending the reception is left
 * to whoever is connected.
 */
#include "desktop/progress_window.h"

#include <QCloseEvent>
#include <QTimer>

#include "regional/translated_text.h"
#include "ui_progress_window.h"
#include "window_system/auto_size_labels.h"
#include "window_system/modal_show.h"
#include "window_system/window_border.h"

namespace yaro {

ProgressWindow::ProgressWindow(QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::ProgressWindow>()) {
  ui_->setupUi(this);
  progress_ = std::make_unique<PacedProgress>(*ui_->progressBar);
  SetBorder(*this, Border::WithoutControls);
  // Its room in the form, which the sizing of the empty label would take away.
  silenceArea_ = ui_->silenceLabel->geometry();
  AutoSizeLabels(*this);
  ShowSilence(false);
  connect(ui_->cancelButton, &QPushButton::clicked, this, &ProgressWindow::cancelClicked);
}

ProgressWindow::~ProgressWindow() = default;

void ProgressWindow::ResetProgress(int minimum, int maximum, int step) {
  progress_->Reset(minimum, maximum);
  step_ = step;
  ShowSilence(false);
}

void ProgressWindow::StepProgress() {
  progress_->Advance(step_);
}

void ProgressWindow::SetStatusText(const CoreText& text) {
  ui_->statusLabel->setText(TranslatedText(text));
  ui_->statusLabel->adjustSize();
}

void ProgressWindow::ShowSilence(bool silent) {
  ui_->silenceLabel->setText(silent ? TranslatedText(kSilenceText) : QString());
  ui_->silenceLabel->setGeometry(silenceArea_);
  ui_->silenceLabel->setVisible(silent);
}

void ProgressWindow::Show() {
  ShowWindow(*this);
  BringToFront();
}

void ProgressWindow::Hide() {
  progress_->Stop();
  hide();
  if (parentWidget() != nullptr) {
    // repaint paints at once, where update would wait for the event loop.
    parentWidget()->repaint();
  }
}

void ProgressWindow::BringToFront() {
  raise();
  activateWindow();
  ui_->cancelButton->setFocus();
}

void ProgressWindow::closeEvent(QCloseEvent* event) {
  // An ignored close event leaves the window open; Hide still works, because hide() sends no close
  // event.
  event->ignore();
}

void ProgressWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The restoring below changes the window state too; isMinimized keeps that change from starting
  // another round.
  if (event->type() != QEvent::WindowStateChange || !isMinimized()) {
    return;
  }
  // Not from inside the state change that is still being delivered.
  QTimer::singleShot(0, this, [this] {
    // The main window comes first, so that this one is not restored above a minimised parent.
    if (parentWidget() != nullptr && parentWidget()->window()->isMinimized()) {
      parentWidget()->window()->showNormal();
    }
    showNormal();
    BringToFront();
  });
}

}  // namespace yaro
