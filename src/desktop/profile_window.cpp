#include "desktop/profile_window.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWindow>
#include <utility>
#include <vector>

#include "decoding/profile_samples.h"
#include "desktop/profile_view.h"
#include "divelist/profile_caption.h"
#include "regional/regional_settings.h"
#include "regional/translated_text.h"
#include "ui_profile_window.h"
#include "window_system/window_placement.h"

namespace yaro {

ProfileWindow::ProfileWindow(QWidget* parent)
    // A dialog to the window system, transient for the list. Some window managers (openbox)
    // keep a modal window above every window of its owner, its own dialogs included; only the
    // layer above all others keeps the profile in view while the list is open.
    : QWidget(parent, Qt::Dialog | Qt::WindowStaysOnTopHint),
      ui_(std::make_unique<Ui::ProfileWindow>()) {
  ui_->setupUi(this);
  setAttribute(Qt::WA_ShowWithoutActivating);
  ShowNoDive();
  // Above all others only while YARO is the active program, not above the diver's other ones.
  connect(qApp, &QGuiApplication::applicationStateChanged, this,
          [this](Qt::ApplicationState state) {
            if (windowHandle() != nullptr) {
              windowHandle()->setFlag(Qt::WindowStaysOnTopHint,
                                      state == Qt::ApplicationActive && !overTheOwner_);
            }
          });
}

ProfileWindow::~ProfileWindow() = default;

void ProfileWindow::ShowDive(const Dive& dive) {
  setWindowTitle(TranslatedText(ProfileCaptionText(dive)));
  if (!dive.profile) {
    ShowTextPage(TranslatedText(kNoProfileText));
    return;
  }
  std::vector<ProfilePoint> points = ProfilePoints(dive.profile->bytes);
  if (points.empty()) {
    ShowTextPage(TranslatedText(kNoSamplesText));
    return;
  }
  // The curve is only painted: a screen reader reads the window's description instead.
  setAccessibleDescription(
      TranslatedText(ProfileDescriptionText(dive, points, RegionalDecimalSeparator())));
  ui_->profileView->SetProfile(std::move(points), dive.depthCentimetres,
                               QString::fromStdString(RegionalDecimalSeparator()));
  ui_->pages->setCurrentWidget(ui_->profilePage);
}

void ProfileWindow::ShowBeside(const QWidget& owner, const QRect& keepFree) {
  if (!isVisible()) {
    // Where even its least size found no room beside the list, it lies over the list's lines;
    // kept on top there, the diver could not bring the list back in front of it.
    overTheOwner_ = PlaceBesideTheOwner(*this, owner, keepFree).intersects(owner.frameGeometry());
    setWindowFlag(Qt::WindowStaysOnTopHint, !overTheOwner_);
  }
  show();
  raise();
}

void ProfileWindow::TakeTheKeys(const QWidget& owner, const QRect& keepFree) {
  ShowBeside(owner, keepFree);
  activateWindow();
}

void ProfileWindow::ShowNoDive() {
  setWindowTitle(TranslatedText(kProfileCaption));
  ShowTextPage(TranslatedText(kNoDiveText));
}

const ProfileView& ProfileWindow::view() const {
  return *ui_->profileView;
}

void ProfileWindow::keyPressEvent(QKeyEvent* event) {
  if (event->modifiers() != Qt::NoModifier) {
    QWidget::keyPressEvent(event);
  } else if (event->key() == Qt::Key_Escape) {
    close();
    GiveTheKeysBack();
  } else if (event->key() == Qt::Key_F6) {
    GiveTheKeysBack();
  } else {
    QWidget::keyPressEvent(event);
  }
}

void ProfileWindow::GiveTheKeysBack() {
  parentWidget()->activateWindow();
}

void ProfileWindow::ShowTextPage(const QString& text) {
  ui_->profileView->SetProfile({}, 0, {});
  ui_->messageLabel->setText(text);
  ui_->pages->setCurrentWidget(ui_->messagePage);
  setAccessibleDescription(text);
}

}  // namespace yaro
