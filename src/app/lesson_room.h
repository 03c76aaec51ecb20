#pragma once

#include "app/announcer.h"
#include "app/step_browser.h"
#include "display/frame_scheduler.h"
#include "display/lesson_panel.h"

#include <QWidget>

#include <cstddef>
#include <functional>

namespace sortsteps {

// The lesson panel in the window: shown and hidden by its key and --panel, kept on the step on
// screen (live or from the history) with its listing line and counts, and told to a screen
// reader through the announcer. The window places it beside its layout; fitting the window
// counts it while it is shown.
class LessonRoom {
public:
    struct Window {
        QWidget* window;
        Announcer* announcer;
        StepBrowser* browser;
        FrameScheduler* frames;
        // The panel was shown or hidden: the layout's extent changed.
        std::function<void()> extentChanged;
        // A valid choice of the fill's shape in the panel.
        std::function<void(const FillChoice&)> fillChosen;
    };

    explicit LessonRoom(Window window);

    LessonPanel* Panel() const { return panel_; }
    bool Shown() const { return shown_; }
    void SetShown(bool shown);
    void Toggle() { SetShown(!shown_); }

    // The layout's width in twips: the design's, and with the panel shown the panel beside it.
    int ExtentWidth() const;

    // Step k of the running sort is about to be on screen, live or from the history, lighting
    // line: called before the step is told, so that a changed line is told with it.
    void StepShown(std::size_t k, int line);

    // Tells a screen reader the panel's title, line and counts, now.
    void Read();

private:
    LessonView ViewOf(std::size_t k, int line);

    Window window_;
    LessonPanel* panel_;
    bool shown_ = false;
    int toldLine_ = 0; // the line last told, so that only a change is told
    const SortEntry* toldSort_ = nullptr;
};

} // namespace sortsteps
