#include "desktop/profile_view.h"

#include <QPainter>

#include "picture/profile_picture.h"
#include "regional/translated_text.h"
#include "window_system/fixed_text_colour.h"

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
  // The window follows its palette; the files stay light.
  PaintProfile(painter, rect(), points_, maximumDepthCentimetres_, decimalSeparator_,
               IsDarkPalette(palette()) ? DarkProfileColours() : LightProfileColours(),
               {TranslatedText(kTimeAxisTitle), TranslatedText(kDepthAxisTitle)});
}

}  // namespace yaro
