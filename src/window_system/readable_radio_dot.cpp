#include "window_system/readable_radio_dot.h"

#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>

namespace yaro {

namespace {

class ReadableRadioDotStyle final : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
    if (element != PE_IndicatorRadioButton || !option->state.testFlag(State_On) ||
        option->state.testFlag(State_Enabled)) {
      QProxyStyle::drawPrimitive(element, option, painter, widget);
      return;
    }
    QStyleOption readable(*option);
    readable.palette.setBrush(QPalette::Disabled, QPalette::Text,
                              option->palette.brush(QPalette::Active, QPalette::Text));
    QProxyStyle::drawPrimitive(element, &readable, painter, widget);
  }
};

}  // namespace

void InstallReadableRadioDots(QApplication& application) {
  // The style chosen for the application (its default, -style or QT_STYLE_OVERRIDE) underneath.
  QStyle* chosen = QStyleFactory::create(QApplication::style()->name());
  if (chosen == nullptr) {
    return;  // a style that cannot be made again is left as it is
  }
  application.setStyle(new ReadableRadioDotStyle(chosen));
}

}  // namespace yaro
