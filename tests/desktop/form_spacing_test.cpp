// The forms' texts keep their room from their neighbours in the fonts that stand in for the
// Windows ones (Liberation Sans, Comic Neue), without a control leaving the place its form gives.
#include <gtest/gtest.h>

#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QTest>
#include <memory>

#include "desktop/dive_list_dialog.h"
#include "desktop/information_dialog.h"
#include "support/sample_transfer.h"

namespace yaro {
namespace {

// At least this many pixels between a text and what lies beside it.
constexpr int kLeastGap = 4;

// Where the label's text is drawn, in its window's coordinates: the pixels that differ from the
// window's background.
QRect DrawnText(QLabel& label) {
  // The label is rendered together with the background behind it, so the comparison works for
  // labels lying on the plain window colour; another background would count as text. The faint
  // pixels at the edges of smoothed letters differ as well and belong to the result.
  const QImage image = label.grab().toImage();
  const QRgb background = label.window()->palette().color(QPalette::Window).rgb();
  QRect drawn;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) != background) {
        // Uniting with a null rectangle gives the other one, so the first pixel found starts the
        // area and later ones widen it. Pixels at (3,5) and (10,8) give columns 3 to 10 and rows 5
        // to 8, a size of 8x4.
        drawn |= QRect(x, y, 1, 1);
      }
    }
  }
  // The label may lie in a panel, so its corner is mapped to the window, where rectangles of
  // different parents can be compared. If nothing was drawn, the rectangle is still empty after
  // the shift, which the test relies on.
  return drawn.translated(label.mapTo(label.window(), QPoint(0, 0)));
}

// The widget's whole area, frame included, in the same coordinates as DrawnText(). Its pos() would
// not do, being relative to the parent.
QRect InWindow(QWidget& widget) {
  return {widget.mapTo(widget.window(), QPoint(0, 0)), widget.size()};
}

// Returned as a QWidget so that both makers of windows fit the one function pointer in GapCase.
// The dialog has no parent, which leaves the unique_ptr as its sole owner.
std::unique_ptr<QWidget> DiveList() {
  auto dialog = std::make_unique<DiveListDialog>(nullptr);
  dialog->ShowTransfer(testing::SampleTransfer());
  return dialog;
}

std::unique_ptr<QWidget> Disclaimer() {
  return std::make_unique<InformationDialog>(InformationDialog::Form::Disclaimer, nullptr);
}

// Chooses how Gap() measures: between two drawn texts, from a widget's outer edge, or to the
// inside of a frame.
enum class Neighbour {
  TextToTheRight,    // another label's text on the same line
  FrameAbove,        // a framed control's lower edge above the text
  FrameInsideRight,  // the frame around the text, at its right
};

// The window is given as a function, since a widget can exist only once the application object
// does, while the cases may be built earlier. Each test thus also gets a window of its own. The
// two other strings are object names, of the label measured and of what it has to keep clear of.
struct GapCase {
  const char* name;
  std::unique_ptr<QWidget> (*window)();
  const char* text;
  const char* neighbour;
  Neighbour side;
  QPoint formPlace;  // of the text's label in its parent, as the form places it
};

class FormSpacingTest : public ::testing::TestWithParam<GapCase> {};

// Counts the free pixels between the text and its neighbour; overlapping gives a negative number.
// QRect's right() and bottom() are the last column and row inside the rectangle, hence the 1 taken
// off between two separate areas.
int Gap(const QRect& text, QWidget& neighbour, Neighbour side) {
  switch (side) {
    case Neighbour::TextToTheRight:
      // Measured to the neighbour's drawn text, not to its label, whose area may begin well before
      // its letters. With the text ending at column 100 and the other starting at 105, columns 101
      // to 104 are free: 105 - 100 - 1 = 4, just enough.
      return DrawnText(*qobject_cast<QLabel*>(&neighbour)).left() - text.right() - 1;
    case Neighbour::FrameAbove:
      return text.top() - InWindow(neighbour).bottom() - 1;
    case Neighbour::FrameInsideRight: {
      const auto& frame = *qobject_cast<QFrame*>(&neighbour);
      // contentsRect() leaves out the frame's own line but counts from the widget's corner, so it
      // is moved into window coordinates before the comparison.
      const QRect inside = frame.contentsRect().translated(InWindow(neighbour).topLeft());
      // Nothing is taken off here, because inside.right() is itself a free column. With the inside
      // ending at 200 and the text at 196, columns 197 to 200 make 4.
      return inside.right() - text.right();
    }
  }
  // No enumerator gets here. One added without its own case would yield 0, less than kLeastGap,
  // and so fail its test instead of passing unnoticed.
  return 0;
}

