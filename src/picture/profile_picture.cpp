#include "picture/profile_picture.h"

#include <QBuffer>
#include <QImage>
#include <QPainterPath>
#include <QSvgGenerator>

#include "divelist/profile_scale.h"

namespace yaro {

namespace {

// Every colour is opaque. Qt's raster engine hands a translucent fill to its thread pool and
// waits for it, for ever when no thread can be started (a process limit, little memory); opaque
// colours it fills on the painting thread.
const QColor kBackground(255, 255, 255);
const QColor kGrid(218, 222, 228);
const QColor kAxisText(60, 64, 72);
const QColor kWater(193, 223, 243);  // a light blue, as if seen over the white background
const QColor kLine(20, 90, 160);
const QColor kDeepest(200, 60, 40);

// Room for the labels around the plot, in pixels of the picture.
constexpr double kLeft = 56;
constexpr double kRight = 18;
constexpr double kTop = 30;
constexpr double kBottom = 42;

QString MetresText(double metres, const QString& decimalSeparator) {
  QString text = QString::number(metres, 'f', 2);
  return text.replace('.', decimalSeparator) + " m";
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

void PaintGrid(QPainter& painter, const Plot& plot, const ProfileScale& scale) {
  const QRectF& frame = plot.frame();
  const QFontMetricsF metrics(painter.font());
  painter.setPen(QPen(kGrid, 1));
  for (int minute = 0; minute <= scale.timeMinutes; minute += scale.timeStepMinutes) {
    const double x = plot.At(minute * 60.0, 0).x();
    painter.setPen(QPen(kGrid, 1));
    painter.drawLine(QPointF(x, frame.top()), QPointF(x, frame.bottom()));
    painter.setPen(kAxisText);
    const QString label = QString::number(minute);
    painter.drawText(
        QPointF(x - metrics.horizontalAdvance(label) / 2, frame.bottom() + metrics.ascent() + 4),
        label);
  }
  for (int metres = 0; metres <= scale.depthMetres; metres += scale.depthStepMetres) {
    const double y = plot.At(0, metres).y();
    painter.setPen(QPen(kGrid, 1));
    painter.drawLine(QPointF(frame.left(), y), QPointF(frame.right(), y));
    painter.setPen(kAxisText);
    const QString label = QString::number(metres);
    painter.drawText(
        QPointF(frame.left() - metrics.horizontalAdvance(label) - 6, y + metrics.ascent() / 2 - 1),
        label);
  }
  const QString timeTitle = "Zeit (min)";
  painter.drawText(QPointF(frame.right() - metrics.horizontalAdvance(timeTitle),
                           frame.bottom() + 2 * metrics.height() + 4),
                   timeTitle);
  painter.drawText(QPointF(frame.left() - kLeft + 6, frame.top() - metrics.descent() - 8),
                   "Tiefe (m)");
}

QPainterPath Curve(const Plot& plot, const std::vector<ProfilePoint>& points) {
  QPainterPath curve(plot.At(points.front()));
  for (std::size_t k = 1; k < points.size(); ++k) {
    curve.lineTo(plot.At(points[k]));
  }
  return curve;
}

// The water above the curve, under the grid lines: an opaque fill would hide them.
void PaintWater(QPainter& painter, const Plot& plot, const std::vector<ProfilePoint>& points) {
  QPainterPath water = Curve(plot, points);
  water.lineTo(plot.At(points.back().seconds, 0));
  water.closeSubpath();
  painter.fillPath(water, kWater);
}

void PaintCurve(QPainter& painter, const Plot& plot, const std::vector<ProfilePoint>& points) {
  painter.setPen(QPen(kLine, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.drawPath(Curve(plot, points));
}

void PaintDeepest(QPainter& painter, const Plot& plot, const ProfilePoint& deepest,
                  const QString& decimalSeparator) {
  const QPointF at = plot.At(deepest);
  painter.setPen(QPen(kDeepest, 2));
  painter.setBrush(kBackground);
  painter.drawEllipse(at, 4, 4);
  const QString label = "max. " + MetresText(DepthMetres(deepest), decimalSeparator);
  const QFontMetricsF metrics(painter.font());
  // Beside the point, kept inside the plot.
  double x = at.x() + 8;
  if (x + metrics.horizontalAdvance(label) > plot.frame().right()) {
    x = at.x() - 8 - metrics.horizontalAdvance(label);
  }
  double y = at.y() + metrics.ascent() + 6;
  if (y > plot.frame().bottom() - 4) {
    y = at.y() - 8;
  }
  painter.drawText(QPointF(x, y), label);
}

}  // namespace

void PaintProfile(QPainter& painter, const QRectF& area, const std::vector<ProfilePoint>& points,
                  const QString& decimalSeparator) {
  const ProfileScale scale = ScaleFor(points);
  const Plot plot(area, scale);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillRect(area, kBackground);
  if (!points.empty()) {
    PaintWater(painter, plot, points);
  }
  PaintGrid(painter, plot, scale);
  if (!points.empty()) {
    PaintCurve(painter, plot, points);
    PaintDeepest(painter, plot, scale.deepest, decimalSeparator);
  }
  painter.setPen(QPen(kAxisText, 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(plot.frame());
  painter.restore();
}

QByteArray ProfilePng(const std::vector<ProfilePoint>& points, QSize size,
                      const QString& decimalSeparator) {
  QImage image(size, QImage::Format_RGB32);
  if (image.isNull()) {
    return {};  // no memory for the pixels
  }
  {
    QPainter painter(&image);
    PaintProfile(painter, QRectF(QPointF(0, 0), size), points, decimalSeparator);
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) {
    return {};  // the encoder ran out of memory; what it wrote is cut short
  }
  return bytes;
}

QByteArray ProfileSvg(const std::vector<ProfilePoint>& points, QSize size,
                      const QString& decimalSeparator, const QString& title) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  QSvgGenerator generator;
  generator.setOutputDevice(&buffer);
  generator.setSize(size);
  generator.setViewBox(QRect(QPoint(0, 0), size));
  generator.setTitle(title);
  {
    QPainter painter(&generator);
    PaintProfile(painter, QRectF(QPointF(0, 0), size), points, decimalSeparator);
  }
  return bytes;
}

}  // namespace yaro
