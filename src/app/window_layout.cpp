/*
 * Keeps controls and lines in twips and derives their pixel geometry from a twips-per-pixel
 * factor. Choose and Refit settle the percentage without moving a widget, so a new zoom shows once
 * Apply runs with the factor from TwipsPerPixel. Widgets and lines are held as plain pointers and
 * must outlive the calls to Apply.
 */
#include "app/window_layout.h"

#include "display/text_label.h"
#include "display/twips.h"

#include <algorithm>

namespace sortsteps {

void WindowLayout::Add(QWidget* widget, const Place& place, double t) {
    widget->setGeometry(TwipRect(place.left, place.top, place.width, place.height, t));
    controls_.push_back({widget, place});
}

void WindowLayout::AddLine(LineControl* line, int x1, int x2, int y, int width) {
    // Unlike a control, a line gets no position here; it is first placed by Apply.
    lines_.push_back({line, x1, x2, y, width});
}

void WindowLayout::Apply(double t) const {
    const double scale = percent_ / 100.0;
    for (const PlacedControl& c : controls_) {
        const Place& p = c.place;
        c.widget->setGeometry(TwipRect(p.left, p.top, p.width, p.height, t));
        if (p.points > 0) {
            QFont font = c.widget->font();
            // Scaled from the recorded size, not the widget's current one, so repeated zooms do
            // not compound: 12 points at 150 % give 18.
            font.setPointSizeF(p.points * scale);
            c.widget->setFont(font);
        }
    }
    for (const PlacedLine& l : lines_) {
        l.line->Place(QPointF(l.x1 / t, l.y / t), QPointF(l.x2 / t, l.y / t),
                      ZoomedPixels(l.width, percent_));
    }
}

QSize WindowLayout::Extent() const {
    QSize extent;
    for (const PlacedControl& c : controls_) {
        extent =
            extent.expandedTo(QSize(c.place.left + c.place.width, c.place.top + c.place.height));
    }
    for (const PlacedLine& l : lines_) {
        extent = extent.expandedTo(QSize(std::max(l.x1, l.x2), l.y));
    }
    return extent;
}

bool WindowLayout::Choose(const ZoomChoice& zoom, int width, int height, double screen) {
    fits_ = zoom.fit;
    const QSize extent = Extent();
    const int percent =
        zoom.fit ? FitZoom(width, height, screen, extent.width(), extent.height()) : zoom.percent;
    const bool changed = percent != percent_;
    percent_ = percent;
    return changed;
}

bool WindowLayout::Refit(int width, int height, double screen) {
    // When not fitting, the short circuit leaves the zoom alone. The percentage passed on is
    // ignored, because fit is set.
    return fits_ && Choose({percent_, true}, width, height, screen);
}

} // namespace sortsteps
