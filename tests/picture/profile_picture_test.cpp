#include "picture/profile_picture.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPathStroker>
#include <QStringList>
#include <QXmlStreamReader>
#include <cmath>

namespace yaro {
namespace {

// The list's depth of Dive(): deeper than its deepest stored sample, as the computer measures more
// often than it stores.
constexpr int kListDepth = 1860;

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

TEST(ProfileSvg, IsWellFormedWithItsTitleAxesAndTheListsMaximumDepth) {
  const SvgContent svg =
      ReadSvg(ProfileSvg(Dive(), kListDepth, QSize(800, 500), ",", "Profil – Tauchgang 3"));
  EXPECT_EQ(svg.title, "Profil – Tauchgang 3");
  for (const char* text : {"Tiefe (m)", "Zeit (min)", "max. 18,60 m", "0", "10", "40", "20"}) {
    EXPECT_TRUE(svg.texts.contains(text)) << text << " in " << svg.texts.join(" | ").toStdString();
  }
  EXPECT_EQ(svg.texts.filter("max.").size(), 1)
      << "one maximum: the deepest stored sample has no number of its own; "
      << svg.texts.join(" | ").toStdString();
}

struct SeparatorCase {
  const char* name;
  int centimetres;
  const char* separator;
  const char* label;
};

class MaximumDepthTextTest : public ::testing::TestWithParam<SeparatorCase> {};

TEST_P(MaximumDepthTextTest, IsTheListsDepthWithTheDiversSeparator) {
  const SvgContent svg = ReadSvg(
      ProfileSvg(Dive(), GetParam().centimetres, QSize(800, 500), GetParam().separator, ""));
  EXPECT_TRUE(svg.texts.contains(GetParam().label)) << svg.texts.join(" | ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Depths, MaximumDepthTextTest,
    ::testing::Values(SeparatorCase{"Comma", 2120, ",", "max. 21,20 m"},
                      SeparatorCase{"Point", 1860, ".", "max. 18.60 m"},
                      SeparatorCase{"OneCentimetreBelowAWholeMetre", 1999, ",", "max. 19,99 m"},
                      SeparatorCase{"HundredthsWithALeadingZero", 1905, ",", "max. 19,05 m"},
                      SeparatorCase{"BelowTenMetres", 840, ",", "max. 8,40 m"}),
    [](const auto& info) { return std::string(info.param.name); });

struct LayoutCase {
  const char* name;
  std::vector<ProfilePoint> points;
  int listDepthCentimetres;
  int depthAxisMetres;  // where the depth axis ends for these points and this depth
};

// A flat bottom for the dive time at the given depth, reached and left within a minute.
std::vector<ProfilePoint> FlatBottom(int steps, int minutes) {
  std::vector<ProfilePoint> points{{0, 0}};
  for (int k = 1; k <= minutes * 3; ++k) {
    points.push_back({20 * k, steps});
  }
  points.push_back({minutes * 60 + 20, 0});
  return points;
}

// Straight down, then slowly up: the deepest sample at the picture's left edge.
std::vector<ProfilePoint> DeepestAtTheStart() {
  std::vector<ProfilePoint> points{{0, 0}, {20, 110}};
  for (int k = 1; k <= 90; ++k) {
    points.push_back({20 + 20 * k, 110 - 110 * k / 90});
  }
  return points;
}

// Slowly down, straight up: the deepest sample at the right edge, where the label goes first.
std::vector<ProfilePoint> DeepestAtTheEnd() {
  std::vector<ProfilePoint> points{{0, 0}};
  for (int k = 1; k <= 90; ++k) {
    points.push_back({20 * k, 110 * k / 90});
  }
  points.push_back({1820, 0});
  return points;
}

// Ten minutes down to 10 m, twenty there, then ten minutes up and down between 12 and 20 m, up
// to the end: the curve crosses the places nearest the right edge of the line at 20 m.
std::vector<ProfilePoint> YoYoAtTheEnd() {
  std::vector<ProfilePoint> points{{0, 0}, {600, 64}, {1800, 64}};
  for (int minute = 1; minute <= 10; ++minute) {
    points.push_back({1800 + 60 * minute - 30, 128});
    points.push_back({1800 + 60 * minute, 77});
  }
  points.push_back({2400, 0});
  return points;
}

class ProfileLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(ProfileLayoutTest, TheMaximumsLineLiesOnTheDepthScaleAndItsLabelOffTheCurve) {
  const QRectF area(0, 0, 800, 500);
  const QFontMetricsF metrics{QFont()};
  const ProfileLayout layout =
      LayOutProfile(area, GetParam().points, GetParam().listDepthCentimetres, ",", metrics);
  const double expectedY = layout.frame.top() + layout.frame.height() *
                                                    GetParam().listDepthCentimetres / 100.0 /
                                                    GetParam().depthAxisMetres;
  EXPECT_NEAR(layout.maximumDepthY, expectedY, 1e-9);

  // The curve as painted, two pixels wide, and the mark of the deepest sample.
  QPainterPathStroker stroker;
  stroker.setWidth(2);
  QPainterPath painted = stroker.createStroke(layout.curve);
  painted.addEllipse(layout.deepestPoint, 5, 5);
  const QRectF label = layout.maximumDepthLabel;
  EXPECT_FALSE(painted.intersects(label)) << "label at " << label.x() << "," << label.y() << " "
                                          << label.width() << "x" << label.height();
  EXPECT_TRUE(layout.frame.contains(label));
  EXPECT_LT(std::abs(label.center().y() - layout.maximumDepthY), label.height())
      << "the label lies at its line";
  EXPECT_GE(label.width(), metrics.horizontalAdvance(layout.maximumDepthText));
}

// 128 steps are 20 m; 118 steps 18.4375 m, 110 steps 17.1875 m.
INSTANTIATE_TEST_SUITE_P(
    Profiles, ProfileLayoutTest,
    ::testing::Values(LayoutCase{"DeepestInTheMiddle", Dive(), kListDepth, 20},
                      LayoutCase{"DeepestAtTheStart", DeepestAtTheStart(), 1740, 20},
                      LayoutCase{"DeepestAtTheEnd", DeepestAtTheEnd(), 1740, 20},
                      // No room below the line: it lies on the axis's end, on the long flat bottom.
                      LayoutCase{"FlatBottomOnTheAxissEnd", FlatBottom(128, 40), 2000, 20},
                      LayoutCase{"YoYoAtTheEndOnTheAxissEnd", YoYoAtTheEnd(), 2000, 20},
                      LayoutCase{"TheListsDepthBelowTheAxisOfTheSamples", FlatBottom(127, 40), 2010,
                                 25},
                      LayoutCase{"TheListsDepthAboveTheDeepestSample", Dive(), 1800, 20}),
    [](const auto& info) { return std::string(info.param.name); });

int PixelsOfColour(const QImage& image, QRgb colour) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      count += image.pixel(x, y) == colour ? 1 : 0;
    }
  }
  return count;
}

