// Shift+F10 opens the focused list's context menu at its current line, as the Menu key does;
// with another modifier, or on a control that is switched off, it opens nothing.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QSignalSpy>
#include <QTest>

namespace {

struct KeyCase {
  const char* name;
  Qt::KeyboardModifiers modifiers;
  bool enabled;
  bool opens;
};

class ContextMenuKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(ContextMenuKeyTest, OpensTheFocusedListsMenuAtItsCurrentLine) {
  QListWidget list;
  list.addItems({"Erste Zeile", "Zweite Zeile", "Dritte Zeile"});
  list.setContextMenuPolicy(Qt::CustomContextMenu);
  list.resize(300, 200);
  list.show();
  list.setCurrentRow(1);
  list.setFocus();
  list.setEnabled(GetParam().enabled);
  QSignalSpy requests(&list, &QListWidget::customContextMenuRequested);

  QTest::keyClick(&list, Qt::Key_F10, GetParam().modifiers);

  ASSERT_EQ(requests.count(), GetParam().opens ? 1 : 0);
  if (GetParam().opens) {
    const QPoint position = requests.first().first().toPoint();
    EXPECT_TRUE(list.visualItemRect(list.item(1)).contains(position)) << position.y();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ContextMenuKeyTest,
    ::testing::Values(KeyCase{"ShiftF10", Qt::ShiftModifier, true, true},
                      KeyCase{"F10Alone", Qt::NoModifier, true, false},
                      KeyCase{"CtrlShiftF10", Qt::ControlModifier | Qt::ShiftModifier, true, false},
                      KeyCase{"OnADisabledList", Qt::ShiftModifier, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