TEST_P(FormSpacingTest, LeavesRoomBesideTheTextAndTheFormsPlaces) {
  const std::unique_ptr<QWidget> window = GetParam().window();
  window->show();
  // The gaps are measured on the window as shown, with its fonts and styles applied, so the test
  // waits until it is on the screen.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  // findChild() searches all levels below the window, so labels inside the disclaimer's panel are
  // found too.
  auto* text = window->findChild<QLabel*>(GetParam().text);
  auto* neighbour = window->findChild<QWidget*>(GetParam().neighbour);
  ASSERT_NE(text, nullptr);
  ASSERT_NE(neighbour, nullptr);
  const QRect drawn = DrawnText(*text);
  // Without this stop a label with no text would be measured as an empty rectangle, and its gap
  // would say nothing.
  ASSERT_FALSE(drawn.isEmpty()) << "no text drawn";
  // An EXPECT, so the label's place is still checked when the gap is too small; text and drawn
  // area are printed because they depend on the fonts of the machine.
  EXPECT_GE(Gap(drawn, *neighbour, GetParam().side), kLeastGap)
      << "\"" << text->text().toStdString() << "\" drawn at " << drawn.x() << "," << drawn.y()
      << " " << drawn.width() << "x" << drawn.height();
  // Keeps room from being gained by shifting the label. The position is relative to the label's
  // parent, as in the form, and not to the window as the rectangles above are.
  EXPECT_EQ(text->pos(), GetParam().formPlace) << "moved";
}

// A label moved on purpose in its form needs its new place entered here as well. The captions of
// the dive list are measured against the values at their right, the disclaimer's lines against the
// panel around them.
INSTANTIATE_TEST_SUITE_P(Forms, FormSpacingTest,
                         ::testing::Values(GapCase{"BatteryCaption",
                                                   DiveList,
                                                   "batteryCaption",
                                                   "batteryLabel",
                                                   Neighbour::TextToTheRight,
                                                   {149, 40}},
                                           GapCase{"SystemDateCaption",
                                                   DiveList,
                                                   "systemDateCaption",
                                                   "systemDateLabel",
                                                   Neighbour::TextToTheRight,
                                                   {176, 24}},
                                           GapCase{"DeviceDateCaption",
                                                   DiveList,
                                                   "deviceDateCaption",
                                                   "deviceDateLabel",
                                                   Neighbour::TextToTheRight,
                                                   {176, 8}},
                                           GapCase{"ProfileCountCaption",
                                                   DiveList,
                                                   "profileCountCaption",
                                                   "profileCountLabel",
                                                   Neighbour::TextToTheRight,
                                                   {149, 56}},
                                           GapCase{"TotalDivesCaption",
                                                   DiveList,
                                                   "totalDivesCaption",
                                                   "totalDivesLabel",
                                                   Neighbour::TextToTheRight,
                                                   {16, 40}},
                                           GapCase{"DiveCountCaption",
                                                   DiveList,
                                                   "diveCountCaption",
                                                   "diveCountLabel",
                                                   Neighbour::TextToTheRight,
                                                   {16, 56}},
                                           GapCase{"SerialNumberCaption",
                                                   DiveList,
                                                   "serialNumberCaption",
                                                   "serialNumberLabel",
                                                   Neighbour::TextToTheRight,
                                                   {242, 40}},
                                           GapCase{"LogbookSerialNumberCaption",
                                                   DiveList,
                                                   "logbookSerialNumberCaption",
                                                   "logbookSerialNumberLabel",
                                                   Neighbour::TextToTheRight,
                                                   {242, 56}},
                                           GapCase{"UnplugHintBelowTheList",
                                                   DiveList,
                                                   "unplugLabel",
                                                   "diveList",
                                                   Neighbour::FrameAbove,
                                                   {24, 272}},
                                           GapCase{"DisclaimerTested",
                                                   Disclaimer,
                                                   "testedLabel",
                                                   "panel",
                                                   Neighbour::FrameInsideRight,
                                                   {16, 56}},
                                           GapCase{"DisclaimerNoWarranty",
                                                   Disclaimer,
                                                   "noWarrantyLabel",
                                                   "panel",
                                                   Neighbour::FrameInsideRight,
                                                   {16, 72}},
                                           GapCase{"DisclaimerNoLiability",
                                                   Disclaimer,
                                                   "noLiabilityLabel",
                                                   "panel",
                                                   Neighbour::FrameInsideRight,
                                                   {16, 88}},
                                           GapCase{"DisclaimerOwnRisk",
                                                   Disclaimer,
                                                   "ownRiskLabel",
                                                   "panel",
                                                   Neighbour::FrameInsideRight,
                                                   {47, 112}},
                                           GapCase{"DisclaimerTrademarks",
                                                   Disclaimer,
                                                   "trademarksLabel",
                                                   "panel",
                                                   Neighbour::FrameInsideRight,
                                                   {64, 208}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace yaro
