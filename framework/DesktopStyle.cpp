#include "framework/DesktopStyle.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>

namespace fw::detail {

namespace {

// The desktop's style, but the menu bar's overflow button has an arrow drawn here. The style
// would read that icon from a PNG by guessing its format, and Qt guesses by loading the plugin of
// every image format it knows (GIF, ICO, JPEG and its library) as each window is built.
class DesktopStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;

  QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override {
    if (which == SP_ToolBarHorizontalExtensionButton || which == SP_ToolBarVerticalExtensionButton) {
      const bool rtl = option ? option->direction == Qt::RightToLeft : QGuiApplication::isRightToLeft();
      PrimitiveElement arrow = PE_IndicatorArrowDown;
      if (which == SP_ToolBarHorizontalExtensionButton) arrow = rtl ? PE_IndicatorArrowLeft : PE_IndicatorArrowRight;
      QPixmap pixmap(16, 16);
      pixmap.fill(Qt::transparent);
      QPainter painter(&pixmap);
      QStyleOption o;
      o.rect = pixmap.rect();
      o.palette = QApplication::palette();
      o.state = State_Enabled;
      drawPrimitive(arrow, &o, &painter, widget);
      return QIcon(pixmap);
    }
    return QProxyStyle::standardIcon(which, option, widget);
  }
};

}  // namespace

void UseDesktopStyle() { QApplication::setStyle(new DesktopStyle(QApplication::style()->name())); }

}  // namespace fw::detail
