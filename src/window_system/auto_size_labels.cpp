#include "window_system/auto_size_labels.h"

#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <algorithm>
#include <climits>

namespace yaro {

namespace {

// The least room between a text and its neighbour, in pixels.
constexpr int kLeastGap = 4;
// A text is drawn narrower by moving its letters together, in steps of a twentieth of a pixel
// per letter and at most half a pixel: a smaller font would jump by a whole pixel of its height.
constexpr double kSpacingStep = 0.05;
constexpr int kMostSpacingSteps = 10;

bool SharesRows(const QRect& a, const QRect& b) {
  return a.top() <= b.bottom() && b.top() <= a.bottom();
}

bool SharesColumns(const QRect& a, const QRect& b) {
  return a.left() <= b.right() && b.left() <= a.right();
}

bool IsFramed(const QWidget& widget) {
  const auto* frame = qobject_cast<const QFrame*>(&widget);
  return frame != nullptr && frame->frameWidth() > 0;
}

QList<QWidget*> Siblings(const QLabel& label) {
  QList<QWidget*> siblings =
      label.parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  siblings.removeAll(&label);
  return siblings;
}

// The room of the label's text: up to the nearest control to its right on the same line, or
// the inside of the frame around it.
int RoomToTheRight(const QLabel& label) {
  const QWidget& parent = *label.parentWidget();
  int limit = IsFramed(parent) ? parent.contentsRect().right() + 1 : INT_MAX;
  for (const QWidget* sibling : Siblings(label)) {
    if (sibling->x() > label.x() && SharesRows(sibling->geometry(), label.geometry())) {
      limit = std::min(limit, sibling->x());
    }
  }
  return limit == INT_MAX ? INT_MAX : limit - kLeastGap - label.x();
}

void NarrowIntoItsRoom(QLabel& label) {
  const int room = RoomToTheRight(label);
  QFont font = label.font();
  for (int step = 1; label.sizeHint().width() > room && step <= kMostSpacingSteps; ++step) {
    font.setLetterSpacing(QFont::AbsoluteSpacing, -kSpacingStep * step);
    label.setFont(font);
  }
}

// The lower edge of the framed control above the label that reaches nearest to it.
int FrameAbove(const QLabel& label) {
  int lowest = INT_MIN;
  for (const QWidget* sibling : Siblings(label)) {
    if (IsFramed(*sibling) && sibling->y() < label.y() &&
        SharesColumns(sibling->geometry(), label.geometry())) {
      lowest = std::max(lowest, sibling->geometry().bottom() + 1);
    }
  }
  return lowest;
}

// The label keeps its place; its text moves down inside it, the top of its highest letter the
// least gap below the frame.
void LowerUnderTheFrameAbove(QLabel& label) {
  const int frameBottom = FrameAbove(label);
  if (frameBottom == INT_MIN) {
    return;
  }
  const QFontMetrics metrics(label.font());
  QMargins margins = label.contentsMargins();
  const int textTop =
      label.y() + margins.top() + metrics.ascent() + metrics.tightBoundingRect(label.text()).top();
  const int lacking = frameBottom + kLeastGap - textTop;
  if (lacking > 0) {
    margins.setTop(margins.top() + lacking);
    label.setContentsMargins(margins);
  }
}

}  // namespace

void AutoSizeLabels(QWidget& window) {
  for (QLabel* label : window.findChildren<QLabel*>()) {
    if (!label->text().isEmpty() && !label->wordWrap() && label->parentWidget() != nullptr) {
      NarrowIntoItsRoom(*label);
      LowerUnderTheFrameAbove(*label);
    }
    label->adjustSize();
  }
}

}  // namespace yaro
