/*
 * Registers a factory with Qt's accessibility that gives three windows, recognised by class name,
 * an explicit role. For other objects it returns null, which lets Qt go on looking.
 */
#include "desktop/window_roles.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace yaro {

namespace {

QAccessibleInterface* WindowWithItsRole(const QString& className, QObject* object) {
  QAccessible::Role role = QAccessible::NoRole;
  if (className == "yaro::ProgressWindow" || className == "yaro::ProfileWindow") {
    role = QAccessible::Dialog;
  } else if (className == "yaro::LogbookWindow") {
    role = QAccessible::Window;
  }
  auto* window = qobject_cast<QWidget*>(object);
  return role == QAccessible::NoRole || window == nullptr ? nullptr
                                                          : new QAccessibleWidget(window, role);
}

}  // namespace

void InstallWindowRoles() {
  // The initialiser of a function-local static runs once, even when first calls coincide.
  static const bool installed = [] {
    QAccessible::installFactory(WindowWithItsRole);
    return true;
  }();
  static_cast<void>(installed);
}

}  // namespace yaro
