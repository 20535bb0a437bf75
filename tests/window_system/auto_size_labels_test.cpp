// Labels keep their place and their room from the neighbour to their right and from a framed
// control above them, whatever the font.
#include "window_system/auto_size_labels.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QFrame>
#include <QLabel>

namespace yaro {
namespace {

// In pixels, both to the neighbour on the right and to the frame above. The cases around it are
// built from this value, so they move along with it.
constexpr int kLeastGap = 4;

struct RoomCase {
  const char* name;
  int roomBeyondTheText;  // between the text's natural end and its neighbour, in pixels
  bool narrowed;
};

class RoomToTheRightTest : public ::testing::TestWithParam<RoomCase> {};

TEST_P(RoomToTheRightTest, NarrowsOnlyATextThatWouldComeTooNear) {
  QWidget window;
  QLabel caption("Batterie:", &window);
  caption.move(10, 10);
  // Measured before the call, since the labels may be narrowed by it. Placing the neighbour
  // relative to this width keeps the cases valid in whatever font the system supplies.
  const int natural = caption.sizeHint().width();
  QLabel value("78%", &window);
  value.move(10 + natural + GetParam().roomBeyondTheText, 10);

  AutoSizeLabels(window);

  EXPECT_EQ(caption.pos(), QPoint(10, 10));
  EXPECT_EQ(caption.font().pointSizeF(), window.font().pointSizeF()) << "the form's size";
  // Narrowing shows as negative letter spacing, while the point size must stay the form's. With 3
  // pixels of room the text has to give up at least one.
  EXPECT_EQ(caption.font().letterSpacing() < 0, GetParam().narrowed);
  EXPECT_LE(caption.x() + caption.width() + kLeastGap, value.x());
}

INSTANTIATE_TEST_SUITE_P(Rooms, RoomToTheRightTest,
                         ::testing::Values(RoomCase{"Ample", 12, false},
                                           RoomCase{"JustEnough", kLeastGap, false},
                                           RoomCase{"OnePixelShort", kLeastGap - 1, true},
                                           RoomCase{"TouchingTheNeighbour", 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The neighbour stands at half the text's width, more than tighter spacing may make up for.
// Legibility wins: the spacing stops at -0.5 and the label is left overlapping its neighbour.
TEST(AutoSizeLabels, ATextFarTooWideIsNarrowedOnlySoFar) {
  QWidget window;
  QLabel caption("Batterie:", &window);
  const int natural = caption.sizeHint().width();
  QLabel value("78%", &window);
  value.move(natural / 2, 0);

  AutoSizeLabels(window);

  EXPECT_GE(caption.font().letterSpacing(), -0.5) << "still readable";
  EXPECT_GT(caption.width(), natural / 2);
}

TEST(AutoSizeLabels, DrawsATextLowerUnderAFramedControlThatReachesDownToIt) {
  QWidget window;
  QFrame list(&window);
  list.setFrameShape(QFrame::Box);
  // Rows 0 to 50, so the frame's last row is also the label's first.
  list.setGeometry(0, 0, 200, 51);
  QLabel hint("Bitte entfernen Sie die Stecker", &window);
  hint.move(8, 50);

  AutoSizeLabels(window);

  const QFontMetrics metrics(hint.font());
  // The top of the tight rectangle is measured from the baseline and is negative above it; adding
  // the ascent turns it into the distance from the top of the text line to the first inked row.
  const int textTop = hint.y() + hint.contentsMargins().top() + metrics.ascent() +
                      metrics.tightBoundingRect(hint.text()).top();
  EXPECT_EQ(hint.pos(), QPoint(8, 50));
  // QRect's bottom is the last row inside, here 50, hence the 1 taken off: the ink may start at
  // row 55 at the earliest. The label itself must not move.
  EXPECT_GE(textTop - list.geometry().bottom() - 1, kLeastGap);
}

}  // namespace
}  // namespace yaro
