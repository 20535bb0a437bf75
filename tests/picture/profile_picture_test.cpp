#include "picture/profile_picture.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QStringList>
#include <QXmlStreamReader>

namespace yaro {
namespace {

// Down to 118 steps (18.4375 m) in ten minutes and back up in thirty.
std::vector<ProfilePoint> Dive() {
  std::vector<ProfilePoint> points{{0, 0}};
  for (int k = 1; k <= 30; ++k) {
    points.push_back({20 * k, 118 * k / 30});
  }
  for (int k = 1; k <= 90; ++k) {
    points.push_back({600 + 20 * k, 118 - 118 * k / 90});
  }
  return points;
}

struct SvgContent {
  QString title;
  QStringList texts;
};

SvgContent ReadSvg(const QByteArray& svg) {
  SvgContent content;
  QXmlStreamReader reader(svg);
  while (!reader.atEnd()) {
    if (reader.readNext() == QXmlStreamReader::StartElement) {
      if (reader.name() == u"title") {
        content.title = reader.readElementText();
      } else if (reader.name() == u"text") {
        content.texts << reader.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
      }
    }
  }
  EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
  return content;
}

TEST(ProfileSvg, IsWellFormedWithItsTitleAxesAndDeepestPoint) {
  const SvgContent svg = ReadSvg(ProfileSvg(Dive(), QSize(800, 500), ",", "Profil – Tauchgang 3"));
  EXPECT_EQ(svg.title, "Profil – Tauchgang 3");
  for (const char* text : {"Tiefe (m)", "Zeit (min)", "max. 18,44 m", "0", "10", "40", "20"}) {
    EXPECT_TRUE(svg.texts.contains(text)) << text << " in " << svg.texts.join(" | ").toStdString();
  }
}

TEST(ProfileSvg, TakesTheDiversDecimalSeparator) {
  const SvgContent svg = ReadSvg(ProfileSvg(Dive(), QSize(800, 500), ".", "Profil"));
  EXPECT_TRUE(svg.texts.contains("max. 18.44 m")) << svg.texts.join(" | ").toStdString();
}

int PixelsOfColour(const QImage& image, QRgb colour) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      count += image.pixel(x, y) == colour ? 1 : 0;
    }
  }
  return count;
}

constexpr QRgb kLine = 0xFF145AA0;  // the profile line's colour, where it is drawn solid

TEST(ProfilePng, HasTheSizeAskedForAndShowsTheLine) {
  const QImage image = QImage::fromData(ProfilePng(Dive(), QSize(800, 500), ","), "PNG");
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), QSize(800, 500));
  EXPECT_GT(PixelsOfColour(image, kLine), 500);
}

TEST(ProfilePng, AProfileOfOnlyItsStartHasAxesButNoLine) {
  const QImage image = QImage::fromData(ProfilePng({{0, 0}}, QSize(400, 300), ","), "PNG");
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(PixelsOfColour(image, kLine), 0);
  EXPECT_GT(PixelsOfColour(image, 0xFFFFFFFF), 400 * 300 / 2);
}

}  // namespace
}  // namespace yaro
