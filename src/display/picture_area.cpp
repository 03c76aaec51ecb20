#include "picture_area.h"

#include <QPaintEvent>
#include <QPainter>

namespace sortsteps {

void LineShape::Changed() {
    area_->LineChanged();
}

void LineShape::SetX(double x) {
    if (x1_ != x || x2_ != x) {
        x1_ = x2_ = x;
        Changed();
    }
}

void LineShape::SetY1(double y) {
    if (y1_ != y) {
        y1_ = y;
        Changed();
    }
}

void LineShape::SetY2(double y) {
    if (y2_ != y) {
        y2_ = y;
        Changed();
    }
}

void LineShape::SetEnds(double x1, double y1, double x2, double y2) {
    if (x1_ != x1 || y1_ != y1 || x2_ != x2 || y2_ != y2) {
        x1_ = x1;
        y1_ = y1;
        x2_ = x2;
        y2_ = y2;
        Changed();
    }
}

void LineShape::SetColour(const QColor& colour) {
    if (colour_ != colour) {
        colour_ = colour;
        Changed();
    }
}

void LineShape::SetWidth(int pixels) {
    if (width_ != pixels) {
        width_ = pixels;
        Changed();
    }
}

void LineShape::SetDashed(bool dashed) {
    if (dashed_ != dashed) {
        dashed_ = dashed;
        Changed();
    }
}

void LineShape::SetVisible(bool visible) {
    if (visible_ != visible) {
        visible_ = visible;
        Changed();
    }
}

PictureArea::PictureArea(QWidget* parent, double widthTwips, double heightTwips,
                         double twipsPerPixel)
    : QWidget(parent), backColour_(palette().color(QPalette::Window)), widthTwips_(widthTwips),
      heightTwips_(heightTwips), twipsPerPixel_(twipsPerPixel) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
}

void PictureArea::SetBackColour(const QColor& colour) {
    QPalette p = palette();
    p.setColor(QPalette::Window, colour);
    setPalette(p);
    Changed(this);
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
    LineShape& line = AddLine();
    line = prototype;
    line.area_ = this;
    Changed(this);
    return line;
}

void PictureArea::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), BackColour());
    const double t = twipsPerPixel_;
    for (const LineShape& line : lines_) {
        if (!line.visible_) {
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
