#pragma once

#include <QSize>

class QWidget;

namespace sortsteps {

class EventPump;

// Whether the window system acts on a window's request to be maximized. A bare X server has no
// window manager to do it: there the window must take the available area itself. Other
// platforms (Wayland, Qt's offscreen platform) always act on it.
bool WindowSystemMaximizes();

// Whether a window that asked to be shown maximized stands at the size it is shown at: exposed
// and, where the window system acts on the maximize, resized from the size it asked at. Until
// then the window manager's late resize would redraw over whatever the window drew.
bool ReachedShownSize(bool exposed, bool windowSystemMaximizes, int askedWidth, int askedHeight,
                      int width, int height);

// A window's start on screen, maximized: the size it asked at and whether the window system
// answers the maximize, so that a program-driven start can wait for that answer.
class MaximizedStart {
public:
    // The longest a program-driven start (--sort) waits for the window manager's maximize.
    static constexpr int kShownSizeMilliseconds = 2000;

    // Shows window maximized. A bare X server has no window manager to act on the request, so
    // there the window takes the screen's available area itself. Elsewhere its normal geometry
    // stays its designed client area, which restoring from maximized returns to.
    void Show(QWidget& window);
    // Processes events through pump until the window stands at its shown size, for at most
    // bound milliseconds.
    void AwaitShownSize(const QWidget& window, EventPump& pump,
                        int bound = kShownSizeMilliseconds) const;

private:
    bool maximizes_ = true;
    QSize askedSize_;
};

} // namespace sortsteps
