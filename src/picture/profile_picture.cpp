#include "picture/profile_picture.h"

#include <QBuffer>
#include <QImage>
#include <QLineF>
#include <QSvgGenerator>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "divelist/profile_scale.h"

namespace yaro {

// Every colour is opaque. Qt's raster engine hands a translucent fill to its thread pool and
// waits for it, for ever when no thread can be started (a process limit, little memory); opaque
// colours it fills on the painting thread.
ProfileColours LightProfileColours() {
  return {.background = QColor(255, 255, 255),
          .grid = QColor(218, 222, 228),
          .axisText = QColor(60, 64, 72),
          .water = QColor(193, 223, 243),  // a light blue, as if seen over the white background
          .line = QColor(20, 90, 160),
          .maximum = QColor(200, 60, 40)};
}

ProfileColours DarkProfileColours() {
  return {.background = QColor(30, 33, 38),
          .grid = QColor(68, 74, 84),
          .axisText = QColor(204, 208, 216),
          .water = QColor(28, 60, 92),  // a deep blue, as if seen over the dark background
          .line = QColor(120, 184, 244),
          .maximum = QColor(244, 128, 104)};
}

namespace {

// Room for the labels around the plot, in pixels of the picture.
constexpr double kLeft = 56;
constexpr double kRight = 18;
constexpr double kTop = 30;
constexpr double kBottom = 42;

constexpr double kCurveWidth = 2;
constexpr double kMarkRadius = 4;
// Between the maximum's label and its line, the curve, the mark and the frame.
constexpr double kLabelGap = 3;

// "max. 21,20 m": the centimetres as the list shows them, with the diver's separator.
QString MaximumDepthText(int centimetres, const QString& decimalSeparator) {
  return QString("max. %1%2%3 m")
      .arg(centimetres / 100)
      .arg(decimalSeparator)
      .arg(centimetres % 100, 2, 10, QChar('0'));
}

class Plot {
 public:
  Plot(const QRectF& area, const ProfileScale& scale)
      : frame_(area.adjusted(kLeft, kTop, -kRight, -kBottom)), scale_(scale) {}

  const QRectF& frame() const { return frame_; }

  QPointF At(double seconds, double metres) const {
    return {frame_.left() + frame_.width() * seconds / (scale_.timeMinutes * 60.0),
            frame_.top() + frame_.height() * metres / scale_.depthMetres};
  }
  QPointF At(const ProfilePoint& point) const { return At(point.seconds, DepthMetres(point)); }

