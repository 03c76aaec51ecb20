#pragma once

#include "frm_sortmain.h"
#include "sort_table.h"
#include "values.h"

#include <QImage>
#include <QSize>

#include <functional>

namespace sortsteps {

// The real window, run on whatever platform the application uses, showing a sort step by step:
// at every wait for Next in a range of steps it hands over the window's picture of that step,
// then grants the next step itself. Steps before the range are not drawn (each step redraws
// every bar, so the picture of a later step does not depend on them), and the run stops after
// the range.
class StepRenderer : public frm_SortMain {
public:
    // Gets each step of the range (1-based) with its picture; returns false to stop the run.
    using FrameHandler = std::function<bool(int step, const QImage& picture)>;

    StepRenderer();

    // Puts the window where start-up with these values leaves it, idle: the count label, the
    // scroll bar at scrollPosition (without applying a count) and the bars drawn.
    void ShowArray(const Values& values, int scrollPosition);

    // Runs the sort as a click on its button does, and hands over steps first..last.
    // Returns false if the handler stopped the run.
    bool Render(const SortEntry& sort, int first, int last, FrameHandler handler);

    // The size of every picture: the client area from its origin as far as the controls reach.
    QSize PictureSize() const { return pictureSize_; }
    // The client area's picture as it is on screen now.
    QImage Picture();

protected:
    void ShowStep(const Values& DisplayArray, const GraphMarks& marks) override;

private:
    void Wait();

    QSize pictureSize_;
    int first_ = 1;
    int last_ = 0;
    int step_ = 0;
    bool stopped_ = false;
    FrameHandler handler_;
};

} // namespace sortsteps
