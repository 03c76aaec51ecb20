#include "app/event_pump.h"

#include <QCoreApplication>
#include <QScopedValueRollback>

namespace sortsteps {

EventPump::EventPump() {
    wake_.setSingleShot(true);
}

void EventPump::Run(const std::function<void()>& work) {
    if (closing_) {
        return;
    }
    const QScopedValueRollback running(handlers_, handlers_ + 1);
    try {
        work();
    } catch (const Closed&) {
        // The window is gone; the work it started is abandoned, and the program is ending.
    }
}

void EventPump::Process() {
    // Only a handler catches the unwinding of a close; anywhere else it would cross Qt's frames.
    Q_ASSERT(handlers_ > 0);
    {
        const QScopedValueRollback nested(depth_, depth_ + 1);
        QCoreApplication::processEvents();
    }
    ThrowIfClosing();
}

void EventPump::Sleep(int milliseconds) {
    wake_.start(milliseconds);
    {
        const QScopedValueRollback nested(depth_, depth_ + 1);
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    wake_.stop();
}

void EventPump::ThrowIfClosing() const {
    if (closing_) {
        throw Closed{};
    }
}

} // namespace sortsteps
