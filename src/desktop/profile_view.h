// The profile of one dive, painted to the widget's size as the PNG and SVG files are, in dark
// colours on a dark palette.
#pragma once

#include <QString>
#include <QWidget>
#include <vector>

#include "decoding/profile_samples.h"

namespace yaro {

class ProfileView final : public QWidget {
  Q_OBJECT

 public:
  explicit ProfileView(QWidget* parent);

  // The dive's maximum depth as the list gives it, in centimetres.
  void SetProfile(std::vector<ProfilePoint> points, int maximumDepthCentimetres,
                  const QString& decimalSeparator);
  const std::vector<ProfilePoint>& points() const { return points_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::vector<ProfilePoint> points_;
  int maximumDepthCentimetres_ = 0;
  QString decimalSeparator_;
};

}  // namespace yaro
