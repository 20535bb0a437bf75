#include "window_system/window_roles.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace yaro {

namespace {

// Only windows and dialogs of a class made directly on QWidget: QDialog, QMainWindow and their
// kin have roles of their own, and so has a menu (a popup made on QWidget too), which a plain
// window's interface would leave without its entries.
QAccessibleInterface* WindowWithItsRole(const QString& /*className*/, QObject* object) {
  auto* window = qobject_cast<QWidget*>(object);
  if (window == nullptr || !window->isWindow() ||
      window->metaObject()->superClass() != &QWidget::staticMetaObject) {
    return nullptr;
  }
  const Qt::WindowType type = window->windowType();
  if (type != Qt::Window && type != Qt::Dialog) {
    return nullptr;
  }
  return new QAccessibleWidget(window,
                               type == Qt::Dialog ? QAccessible::Dialog : QAccessible::Window);
}

}  // namespace

void InstallWindowRoles() {
  static const bool installed = [] {
    QAccessible::installFactory(WindowWithItsRole);
    return true;
  }();
  static_cast<void>(installed);
}

}  // namespace yaro
