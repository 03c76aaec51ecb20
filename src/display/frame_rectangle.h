#pragma once

#include <QWidget>

namespace sortsteps {

// A framing rectangle: a thin outline that takes no input, so that what lies inside stays
// visible and usable.
class FrameRectangle : public QWidget {
public:
    explicit FrameRectangle(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace sortsteps
