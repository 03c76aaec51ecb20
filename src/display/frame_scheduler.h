#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <vector>

namespace sortsteps {

class DeferredWidget;

// Collects the widgets whose look changed and repaints them at most once per display frame.
// A redraw changes bars one at a time and processes events between them; letting each change
// repaint at once would repaint hundreds of times per step.
class FrameScheduler : public QObject {
    Q_OBJECT
public:
    // About one display frame at 60 Hz.
    static constexpr int kFrameMilliseconds = 16;

    explicit FrameScheduler(int frameMilliseconds = kFrameMilliseconds);

    // Remembers that the widget must be repainted at the next frame.
    void MarkDirty(DeferredWidget* widget);

    // Repaints every remembered widget now, so that the screen shows the current state.
    void Flush();

    bool HasPending() const { return !dirty_.empty(); }

private:
    void RequestUpdates();

    int frameMilliseconds_;
    QTimer frameTimer_;
    std::vector<QPointer<DeferredWidget>> dirty_;
};

// A widget that defers its repaints to a scheduler.
class DeferredWidget : public QWidget {
public:
    using QWidget::QWidget;

    void SetScheduler(FrameScheduler* scheduler) { scheduler_ = scheduler; }

    // Hands Qt what must be repainted since the last call; the whole widget unless told less.
    virtual void RequestUpdate() { update(); }

protected:
    // Called on every change of look: schedules one repaint per frame.
    void Changed() {
        if (scheduler_) {
            scheduler_->MarkDirty(this);
        } else {
            RequestUpdate();
        }
    }

private:
    FrameScheduler* scheduler_ = nullptr;
};

} // namespace sortsteps
