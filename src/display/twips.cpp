/*
 * Converts twips, 1440 to the inch, to whole pixels using a factor taken from the widget's screen.
 */
#include "display/twips.h"

#include "sorting/rounding.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace sortsteps {

double TwipsPerPixel(const QWidget* widget) {
    const QScreen* screen = widget ? widget->screen() : QGuiApplication::primaryScreen();
    // Without a screen, or with a DPI not above zero, 96 applies and the result is 15.
    const double dpi = screen ? screen->logicalDotsPerInchX() : 96.0;
    return 1440.0 / (dpi > 0 ? dpi : 96.0);
}

int TwipsToPixels(double twips, double twipsPerPixel) {
    // At 15 twips per pixel, 37.5 twips (2.5 pixels) gives 2.
    return static_cast<int>(RoundHalfEven(twips / twipsPerPixel));
}

QRect TwipRect(int left, int top, int width, int height, double twipsPerPixel) {
    return QRect(TwipsToPixels(left, twipsPerPixel), TwipsToPixels(top, twipsPerPixel),
                 TwipsToPixels(width, twipsPerPixel), TwipsToPixels(height, twipsPerPixel));
}

} // namespace sortsteps
