/*
 * Paints a one-pixel black outline along the widget's inner edge and leaves mouse input and the
 * background to what lies beneath.
 */
#include "display/frame_rectangle.h"

#include <QPaintEvent>
#include <QPainter>

namespace sortsteps {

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
