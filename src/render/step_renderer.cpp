/*
 * Runs a sort in the window by clicking the window's own buttons. ShowStep counts the steps, and
 * Wait, installed as the sleep function, hands over the picture and clicks Next until the range
 * ends or the handler refuses.
 */
#include "step_renderer.h"

#include <algorithm>

namespace sortsteps {

StepRenderer::StepRenderer() {
    SetSleepFunction([this](int) { Wait(); });
}

bool StepRenderer::Render(const SortEntry& sort, int first, int last, FrameHandler handler) {
    first_ = first;
    last_ = last;
    step_ = 0;
    stopped_ = false;
    handler_ = std::move(handler);
    const auto& table = SortTable();
    const auto entry = std::find_if(table.begin(), table.end(),
                                    [&](const SortEntry& e) { return e.name == sort.name; });
    // The entry's index in the table picks the button, so both must keep the same order.
    SortButtons[static_cast<std::size_t>(entry - table.begin())]->click();
    return !stopped_;
}

void StepRenderer::ShowStep(const Values& DisplayArray, const GraphMarks& marks) {
    ++step_;
    // Earlier steps are still counted: with first_ at 3, steps 1 and 2 turn ShowSteps off.
    ShowSteps = step_ >= first_;
    frm_SortMain::ShowStep(DisplayArray, marks);
}

void StepRenderer::Wait() {
    if (step_ >= first_ && !handler_(step_, Picture())) {
        stopped_ = true;
    }
    // Reaching last_ leaves stopped_ false, so Render still returns true.
    if (stopped_ || step_ >= last_) {
        // Closing unwinds the sort at its next event-processing point.
        close();
        return;
    }
    cmd_Next->click();
}

} // namespace sortsteps
