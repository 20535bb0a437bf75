/*
 * Switches one window between two pages, the painted profile of a dive and a text. The window
 * starts on the text page, and ShowDive chooses the page by whether the dive carries a profile.
 * Both text cases go through ShowTextPage.
 */
#include "shell/profile_window.h"

#include <QKeyEvent>

#include "decoding/profile_samples.h"
#include "divelist/profile_caption.h"
#include "regional/regional_settings.h"
#include "shell/profile_view.h"
#include "ui_profile_window.h"

namespace yaro {

ProfileWindow::ProfileWindow(QWidget* parent)
    : QWidget(parent, Qt::Window), ui_(std::make_unique<Ui::ProfileWindow>()) {
  ui_->setupUi(this);
  ShowNoDive();
}

ProfileWindow::~ProfileWindow() = default;

void ProfileWindow::ShowDive(const Dive& dive) {
  setWindowTitle(QString::fromStdString(ProfileCaption(dive)));
  if (!dive.profile) {
    ShowTextPage(kNoProfileText);
    return;
  }
  ui_->profileView->SetProfile(ProfilePoints(dive.profile->bytes),
                               QString::fromStdString(RegionalDecimalSeparator()));
  ui_->pages->setCurrentWidget(ui_->profilePage);
}

void ProfileWindow::ShowNoDive() {
  setWindowTitle(kProfileCaption);
  ShowTextPage(kNoDiveText);
}

const ProfileView& ProfileWindow::view() const {
  return *ui_->profileView;
}

void ProfileWindow::keyPressEvent(QKeyEvent* event) {
  // A bare Escape closes the window; with a modifier held, or for another key, QWidget handles the
  // event.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

void ProfileWindow::ShowTextPage(const char* text) {
  // Emptied as well, so that view() does not go on handing out the points of the dive shown
  // before.
  ui_->profileView->SetProfile({}, {});
  ui_->messageLabel->setText(QString::fromUtf8(text));
  ui_->pages->setCurrentWidget(ui_->messagePage);
}

}  // namespace yaro
