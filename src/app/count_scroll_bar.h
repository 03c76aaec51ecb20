#pragma once

#include <QScrollBar>

namespace sortsteps {

// The element-count scroll bar. A click on an arrow or in the track applies the new count at
// once, and that runs a whole fill inside the press. The fill disables the bar, so a release
// that arrives meanwhile is dropped, and the bar would go on repeating its step as if the button
// were still held. This bar ends the press itself when the button is already up.
class CountScrollBar : public QScrollBar {
public:
    explicit CountScrollBar(QWidget* parent);

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

} // namespace sortsteps
