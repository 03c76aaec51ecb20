#pragma once

#include "app/announcer.h"
#include "app/presenter_view.h"
#include "app/step_browser.h"
#include "display/frame_scheduler.h"
#include "display/graph_colours.h"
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
        // The panel is made when first shown: the window places it among its controls, beside
        // them.
        std::function<void(QWidget* panel)> place;
        // The panel was shown or hidden: the layout's extent changed, which fit counts.
        std::function<void()> extentChanged;
        // A valid choice of the fill's shape in the panel, and the choice in force.
        std::function<void(const FillChoice&)> fillChosen;
        std::function<FillChoice()> fillChoice;
        // The presenter view was made: the window's keys act in it too.
        std::function<void(QWidget* view)> viewMade;
    };

    explicit LessonRoom(Window window);

    // The panel, once it has been shown; until then the window is exactly as without it.
    LessonPanel* Panel() const { return panel_; }
    void SetPalette(const GraphPalette& palette);
    bool Shown() const { return shown_; }
    void SetShown(bool shown);
    void Toggle() { SetShown(!shown_); }

    // The panel in a window of its own (the presenter view), following the same step.
    const PresenterView& Presenter() const { return presenter_; }
    void SetPresenterOpen(bool open);
    void TogglePresenter() { SetPresenterOpen(!presenter_.Open()); }

    // Step k of the running sort is about to be on screen, live or from the history, lighting
    // line: called before the step is told, so that a changed line is told with it.
    void StepShown(std::size_t k, int line);

    // The array was filled anew (Fill, a count change, typed values): the ended run no longer
    // stands on screen, so the panel shows none.
    void ArrayReplaced();

    // The window's fill choice changed (start-up's --shape): the panel shows it.
    void FillChoiceChanged();

    // Tells a screen reader the panel's title, line and counts, now.
    void Read();

    // Another room's words added to every view the panels show (predict mode's), and the
    // view on show written again once they changed.
    void SetAddition(std::function<void(LessonView&)> add) { add_ = std::move(add); }
    void Refresh();

private:
    LessonView ViewOf(std::size_t k, int line);
    // The view of the step on screen, or an empty one before the first run.
    LessonView CurrentView();

    Window window_;
    std::function<void(LessonView&)> add_;
    LessonView Added(LessonView view) const;
    void MakePanel();

    LessonPanel* panel_ = nullptr;
    PresenterView presenter_;
    GraphPalette palette_;
    bool shown_ = false;
    int toldLine_ = 0; // the line last told, so that only a change is told
    const SortEntry* toldSort_ = nullptr;
};

} // namespace sortsteps
