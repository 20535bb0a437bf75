// What a screen reader finds in each window: every control the keys reach and every list has a
// name, in German and in English, and the windows have the roles of windows.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <filesystem>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

#include "decoding/decoded_transfer.h"
#include "desktop/logbook_window.h"
#include "desktop/profile_window.h"
#include "english_texts.h"
#include "program_fixture.h"
#include "support/sample_transfer.h"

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

const UnpackedTransfer& Sample() {
  static const UnpackedTransfer transfer = testing::SampleTransfer();
  return transfer;
}

// Each window as the diver meets it, in German or English; every control the keys reach and
// every list has a name. The main window once the settings are read: its path fields then hold
// only their paths, which name nothing.
enum class Language { German, English };

struct ShownWindow {
  const char* name;
  QWidget& (*show)(Program& program, std::unique_ptr<QWidget>& own);
};

class WindowNamesTest : public ProgramTest,
                        public ::testing::WithParamInterface<std::tuple<ShownWindow, Language>> {};

TEST_P(WindowNamesTest, NamesEveryControlTheKeysReach) {
  std::optional<testing::EnglishTexts> english;
  if (std::get<Language>(GetParam()) == Language::English) {
    english.emplace();
    ASSERT_TRUE(english->Installed());
  }
  SetPresentPorts({1});
  WriteSettings("a.log\r\nprog\r\n1\r\n");
  Start();
  std::unique_ptr<QWidget> own;
  QWidget& window = std::get<ShownWindow>(GetParam()).show(*program_, own);
  EXPECT_EQ(UnnamedIn(window).join(", ").toStdString(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Windows, WindowNamesTest,
    ::testing::Combine(
        ::testing::Values(ShownWindow{"MainWindow",
                                      [](Program& program, std::unique_ptr<QWidget>&) -> QWidget& {
                                        return program.mainWindow;
                                      }},
                          ShownWindow{"ProgressWindow",
                                      [](Program& program, std::unique_ptr<QWidget>&) -> QWidget& {
                                        program.progressWindow.Show();
                                        return program.progressWindow;
                                      }},
                          ShownWindow{"DiveList",
                                      [](Program& program, std::unique_ptr<QWidget>&) -> QWidget& {
                                        program.diveListDialog.ShowTransfer(Sample());
                                        program.diveListDialog.show();
                                        return program.diveListDialog;
                                      }},
                          ShownWindow{"Tauchbuch",
                                      [](Program&, std::unique_ptr<QWidget>& own) -> QWidget& {
                                        auto window = std::make_unique<LogbookWindow>(nullptr);
                                        window->ShowArchive(
                                            std::filesystem::path("/nonexistent-archive"));
                                        window->show();
                                        own = std::move(window);
                                        return *own;
                                      }},
                          ShownWindow{"ProfileWindow",
                                      [](Program&, std::unique_ptr<QWidget>& own) -> QWidget& {
                                        auto window = std::make_unique<ProfileWindow>(nullptr);
                                        window->ShowDive(DecodeTransfer(Sample()).dives.back());
                                        window->show();
                                        own = std::move(window);
                                        return *own;
                                      }}),
        ::testing::Values(Language::German, Language::English)),
    [](const auto& info) {
      return std::string(std::get<ShownWindow>(info.param).name) +
             (std::get<Language>(info.param) == Language::English ? "InEnglish" : "InGerman");
    });

// Each value of the computer panel is said with its caption.
TEST_F(AccessibleNamesTest, TheComputersValuesAreNamedWithTheirCaptions) {
  WriteSettings("a.log\r\nprog\r\n1\r\n");
  Start();
  DiveListDialog& dialog = program_->diveListDialog;
  dialog.ShowTransfer(Sample());
  dialog.show();
  for (const char* name : {"batteryLabel", "diveCountLabel", "serialNumberLabel"}) {
    const auto* value = dialog.findChild<QLabel*>(name);
    ASSERT_NE(value, nullptr) << name;
    ASSERT_FALSE(value->text().isEmpty()) << name;
    QString caption = name;
    caption.replace("Label", "Caption");
    EXPECT_EQ(
        QAccessible::queryAccessibleInterface(const_cast<QLabel*>(value))->text(QAccessible::Name),
        dialog.findChild<QLabel*>(caption)->text() + " " + value->text());
  }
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

// The menus are menus to a screen reader, with their entries, so that it says each entry the
// arrow keys reach: the main window's menus, and a popup menu as the lists' context menus are.
TEST_F(AccessibleNamesTest, TheMenusHoldTheirEntries) {
  WriteSettings("a.log\r\nprog\r\n1\r\n");
  Start();
  QMenu contextMenu;
  contextMenu.addAction("Profil anzeigen");
  contextMenu.addAction("Mit vorigem Tauchgang zusammenfassen");
  std::vector<QMenu*> menus{&contextMenu};
  for (QMenu* menu : program_->mainWindow.findChildren<QMenu*>()) {
    menus.push_back(menu);
  }
  ASSERT_GE(menus.size(), 3U) << "the options and the info menu";
  for (QMenu* menu : menus) {
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(menu);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->role(), QAccessible::PopupMenu) << menu->objectName().toStdString();
    const QList<QAction*> entries = menu->actions();
    ASSERT_EQ(node->childCount(), entries.size()) << menu->objectName().toStdString();
    for (int i = 0; i < node->childCount(); ++i) {
      ASSERT_NE(node->child(i), nullptr);
      if (!entries[i]->isSeparator()) {
        EXPECT_EQ(node->child(i)->text(QAccessible::Name), entries[i]->text().remove('&'));
      }
    }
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
                 QAccessible::Dialog},
        RoleCase{
            "ProfileWindow",
            [](Program& p) -> QWidget& { return *p.diveListDialog.findChild<ProfileWindow*>(); },
            QAccessible::Dialog}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace yaro
