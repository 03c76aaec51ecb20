#pragma once

#include <QPointer>
#include <QWidget>

namespace sortsteps {

// A frame round the button or scroll bar that has the keyboard focus. It lies just outside the
// control, so that the control itself looks exactly as without it, and it shows only while the
// keyboard is in use: from a key press on until the next mouse click.
class FocusFrame : public QWidget {
public:
    // Pixels between the control's edge and the frame, and the frame's width.
    static constexpr int kGap = 1;
    static constexpr int kWidth = 2;

    // Follows the focus among the buttons and scroll bars that are children of window.
    explicit FocusFrame(QWidget* window);

    // The control framed now, or nullptr when no frame shows.
    QWidget* Target() const { return isVisible() ? target_.data() : nullptr; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void Follow();

    QPointer<QWidget> target_;
    bool keyboardInUse_ = false;
};

} // namespace sortsteps
