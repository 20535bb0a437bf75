#include "window_system/window_roles.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace yaro {

namespace {

// Only windows of a class made directly on QWidget: QDialog, QMainWindow and their kin have
// roles of their own.
QAccessibleInterface* WindowWithItsRole(const QString& /*className*/, QObject* object) {
  auto* window = qobject_cast<QWidget*>(object);
  if (window == nullptr || !window->isWindow() ||
      window->metaObject()->superClass() != &QWidget::staticMetaObject) {
    return nullptr;
  }
  const bool dialog = window->windowType() == Qt::Dialog;
  return new QAccessibleWidget(window, dialog ? QAccessible::Dialog : QAccessible::Window);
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