 private:
  QRectF frame_;
  ProfileScale scale_;
};

void PaintGrid(QPainter& painter, const Plot& plot, const ProfileScale& scale,
               const ProfileColours& colours, const ProfileAxisTitles& titles) {
  const QRectF& frame = plot.frame();
  const QFontMetricsF metrics(painter.font());
  painter.setPen(QPen(colours.grid, 1));
  for (int minute = 0; minute <= scale.timeMinutes; minute += scale.timeStepMinutes) {
    const double x = plot.At(minute * 60.0, 0).x();
    painter.setPen(QPen(colours.grid, 1));
    painter.drawLine(QPointF(x, frame.top()), QPointF(x, frame.bottom()));
    painter.setPen(colours.axisText);
    const QString label = QString::number(minute);
    painter.drawText(
        QPointF(x - metrics.horizontalAdvance(label) / 2, frame.bottom() + metrics.ascent() + 4),
        label);
  }
  for (int metres = 0; metres <= scale.depthMetres; metres += scale.depthStepMetres) {
    const double y = plot.At(0, metres).y();
    painter.setPen(QPen(colours.grid, 1));
    painter.drawLine(QPointF(frame.left(), y), QPointF(frame.right(), y));
    painter.setPen(colours.axisText);
    const QString label = QString::number(metres);
    painter.drawText(
        QPointF(frame.left() - metrics.horizontalAdvance(label) - 6, y + metrics.ascent() / 2 - 1),
        label);
  }
  painter.drawText(QPointF(frame.right() - metrics.horizontalAdvance(titles.time),
                           frame.bottom() + 2 * metrics.height() + 4),
                   titles.time);
  painter.drawText(QPointF(frame.left() - kLeft + 6, frame.top() - metrics.descent() - 8),
                   titles.depth);
}

QPainterPath Curve(const Plot& plot, const std::vector<ProfilePoint>& points) {
  QPainterPath curve(plot.At(points.front()));
  for (std::size_t k = 1; k < points.size(); ++k) {
    curve.lineTo(plot.At(points[k]));
  }
  return curve;
}

// The water above the curve, under the grid lines: an opaque fill would hide them.
void PaintWater(QPainter& painter, const Plot& plot, const std::vector<ProfilePoint>& points,
                const QColor& colour) {
  QPainterPath water = Curve(plot, points);
  water.lineTo(plot.At(points.back().seconds, 0));
  water.closeSubpath();
  painter.fillPath(water, colour);
}

void PaintCurve(QPainter& painter, const QPainterPath& curve, const QColor& colour) {
  painter.setPen(QPen(colour, kCurveWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.drawPath(curve);
}

// What the label must not cover: the curve and the mark, each with a gap around it. Tested
// segment by segment: a stroked outline of a long dive's curve costs more than the drawing.
class Obstacles {
 public:
  Obstacles(const QPainterPath& curve, const QPointF& deepest) : deepest_(deepest) {
    for (int k = 0; k < curve.elementCount(); ++k) {
      corners_.emplace_back(curve.elementAt(k).x, curve.elementAt(k).y);
    }
  }

  bool Touch(const QRectF& place) const {
    const double markReach = kMarkRadius + 1 + kLabelGap;
    if (place.adjusted(-markReach, -markReach, markReach, markReach).contains(deepest_)) {
      return true;
    }
    const double curveReach = kCurveWidth / 2 + kLabelGap;
    const QRectF area = place.adjusted(-curveReach, -curveReach, curveReach, curveReach);
    for (std::size_t k = 1; k < corners_.size(); ++k) {
      if (SegmentMeets(QLineF(corners_[k - 1], corners_[k]), area)) {
        return true;
      }
    }
    return false;
  }

 private:
  static bool SegmentMeets(const QLineF& segment, const QRectF& area) {
    if (std::max(segment.x1(), segment.x2()) < area.left() ||
        std::min(segment.x1(), segment.x2()) > area.right() ||
        std::max(segment.y1(), segment.y2()) < area.top() ||
        std::min(segment.y1(), segment.y2()) > area.bottom()) {
      return false;
    }
    if (area.contains(segment.p1()) || area.contains(segment.p2())) {
      return true;
    }
    const QLineF edges[] = {{area.topLeft(), area.topRight()},
                            {area.topRight(), area.bottomRight()},
                            {area.bottomRight(), area.bottomLeft()},
                            {area.bottomLeft(), area.topLeft()}};
    for (const QLineF& edge : edges) {
      if (segment.intersects(edge, nullptr) == QLineF::BoundedIntersection) {
        return true;
      }
    }
    return false;
  }

  std::vector<QPointF> corners_;
  QPointF deepest_;
};

// Just below the line, else just above it, from the right edge leftward, the first place free of
// the curve and the mark; where none is, the first place inside the plot.
QRectF LabelPlace(const QRectF& frame, double lineY, QSizeF size, const Obstacles& obstacles) {
  const QRectF inside = frame.adjusted(kLabelGap, kLabelGap, -kLabelGap, -kLabelGap);
  std::optional<QRectF> first;
  // At least a pixel a step: a font that could not be loaded measures the label as nothing.
  const double step = std::max(size.width() / 4, 1.0);
  for (const double top : {lineY + kLabelGap, lineY - kLabelGap - size.height()}) {
    for (double left = inside.right() - size.width(); left >= inside.left(); left -= step) {
      const QRectF place(QPointF(left, top), size);
      if (!inside.contains(place)) {
        continue;
      }
      if (!obstacles.Touch(place)) {
        return place;
      }
      first = first.value_or(place);
    }
  }
  return first.value_or(QRectF(inside.topRight() - QPointF(size.width(), 0), size));
}

void PaintMaximumDepth(QPainter& painter, const ProfileLayout& layout, const QColor& colour) {
  // On a pixel's middle, so that the thin line stays sharp in the PNG.
  const double y = std::floor(layout.maximumDepthY) + 0.5;
  painter.setPen(QPen(colour, 1, Qt::DashLine));
  painter.drawLine(QPointF(layout.frame.left(), y), QPointF(layout.frame.right(), y));
  painter.setPen(colour);
  painter.drawText(layout.maximumDepthLabel, Qt::AlignLeft | Qt::AlignVCenter,
                   layout.maximumDepthText);
}

void PaintDeepest(QPainter& painter, const QPointF& at, const ProfileColours& colours) {
  painter.setPen(QPen(colours.maximum, 2));
  painter.setBrush(colours.background);
  painter.drawEllipse(at, kMarkRadius, kMarkRadius);
}

}  // namespace

ProfileLayout LayOutProfile(const QRectF& area, const std::vector<ProfilePoint>& points,
                            int maximumDepthCentimetres, const QString& decimalSeparator,
                            const QFontMetricsF& metrics) {
  const ProfileScale scale = ScaleFor(points, maximumDepthCentimetres);
  const Plot plot(area, scale);
  ProfileLayout layout;
  layout.frame = plot.frame();
  layout.maximumDepthY = plot.At(0, maximumDepthCentimetres / 100.0).y();
  layout.maximumDepthText = MaximumDepthText(maximumDepthCentimetres, decimalSeparator);
  if (points.empty()) {
    return layout;
  }
  layout.curve = Curve(plot, points);
  layout.deepestPoint = plot.At(scale.deepest);
  const QSizeF labelSize(metrics.horizontalAdvance(layout.maximumDepthText), metrics.height());
  layout.maximumDepthLabel = LabelPlace(layout.frame, layout.maximumDepthY, labelSize,
                                        Obstacles(layout.curve, layout.deepestPoint));
  return layout;
}

void PaintProfile(QPainter& painter, const QRectF& area, const std::vector<ProfilePoint>& points,
                  int maximumDepthCentimetres, const QString& decimalSeparator,
                  const ProfileColours& colours, const ProfileAxisTitles& titles) {
  const ProfileScale scale = ScaleFor(points, maximumDepthCentimetres);
  const Plot plot(area, scale);
  const ProfileLayout layout = LayOutProfile(area, points, maximumDepthCentimetres,
                                             decimalSeparator, QFontMetricsF(painter.font()));
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillRect(area, colours.background);
  if (!points.empty()) {
    PaintWater(painter, plot, points, colours.water);
  }
  PaintGrid(painter, plot, scale, colours, titles);
  if (!points.empty()) {
    PaintCurve(painter, layout.curve, colours.line);
    PaintMaximumDepth(painter, layout, colours.maximum);
    PaintDeepest(painter, layout.deepestPoint, colours);
  }
  painter.setPen(QPen(colours.axisText, 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(plot.frame());
  painter.restore();
}

QByteArray ProfilePng(const std::vector<ProfilePoint>& points, int maximumDepthCentimetres,
                      QSize size, const QString& decimalSeparator,
                      const ProfileAxisTitles& titles) {
  QImage image(size, QImage::Format_RGB32);
  if (image.isNull()) {
    return {};  // no memory for the pixels
  }
  {
    QPainter painter(&image);
    PaintProfile(painter, QRectF(QPointF(0, 0), size), points, maximumDepthCentimetres,
                 decimalSeparator, LightProfileColours(), titles);
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) {
    return {};  // the encoder ran out of memory; what it wrote is cut short
  }
  return bytes;
}

QByteArray ProfileSvg(const std::vector<ProfilePoint>& points, int maximumDepthCentimetres,
                      QSize size, const QString& decimalSeparator, const QString& title,
                      const ProfileAxisTitles& titles) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  QSvgGenerator generator;
  generator.setOutputDevice(&buffer);
  generator.setSize(size);
  generator.setViewBox(QRect(QPoint(0, 0), size));
  generator.setTitle(title);
  {
    QPainter painter(&generator);
    PaintProfile(painter, QRectF(QPointF(0, 0), size), points, maximumDepthCentimetres,
                 decimalSeparator, LightProfileColours(), titles);
  }
  return bytes;
}

}  // namespace yaro
