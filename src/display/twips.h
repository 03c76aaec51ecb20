#pragma once

#include <QRect>

class QWidget;

namespace sortsteps {

// Twips per pixel on the screen that shows the widget: 1440 / the screen's logical horizontal
// DPI (15 at 96 DPI).
double TwipsPerPixel(const QWidget* widget);

// A length or position in twips as whole pixels, rounded half to even.
int TwipsToPixels(double twips, double twipsPerPixel);

// A control's rectangle given in twips, in pixels.
QRect TwipRect(int left, int top, int width, int height, double twipsPerPixel);

} // namespace sortsteps
