// Every label and button of every form holds its text, in German and in English: the text's width
// in the control's font within the room the control gives it. The forms place their controls at
// fixed positions, so a longer translation must fit where the German text stands.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "desktop/dive_list_dialog.h"
#include "desktop/information_dialog.h"
#include "desktop/logbook_window.h"
#include "desktop/main_window.h"
#include "desktop/profile_window.h"
#include "desktop/progress_window.h"
#include "english_texts.h"
#include "settings/settings.h"
#include "support/sample_transfer.h"

namespace yaro {
namespace {

std::unique_ptr<QWidget> MainWindowForm() {
  static Settings settings;
  return std::make_unique<MainWindow>(settings, "yaro", QStringList{});
}
std::unique_ptr<QWidget> AboutBoxForm() {
  return std::make_unique<InformationDialog>(InformationDialog::Form::AboutBox, nullptr);
}
std::unique_ptr<QWidget> DisclaimerForm() {
  return std::make_unique<InformationDialog>(InformationDialog::Form::Disclaimer, nullptr);
}
std::unique_ptr<QWidget> ProgressWindowForm() {
  return std::make_unique<ProgressWindow>(nullptr);
}
std::unique_ptr<QWidget> DiveListForm() {
  auto dialog = std::make_unique<DiveListDialog>(nullptr);
  dialog->ShowTransfer(testing::SampleTransfer());
  return dialog;
}
std::unique_ptr<QWidget> ProfileWindowForm() {
  return std::make_unique<ProfileWindow>(nullptr);
}
std::unique_ptr<QWidget> LogbookWindowForm() {
  return std::make_unique<LogbookWindow>(nullptr);
}

// The text as drawn: a mnemonic's ampersand takes no room.
int TextWidth(const QWidget& control, const QString& text) {
  return control.fontMetrics().horizontalAdvance(QString(text).remove('&'));
}

// A label grows with its text (AutoSizeLabels), up to the first control to its right on the same
// lines and up to the inner edge of what holds it.
int LabelRoom(const QLabel& label) {
  const QWidget& parent = *label.parentWidget();
  int right = parent.contentsRect().right() + 1;
  for (const QWidget* sibling : parent.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    const bool sameLines =
        sibling->y() < label.geometry().bottom() && sibling->geometry().bottom() > label.y();
    if (sibling != &label && sibling->isVisibleTo(&parent) && sameLines &&
        sibling->x() > label.x()) {
      right = std::min(right, sibling->x());
    }
  }
  const QMargins margins = label.contentsMargins();
  return std::min(right - label.x(), label.width()) - margins.left() - margins.right();
}

// A button's text lies beside its indicator (a radio button) or inside its margins.
int ButtonRoom(const QAbstractButton& button) {
  const QStyle& style = *button.style();
  if (qobject_cast<const QRadioButton*>(&button) != nullptr) {
    return button.width() -
           style.pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, &button) -
           style.pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, &button);
  }
  return button.width() - 2 * style.pixelMetric(QStyle::PM_ButtonMargin, nullptr, &button);
}

// The forms that arrange their controls by layouts have them placed before they are shown.
void PlaceByLayouts(QWidget& window) {
  for (QLayout* layout : window.findChildren<QLayout*>()) {
    layout->activate();
  }
}

// The first control of the window whose text does not fit, described; none when all fit. A
// window that belongs to it (the dive list's profile window) is a form of its own.
std::optional<std::string> FirstTextThatDoesNotFit(QWidget& window) {
  const auto describe = [](const QWidget& control, const QString& text, int width, int room) {
    return control.objectName().toStdString() + ": \"" + text.toStdString() + "\" is " +
           std::to_string(width) + " px wide, its room " + std::to_string(room) + " px";
  };
  for (const QLabel* label : window.findChildren<QLabel*>()) {
    const int width = TextWidth(*label, label->text());
    if (label->window() == &window && !label->text().isEmpty() && width > LabelRoom(*label)) {
      return describe(*label, label->text(), width, LabelRoom(*label));
    }
  }
  for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
    const int width = TextWidth(*button, button->text());
    if (button->window() == &window && !button->text().isEmpty() && width > ButtonRoom(*button)) {
      return describe(*button, button->text(), width, ButtonRoom(*button));
    }
  }
  for (const QGroupBox* box : window.findChildren<QGroupBox*>()) {
    const int width = TextWidth(*box, box->title());
    if (width > box->width()) {
      return describe(*box, box->title(), width, box->width());
    }
  }
  return std::nullopt;
}

struct FitCase {
  const char* name;
  bool english;
  std::unique_ptr<QWidget> (*form)();
};

class TextFitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(TextFitTest, EveryLabelAndButtonHoldsItsText) {
  std::optional<testing::EnglishTexts> english;
  if (GetParam().english) {
    english.emplace();
    ASSERT_TRUE(english->Installed());
  }
  const std::unique_ptr<QWidget> window = GetParam().form();
  window->ensurePolished();
  PlaceByLayouts(*window);
  ASSERT_FALSE(window->findChildren<QLabel*>().isEmpty());
  EXPECT_EQ(FirstTextThatDoesNotFit(*window), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, TextFitTest,
    ::testing::Values(FitCase{"EnglishMainWindow", true, MainWindowForm},
                      FitCase{"EnglishAboutBox", true, AboutBoxForm},
                      FitCase{"EnglishDisclaimer", true, DisclaimerForm},
                      FitCase{"EnglishProgressWindow", true, ProgressWindowForm},
                      FitCase{"EnglishDiveList", true, DiveListForm},
                      FitCase{"EnglishProfileWindow", true, ProfileWindowForm},
                      FitCase{"EnglishLogbookWindow", true, LogbookWindowForm},
                      FitCase{"GermanMainWindow", false, MainWindowForm},
                      FitCase{"GermanAboutBox", false, AboutBoxForm},
                      FitCase{"GermanDisclaimer", false, DisclaimerForm},
                      FitCase{"GermanProgressWindow", false, ProgressWindowForm},
                      FitCase{"GermanDiveList", false, DiveListForm},
                      FitCase{"GermanProfileWindow", false, ProfileWindowForm},
                      FitCase{"GermanLogbookWindow", false, LogbookWindowForm}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace yaro
