#pragma once

#include <QColor>
#include <QPointF>
#include <QWidget>

namespace sortsteps {

// A straight line drawn as a control of its own on the window, such as a legend's sample line.
// Coordinates are those of the window, in pixels.
class LineControl : public QWidget {
public:
    LineControl(QWidget* parent, QPointF from, QPointF to, int widthPixels, const QColor& colour);
    // Moves the line to new end points and width.
    void Place(QPointF from, QPointF to, int widthPixels);
    QColor Colour() const { return colour_; }
    void SetColour(const QColor& colour);
    int LineWidth() const { return width_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPointF from_;
    QPointF to_;
    int width_;
    QColor colour_;
};

} // namespace sortsteps
