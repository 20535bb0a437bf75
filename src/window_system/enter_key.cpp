/*
 * Turns Enter into a click through one event filter on the application, which sees a key before
 * the widget it is meant for.
 */
#include "window_system/enter_key.h"

#include <QKeyEvent>
#include <QPushButton>

namespace yaro {

namespace {

class EnterPressesButtons final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) {
      return false;
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // The keypad's Enter carries KeypadModifier; with that masked out it presses the button too,
    // while Ctrl+Enter or Shift+Enter passes on.
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    auto* button = qobject_cast<QPushButton*>(watched);
    // Keys go to the focused widget, so a button that receives one has the focus.
    if (!enter || modifiers != Qt::NoModifier || button == nullptr || !button->isEnabled()) {
      return false;
    }
    // True then ends the delivery, so nothing else acts on the same key.
    button->click();
    return true;
  }
};

}  // namespace

void InstallEnterPressesButtons(QApplication& application) {
  application.installEventFilter(new EnterPressesButtons(&application));
}

}  // namespace yaro
