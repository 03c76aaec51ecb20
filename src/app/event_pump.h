#pragma once

#include <QTimer>

#include <functional>

namespace sortsteps {

// Long work (a fill, a redraw, a sort) runs inside the event handler that started it and
// processes pending events at fixed points, so handlers run nested inside it. Once the window
// is closing, the next of these points unwinds the work with Closed up to the handler that
// started it, which swallows it: nothing crosses a Qt frame.
class EventPump {
public:
    struct Closed {};

    EventPump();

    // The window is closing: whatever runs unwinds at its next point.
    void Close() { closing_ = true; }
    bool Closing() const { return closing_; }

    // Runs work started by an event handler; stops at the first unwinding of a close.
    void Run(const std::function<void()>& work);

    // Processes pending events; unwinds if the window is closing meanwhile. Only inside Run.
    void Process();
    // Handles events the moment they arrive, for at most the given time: the sleep ends after
    // the first pass that handled any, or when the time is up. It does not unwind by itself.
    void Sleep(int milliseconds);
    void ThrowIfClosing() const;

    // The nesting of event processing (Process and Sleep) at this moment.
    int Depth() const { return depth_; }

private:
    QTimer wake_; // ends a sleep when no event does
    bool closing_ = false;
    int handlers_ = 0;
    int depth_ = 0;
};

} // namespace sortsteps
