#pragma once

#include "picture_window.h"
#include "sort_table.h"

#include <QImage>

#include <functional>

namespace sortsteps {

// The real window showing a sort step by step: at every wait for Next in a range of steps it
// hands over the window's picture of that step, then grants the next step itself. Steps before
// the range are not drawn (each step redraws every bar, so the picture of a later step does
// not depend on them), and the run stops after the range.
class StepRenderer : public PictureWindow {
public:
    // Gets each step of the range (1-based) with its picture; returns false to stop the run.
    using FrameHandler = std::function<bool(int step, const QImage& picture)>;

    StepRenderer();

    // Runs the sort as a click on its button does, and hands over steps first..last.
    // Returns false if the handler stopped the run.
    bool Render(const SortEntry& sort, int first, int last, FrameHandler handler);

protected:
    void ShowStep(const Values& DisplayArray, const GraphMarks& marks) override;

private:
    void Wait();

    int first_ = 1;
    int last_ = 0;
    int step_ = 0;
    bool stopped_ = false;
    FrameHandler handler_;
};

} // namespace sortsteps