constexpr QRgb kLine = 0xFF145AA0;     // the profile line's colour, where it is drawn solid
constexpr QRgb kMaximum = 0xFFC83C28;  // the maximum depth's colour

int PixelsOfColourInRow(const QImage& image, int y, QRgb colour) {
  int count = 0;
  for (int x = 0; x < image.width(); ++x) {
    count += image.pixel(x, y) == colour ? 1 : 0;
  }
  return count;
}

TEST(ProfilePng, HasTheSizeAskedForAndShowsTheLine) {
  const QImage image =
      QImage::fromData(ProfilePng(Dive(), kListDepth, QSize(800, 500), ","), "PNG");
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), QSize(800, 500));
  EXPECT_GT(PixelsOfColour(image, kLine), 500);
}

// Dashed across the plot, one pixel high, at the list's depth on the depth scale.
TEST(ProfilePng, DrawsTheMaximumDepthAsAThinDashedLineOnTheDepthScale) {
  const QImage image =
      QImage::fromData(ProfilePng(Dive(), kListDepth, QSize(800, 500), ","), "PNG");
  ASSERT_FALSE(image.isNull());
  const ProfileLayout layout =
      LayOutProfile(QRectF(0, 0, 800, 500), Dive(), kListDepth, ",", QFontMetricsF(QFont()));
  const int row = static_cast<int>(std::floor(layout.maximumDepthY));
  const int dashes = PixelsOfColourInRow(image, row, kMaximum);
  EXPECT_GT(dashes, static_cast<int>(layout.frame.width() / 4));
  EXPECT_LT(dashes, static_cast<int>(layout.frame.width() * 3 / 4)) << "dashed, not solid";
  EXPECT_LT(PixelsOfColourInRow(image, row - 2, kMaximum), 20) << "thin";
  EXPECT_LT(PixelsOfColourInRow(image, row + 2, kMaximum), 20) << "thin";
}

