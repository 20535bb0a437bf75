// What a screen reader finds in each window: every control the keys reach and every list has a
// name, in German and in English, and the windows have the roles of windows.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QListWidget>

#include "desktop/logbook_window.h"
#include "desktop/profile_window.h"
#include "program_fixture.h"

namespace yaro {
namespace {

using testing::ProgramTest;

bool NeedsAName(const QAccessibleInterface& node) {
  const QAccessible::Role role = node.role();
  return node.state().focusable || role == QAccessible::List || role == QAccessible::ProgressBar ||
         role == QAccessible::EditableText;
}

// Each control that needs a name and has none, by its object name and role.
void CollectUnnamed(QAccessibleInterface* node, QStringList& unnamed) {
  if (node == nullptr || node->state().invisible) {
    return;
  }
  if (NeedsAName(*node) && node->text(QAccessible::Name).trimmed().isEmpty()) {
    const QObject* object = node->object();
    unnamed.append((object != nullptr ? object->objectName() : QString("?")) + " (role " +
                   QString::number(node->role()) + ")");
  }
  for (int i = 0; i < node->childCount(); ++i) {
    CollectUnnamed(node->child(i), unnamed);
  }
}

QStringList UnnamedIn(QWidget& window) {
  QStringList unnamed;
  CollectUnnamed(QAccessible::queryAccessibleInterface(&window), unnamed);
  return unnamed;
}

class AccessibleNamesTest : public ProgramTest {};

// Once the settings are read, the path fields hold only their paths, which name nothing.
TEST_F(AccessibleNamesTest, TheMainWindowNamesEveryControl) {
  SetPresentPorts({1});
  WriteSettings("a.log\r\nprog\r\n1\r\n");
  Start();
  EXPECT_EQ(UnnamedIn(Main()).join(", ").toStdString(), "");
}

// The port buttons lie in their group, so that a screen reader says the group with each.
TEST_F(AccessibleNamesTest, ThePortButtonsAreInTheirGroup) {
  WriteSettings("a.log\r\nprog\r\n1\r\n");
  Start();
  for (int number = 1; number <= 4; ++number) {
    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(&PortButton(number));
    ASSERT_NE(button, nullptr);
    ASSERT_NE(button->parent(), nullptr);
    EXPECT_EQ(button->parent()->object()->objectName(), "portGroup") << "COM" << number;
  }
}

// The windows have the roles of windows, not of fillers, so that a screen reader says where the
// diver is.
struct RoleCase {
  const char* name;
  QWidget& (*window)(Program& program);
  QAccessible::Role role;
};

class WindowRoleTest : public ProgramTest, public ::testing::WithParamInterface<RoleCase> {};

TEST_P(WindowRoleTest, IsAWindowToAScreenReader) {
  WriteSettings("a.log\r\nprog\r\n1\r\n");
  Start();
  QAccessibleInterface* window =
      QAccessible::queryAccessibleInterface(&GetParam().window(*program_));
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->role(), GetParam().role);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, WindowRoleTest,
    ::testing::Values(
        RoleCase{"MainWindow", [](Program& p) -> QWidget& { return p.mainWindow; },
                 QAccessible::Window},
        RoleCase{"ProgressWindow", [](Program& p) -> QWidget& { return p.progressWindow; },
                 QAccessible::Dialog},
        RoleCase{"DiveList", [](Program& p) -> QWidget& { return p.diveListDialog; },
                 QAccessible::Dialog},
        RoleCase{"Tauchbuch",
                 [](Program& p) -> QWidget& { return *p.mainWindow.findChild<LogbookWindow*>(); },
                 QAccessible::Window},
        RoleCase{
            "ProfileWindow",
            [](Program& p) -> QWidget& { return *p.diveListDialog.findChild<ProfileWindow*>(); },
            QAccessible::Dialog}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace yaro
