/*
 * Gathers changed widgets in a list and asks them to repaint together, either when the single-shot
 * frame timer fires or at once through Flush. Both ways run RequestUpdates, which empties the
 * list.
 */
#include "display/frame_scheduler.h"

#include <QCoreApplication>
#include <QEvent>

#include <algorithm>

namespace sortsteps {

FrameScheduler::FrameScheduler(int frameMilliseconds) : frameMilliseconds_(frameMilliseconds) {
    frameTimer_.setSingleShot(true);
    frameTimer_.setTimerType(Qt::PreciseTimer);
    connect(&frameTimer_, &QTimer::timeout, this, &FrameScheduler::RequestUpdates);
}

void FrameScheduler::MarkDirty(DeferredWidget* widget) {
    if (std::find(dirty_.begin(), dirty_.end(), widget) == dirty_.end()) {
        dirty_.emplace_back(widget);
    }
    // A running timer is not restarted, so a steady stream of changes cannot keep putting the
    // frame off.
    if (!frameTimer_.isActive()) {
        frameTimer_.start(frameMilliseconds_);
    }
}

void FrameScheduler::RequestUpdates() {
    for (const QPointer<DeferredWidget>& widget : dirty_) {
        // The pointer is null when the widget was destroyed after it was marked.
        if (widget) {
            widget->RequestUpdate();
        }
    }
    dirty_.clear();
}

void FrameScheduler::Flush() {
    if (dirty_.empty()) {
        return;
    }
    frameTimer_.stop();
    RequestUpdates();
    // Deliver the update requests that were just posted: one paint of the window's dirty region.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
}

} // namespace sortsteps