// A font that cannot be loaded (the memory runs short) measures every text as nothing; the label
// still gets its place inside the plot, and the search for it ends.
TEST(ProfileLayout, ALabelThatMeasuresNothingIsPlacedInsideThePlot) {
  QFont unmeasurable;
  unmeasurable.setPointSizeF(0.01);
  const QFontMetricsF metrics(unmeasurable);
  ASSERT_EQ(metrics.horizontalAdvance("24,70m"), 0.0) << "the font measures nothing here";
  const ProfileLayout layout =
      LayOutProfile(QRectF(0, 0, 800, 500), Dive(), kListDepth, ",", metrics);
  EXPECT_TRUE(layout.frame.contains(layout.maximumDepthLabel.topLeft()));
}

struct ColourCase {
  const char* name;
  ProfileColours (*colours)();
  bool dark;
};

class ProfileColoursTest : public ::testing::TestWithParam<ColourCase> {};

TEST_P(ProfileColoursTest, PaintsInTheCallersColoursAndStaysReadable) {
  const ProfileColours colours = GetParam().colours();
  QImage image(800, 500, QImage::Format_RGB32);
  {
    QPainter painter(&image);
    PaintProfile(painter, QRectF(0, 0, 800, 500), Dive(), kListDepth, ",", colours);
  }
  const ProfileLayout layout =
      LayOutProfile(QRectF(0, 0, 800, 500), Dive(), kListDepth, ",", QFontMetricsF(QFont()));
  EXPECT_EQ(image.pixel(2, 2), colours.background.rgb());
  EXPECT_GT(PixelsOfColour(image, colours.line.rgb()), 500);
  EXPECT_GT(PixelsOfColourInRow(image, static_cast<int>(std::floor(layout.maximumDepthY)),
                                colours.maximum.rgb()),
            static_cast<int>(layout.frame.width() / 4));
  EXPECT_EQ(colours.background.lightness() < 128, GetParam().dark);
  for (const QColor& drawn : {colours.axisText, colours.line, colours.maximum}) {
    EXPECT_GE(std::abs(drawn.lightness() - colours.background.lightness()), 90)
        << drawn.name().toStdString() << " on " << colours.background.name().toStdString();
  }
  EXPECT_EQ(colours.water.lightness() < colours.line.lightness(), GetParam().dark)
      << "the line stands out of the water";
}

INSTANTIATE_TEST_SUITE_P(Sets, ProfileColoursTest,
                         ::testing::Values(ColourCase{"Light", LightProfileColours, false},
                                           ColourCase{"Dark", DarkProfileColours, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ProfilePng, AProfileOfOnlyItsStartHasAxesButNoLine) {
  const QImage image = QImage::fromData(ProfilePng({{0, 0}}, 0, QSize(400, 300), ","), "PNG");
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(PixelsOfColour(image, kLine), 0);
  EXPECT_GT(PixelsOfColour(image, 0xFFFFFFFF), 400 * 300 / 2);
}

}  // namespace
}  // namespace yaro
