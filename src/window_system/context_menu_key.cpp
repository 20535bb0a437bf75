/*
 * An event filter on the application sees a key press before the widget it is meant for. Shift+F10
 * becomes a keyboard context menu event, sent to that same widget, and the key press itself goes
 * no further.
 */
#include "window_system/context_menu_key.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QWidget>

namespace yaro {

namespace {

class ShiftF10OpensContextMenus final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) {
      return false;
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    auto* widget = qobject_cast<QWidget*>(watched);
    // Shift must be the only modifier, so Ctrl+Shift+F10 passes through. So does a key press on
    // its way to a QWindow, which is no widget.
    if (key->key() != Qt::Key_F10 || key->modifiers() != Qt::ShiftModifier || widget == nullptr ||
        !widget->isEnabled()) {
      return false;
    }
    // Where the Menu key puts it: at the text cursor, or a list's current line.
    const QPoint position = widget->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    QContextMenuEvent menu(QContextMenuEvent::Keyboard, position, widget->mapToGlobal(position),
                           key->modifiers());
    QCoreApplication::sendEvent(widget, &menu);
    return true;
  }
};

}  // namespace

void InstallShiftF10OpensContextMenus(QApplication& application) {
  application.installEventFilter(new ShiftF10OpensContextMenus(&application));
}

}  // namespace yaro
