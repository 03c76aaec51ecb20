#include "text_label.h"

#include <QPaintEvent>
#include <QPainter>

#include <cmath>

namespace sortsteps {

TextLabel::TextLabel(QWidget* parent) : DeferredWidget(parent) {
    textColour_ = palette().color(QPalette::WindowText);
}

void TextLabel::SetText(const QString& text) {
    if (text_ != text) {
        text_ = text;
        Changed();
    }
}

void TextLabel::SetTextAlignment(Qt::Alignment horizontal) {
    alignment_ = horizontal;
    Changed();
}

void TextLabel::SetTextColour(const QColor& colour) {
    textColour_ = colour;
    Changed();
}

void TextLabel::SetBorder(bool border) {
    border_ = border;
    Changed();
}

void TextLabel::SetOpaqueBackground(const QColor& colour) {
    opaque_ = true;
    background_ = colour;
    Changed();
}

void TextLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (opaque_) {
        painter.fillRect(rect(), background_);
    }
    QRect textArea = rect();
    if (border_) {
        painter.setPen(QPen(palette().color(QPalette::WindowText), 1));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        textArea.adjust(2, 1, -2, -1);
    }
    if (text_.isEmpty()) {
        return;
    }
    painter.setFont(font());
    painter.setPen(textColour_);
    painter.drawText(textArea, static_cast<int>(alignment_ | Qt::AlignTop | Qt::TextWordWrap),
                     text_);
}

LineControl::LineControl(QWidget* parent, QPointF from, QPointF to, int widthPixels,
                         const QColor& colour)
    : QWidget(parent), width_(widthPixels), colour_(colour) {
    // The widget covers the line's extent and its width; the line is drawn in local coordinates.
    const double half = widthPixels / 2.0;
    const QRectF extent = QRectF(from, to).normalized().adjusted(-half, -half, half, half);
    const QRect area = extent.toAlignedRect();
    setGeometry(area);
    from_ = from - area.topLeft();
    to_ = to - area.topLeft();
    setAttribute(Qt::WA_TransparentForMouseEvents);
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

FrameRectangle::FrameRectangle(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

void FrameRectangle::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace sortsteps
