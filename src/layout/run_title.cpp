/*
 * Builds a label from a title and up to two independent notes.
 */
#include "layout/run_title.h"

namespace sortsteps {

std::string RunTitleText(std::string_view title, std::size_t shownStep, std::size_t steps,
                         bool autoPlay, int stepsPerSecond) {
    std::string text(title);
    // Of 5 steps, index 2 gives "(step 3 of 5)", while index 4 fails 5 < 5 and adds nothing.
    if (shownStep + 1 < steps) {
        text += " (step " + std::to_string(shownStep + 1) + " of " + std::to_string(steps) + ")";
    }
    if (autoPlay) {
        text += " (auto-play, " + std::to_string(stepsPerSecond) + " step" +
                (stepsPerSecond == 1 ? "" : "s") + "/s)";
    }
    return text;
}

} // namespace sortsteps
