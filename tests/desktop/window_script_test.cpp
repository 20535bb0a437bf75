// The window script's own give-up: its failure names the message boxes that stood in the way.
#include "window_script.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QDialog>
#include <QMessageBox>
#include <functional>
#include <string>
#include <vector>

#include "window_system/message_box.h"

namespace yaro {
namespace {

using testing::UiScript;

constexpr qint64 kShortGiveUp = 300;  // milliseconds

// The failures the script reports while body runs, kept from the test's own result.
std::vector<std::string> FailuresWhile(const std::function<void()>& body) {
  ::testing::TestPartResultArray results;
  {
    const ::testing::ScopedFakeTestPartResultReporter reporter(
        ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
    body();
  }
  std::vector<std::string> failures;
  for (int i = 0; i < results.size(); ++i) {
    failures.emplace_back(results.GetTestPartResult(i).message());
  }
  return failures;
}

bool Contains(const std::string& text, const QString& part) {
  return text.find(part.toStdString()) != std::string::npos;
}

// The code under test shows a message and, from it, an error box, where the script waits for a
// window that never comes; a box closed before stays out of the failure.
TEST(UiScriptGiveUp, NamesCaptionAndTextOfEveryOpenMessageBox) {
  QMessageBox closedBox(QMessageBox::Information, "Alt", "Schon beantwortet");
  closedBox.show();
  closedBox.hide();
  UiScript script(kShortGiveUp);
  script.OnModal<QMessageBox>("MessageBox",
                              [](QMessageBox&) { ShowErrorBox("Fehler bei Dateizugriff !"); });
  script.When([] { return false; }, [] {});  // the dive list, say, which never comes up

  const std::vector<std::string> failures =
      FailuresWhile([] { ShowMessage("Fehler: Datei existiert!"); });

  ASSERT_EQ(failures.size(), 1u);
  const std::string& failure = failures.front();
  EXPECT_TRUE(Contains(failure, "1 of 2 steps taken")) << failure;
  const QString caption = ApplicationTitle();
  EXPECT_TRUE(Contains(failure, "\"" + caption + "\": \"Fehler: Datei existiert!\"")) << failure;
  EXPECT_TRUE(Contains(failure, "\"" + caption + "\": \"Fehler bei Dateizugriff !.\"")) << failure;
  EXPECT_FALSE(Contains(failure, "Schon beantwortet")) << failure;
  EXPECT_TRUE(script.GaveUp());
}

TEST(UiScriptGiveUp, SaysWhenNoMessageBoxIsOpen) {
  QMessageBox closedBox(QMessageBox::Information, "Alt", "Schon beantwortet");
  closedBox.show();
  closedBox.hide();
  QDialog dialog;
  UiScript script(kShortGiveUp);
  script.When([] { return false; }, [] {});

  const std::vector<std::string> failures = FailuresWhile([&dialog] { dialog.exec(); });

  ASSERT_EQ(failures.size(), 1u);
  EXPECT_TRUE(Contains(failures.front(), "0 of 1 steps taken; no message box is open"))
      << failures.front();
}

}  // namespace
}  // namespace yaro
