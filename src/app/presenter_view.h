#pragma once

#include "display/frame_scheduler.h"
#include "display/graph_colours.h"
#include "display/lesson_panel.h"

#include <QWidget>

#include <functional>
#include <memory>

namespace sortsteps {

// The lesson panel in a window of its own, for the teacher's screen while the bars are on the
// projector: opened and closed by its key and --presenter, on the screen the window is not on
// where there is a second one. Closing it closes only the view.
class PresenterView {
public:
    struct Window {
        QWidget* window;
        FrameScheduler* frames;
        // A valid choice of the fill's shape in the view's panel.
        std::function<void(const FillChoice&)> fillChosen;
        // The view was made: the window's keys act in it too.
        std::function<void(QWidget* view)> made;
    };

    explicit PresenterView(Window window);
    ~PresenterView();

    bool Open() const;
    // Opens the view showing this, or closes it.
    void SetOpen(bool open, const LessonView& view, const FillChoice& choice);

    void Show(const LessonView& view);
    void ShowChoice(const FillChoice& choice);
    void SetPalette(const GraphPalette& palette);

    // The view's window and its panel, once it has been opened.
    QWidget* ViewWindow() const;
    LessonPanel* Panel() const { return panel_; }

private:
    class ViewWindowType;
    void Make();
    void Place();

    Window window_;
    std::unique_ptr<ViewWindowType> view_;
    LessonPanel* panel_ = nullptr;
    GraphPalette palette_;
};

} // namespace sortsteps
