/*
 * Shows one straight line as a small widget that lets mouse events through. Place turns the
 * parent's coordinates into the widget's rectangle and local end points, which paintEvent draws.
 */
#include "display/line_control.h"

#include <QPaintEvent>
#include <QPainter>

namespace sortsteps {

LineControl::LineControl(QWidget* parent, QPointF from, QPointF to, int widthPixels,
                         const QColor& colour)
    : QWidget(parent), colour_(colour) {
    Place(from, to, widthPixels);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LineControl::Place(QPointF from, QPointF to, int widthPixels) {
    // The widget covers the line's extent and its width; the line is drawn in local coordinates.
    width_ = widthPixels;
    const double half = widthPixels / 2.0;
    // Padding by half the width keeps a level line from having no height: (10,20) to (50,20) at
    // width 3 gives the area 8..52 by 18..22, and from_ becomes (2,2).
    const QRectF extent = QRectF(from, to).normalized().adjusted(-half, -half, half, half);
    const QRect area = extent.toAlignedRect();
    setGeometry(area);
    from_ = from - area.topLeft();
    to_ = to - area.topLeft();
    update();
}

void LineControl::SetColour(const QColor& colour) {
    if (colour_ != colour) {
        colour_ = colour;
        update();
    }
}

void LineControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(QPen(colour_, width_, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(from_, to_);
}

} // namespace sortsteps
