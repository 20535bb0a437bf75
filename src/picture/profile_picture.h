// The depth profile as a picture: one painting for the window, PNG and SVG.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QSize>
#include <QString>
#include <vector>

#include "decoding/profile_samples.h"
#include "divelist/profile_caption.h"

namespace yaro {

// The colours of a profile picture, each opaque. The files are always light; the window takes the
// set that suits its palette.
struct ProfileColours {
  QColor background;
  QColor grid;
  QColor axisText;
  QColor water;    // above the curve
  QColor line;     // the curve
  QColor maximum;  // the maximum depth's line and label, and the deepest point's mark
};

// Dark lines on white.
ProfileColours LightProfileColours();
// Light lines on a dark background, for a window on a dark palette.
ProfileColours DarkProfileColours();

// The axes' titles in the diver's language; German unless the caller translates them.
struct ProfileAxisTitles {
  QString time = QString::fromUtf8(kTimeAxisTitle.German());
  QString depth = QString::fromUtf8(kDepthAxisTitle.German());
};

// Where the parts of a profile picture lie in its area.
struct ProfileLayout {
  QRectF frame;              // the plot, inside the axis labels
  QPainterPath curve;        // through the points; empty without points
  double maximumDepthY = 0;  // the dashed line of the dive's maximum depth
  QString maximumDepthText;  // "max. 21,20 m"
  QRectF maximumDepthLabel;  // beside the line, off the curve and the deepest point
  QPointF deepestPoint;      // the deepest stored point, marked without a number
};

// The maximum depth is the list's, in centimetres; the label's size comes from the metrics of the
// font it is painted in.
ProfileLayout LayOutProfile(const QRectF& area, const std::vector<ProfilePoint>& points,
                            int maximumDepthCentimetres, const QString& decimalSeparator,
                            const QFontMetricsF& metrics);

// Paints the profile into the area: time in minutes to the right, depth in metres downward, grid
// lines at the scale's steps, the dive's maximum depth from the list as a labelled dashed line and
// the deepest stored point marked, in the colours given. The decimal separator is the diver's.
void PaintProfile(QPainter& painter, const QRectF& area, const std::vector<ProfilePoint>& points,
                  int maximumDepthCentimetres, const QString& decimalSeparator,
                  const ProfileColours& colours, const ProfileAxisTitles& titles = {});

// In the light colours. Empty when the memory does not suffice for the pixels or for the PNG
// encoder.
QByteArray ProfilePng(const std::vector<ProfilePoint>& points, int maximumDepthCentimetres,
                      QSize size, const QString& decimalSeparator,
                      const ProfileAxisTitles& titles = {});
QByteArray ProfileSvg(const std::vector<ProfilePoint>& points, int maximumDepthCentimetres,
                      QSize size, const QString& decimalSeparator, const QString& title,
                      const ProfileAxisTitles& titles = {});

}  // namespace yaro
