#include "window_system/restore_when_alone.h"

#include <QEvent>
#include <QTimer>
#include <QWindow>

namespace yaro {

namespace {

// The owner counts as on the screen while its own window is mapped, minimised or not: a window
// manager minimises the owner's windows with it and brings them back with it.
bool OwnerOnScreen(const QWidget& window) {
  const QWidget* owner = window.parentWidget();
  if (owner == nullptr) {
    return false;
  }
  const QWindow* handle = owner->window()->windowHandle();
  return handle != nullptr && handle->isVisible();
}

class MinimiseWatch final : public QObject {
 public:
  explicit MinimiseWatch(QWidget& window) : QObject(&window), window_(window) {
    window.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &window_ && event->type() == QEvent::WindowStateChange &&
        window_.isMinimized() && !OwnerOnScreen(window_)) {
      // Not from inside the state change that is still being delivered.
      QTimer::singleShot(0, &window_, [this] {
        window_.showNormal();
        window_.activateWindow();
      });
    }
    return false;
  }

 private:
  QWidget& window_;
};

}  // namespace

void RestoreWhenMinimisedAlone(QWidget& window) {
  new MinimiseWatch(window);
}

}  // namespace yaro
