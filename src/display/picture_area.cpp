/*
 * Keeps a set of lines in twips and paints them in pixels, redrawing only what changed. A
 * LineShape setter that finds a real change calls Touch, which passes the line's pixel bounds to
 * Invalidate; there they are merged into dirty_, and RequestUpdate hands that rectangle to Qt.
 * paintEvent then draws the visible lines that meet it, later ones over earlier ones.
 */
#include "display/picture_area.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace sortsteps {

void LineShape::Touch() const {
    if (visible_) {
        area_->Invalidate(area_->PixelBounds(*this));
    }
}

void LineShape::SetX(double x) {
    SetEnds(x, y1_, x, y2_);
}

void LineShape::SetY1(double y) {
    SetEnds(x1_, y, x2_, y2_);
}

void LineShape::SetY2(double y) {
    SetEnds(x1_, y1_, x2_, y);
}

void LineShape::SetEnds(double x1, double y1, double x2, double y2) {
    if (x1_ != x1 || y1_ != y1 || x2_ != x2 || y2_ != y2) {
        // Touched before and after the change, so that both the place the line leaves and the one
        // it takes are repainted.
        Touch();
        x1_ = x1;
        y1_ = y1;
        x2_ = x2;
        y2_ = y2;
        Touch();
    }
}

void LineShape::SetColour(const QColor& colour) {
    if (colour_ != colour) {
        colour_ = colour;
        Touch();
    }
}

void LineShape::SetWidth(int pixels) {
    if (width_ != pixels) {
        Touch();
        width_ = pixels;
        Touch();
    }
}

void LineShape::SetDashed(bool dashed) {
    if (dashed_ != dashed) {
        dashed_ = dashed;
        Touch();
    }
}

void LineShape::SetVisible(bool visible) {
    if (visible_ != visible) {
        // Touch does nothing for a hidden line, so just one of the two calls counts: the first
        // when hiding, the second when showing.
        Touch();
        visible_ = visible;
        Touch();
    }
}

PictureArea::PictureArea(QWidget* parent, double widthTwips, double heightTwips,
                         double twipsPerPixel)
    : DeferredWidget(parent), backColour_(palette().color(QPalette::Window)),
      widthTwips_(widthTwips), heightTwips_(heightTwips), twipsPerPixel_(twipsPerPixel) {
    // Qt then does not clear the widget before painting, so paintEvent has to fill the background
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
}

void PictureArea::SetTwipsPerPixel(double twipsPerPixel) {
    twipsPerPixel_ = twipsPerPixel;
    // A new factor moves every line's pixels, so the whole area is marked.
    Invalidate(rect());
}

void PictureArea::SetBackColour(const QColor& colour) {
    QPalette p = palette();
    p.setColor(QPalette::Window, colour);
    setPalette(p);
    Invalidate(rect());
}

void PictureArea::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        backColour_ = palette().color(QPalette::Window);
    }
}

LineShape& PictureArea::AddLine() {
    lines_.push_back(LineShape(this));
    return lines_.back();
}

LineShape& PictureArea::AddCopyOf(const LineShape& prototype) {
    // The line is added before prototype is read; a prototype from this same area therefore needs
    // lines_ to keep its elements in place as it grows.
    LineShape& line = AddLine();
    line = prototype;
    // The assignment copied the prototype's area as well; without this, changes would be reported
    // to that one.
    line.area_ = this;
    line.Touch();
    return line;
}

QRect PictureArea::PixelBounds(const LineShape& line) const {
    const double t = twipsPerPixel_;
    // With t = 15 and width 1, ends at x 1800 and 1815 are pixels 120 and 121; the margin of 2.5
    // gives 117.5 to 123.5, rounded outwards to 117 to 124.
    const double margin = line.width_ / 2.0 + 2.0;
    return QRectF(QPointF(std::min(line.x1_, line.x2_) / t - margin,
                          std::min(line.y1_, line.y2_) / t - margin),
                  QPointF(std::max(line.x1_, line.x2_) / t + margin,
                          std::max(line.y1_, line.y2_) / t + margin))
        .toAlignedRect();
}

void PictureArea::Invalidate(const QRect& pixels) {
    // The union is a single rectangle, so two distant changes also repaint what lies between them.
    dirty_ |= pixels;
    Changed();
}

void PictureArea::RequestUpdate() {
    if (!dirty_.isEmpty()) {
        update(dirty_);
        dirty_ = QRect();
    }
}

void PictureArea::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), BackColour());
    const double t = twipsPerPixel_;
    const QRect area = event->rect();
    for (const LineShape& line : lines_) {
        if (!line.visible_ || !PixelBounds(line).intersects(area)) {
            continue;
        }
        // Flat caps: a bar is exactly as tall as its value, and a value of 0 draws nothing.
        QPen pen(line.colour_, line.width_, line.dashed_ ? Qt::DashLine : Qt::SolidLine,
                 Qt::FlatCap);
        painter.setPen(pen);
        painter.drawLine(QLineF(line.x1_ / t, line.y1_ / t, line.x2_ / t, line.y2_ / t));
    }
}

} // namespace sortsteps
