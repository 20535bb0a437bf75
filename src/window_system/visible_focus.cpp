#include "window_system/visible_focus.h"

#include <QEvent>
#include <QWidget>

namespace yaro {

namespace {

// What Qt sets on a window once Tab has been pressed there, set at its showing.
class ShowsFocus final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
      auto* widget = static_cast<QWidget*>(watched);
      if (widget->isWindow()) {
        widget->setAttribute(Qt::WA_KeyboardFocusChange);
      }
    }
    return false;
  }
};

}  // namespace

void InstallVisibleFocus(QApplication& application) {
  application.installEventFilter(new ShowsFocus(&application));
}

}  // namespace yaro
