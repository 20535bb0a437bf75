// The profile of one dive, painted to the widget's size as the PNG and SVG files are.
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

  void SetProfile(std::vector<ProfilePoint> points, const QString& decimalSeparator);
  const std::vector<ProfilePoint>& points() const { return points_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::vector<ProfilePoint> points_;
  QString decimalSeparator_;
};

}  // namespace yaro
