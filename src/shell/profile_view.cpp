/*
 * Holds the points of one dive and draws them at whatever size the widget has; SetProfile only
 * stores them and update() schedules a repaint, so PaintProfile runs later, in paintEvent, from
 * the members.
 */
#include "shell/profile_view.h"

#include <QPainter>

#include "picture/profile_picture.h"

namespace yaro {

ProfileView::ProfileView(QWidget* parent) : QWidget(parent) {
  // The painting covers every pixel; Qt need not clear them first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void ProfileView::SetProfile(std::vector<ProfilePoint> points, int maximumDepthCentimetres,
                             const QString& decimalSeparator) {
  points_ = std::move(points);
  maximumDepthCentimetres_ = maximumDepthCentimetres;
  decimalSeparator_ = decimalSeparator;
  update();
}

void ProfileView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  PaintProfile(painter, rect(), points_, maximumDepthCentimetres_, decimalSeparator_);
}

}  // namespace yaro
