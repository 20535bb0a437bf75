// The depth profile as a picture: one painting for the window, PNG and SVG.
#pragma once

#include <QByteArray>
#include <QPainter>
#include <QRectF>
#include <QSize>
#include <QString>
#include <vector>

#include "decoding/profile_samples.h"

namespace yaro {

// Paints the profile into the area: time in minutes to the right, depth in metres downward, grid
// lines at the scale's steps, the deepest point marked. The decimal separator is the diver's.
void PaintProfile(QPainter& painter, const QRectF& area, const std::vector<ProfilePoint>& points,
                  const QString& decimalSeparator);

// Empty when the memory does not suffice for the pixels or for the PNG encoder.
QByteArray ProfilePng(const std::vector<ProfilePoint>& points, QSize size,
                      const QString& decimalSeparator);
QByteArray ProfileSvg(const std::vector<ProfilePoint>& points, QSize size,
                      const QString& decimalSeparator, const QString& title);

}  // namespace yaro
