/*
 * Appends every legend, text and step call to one ordered list, while also keeping the latest
 * legend and lines for direct reading. Steps are stored without their text; ShownSteps pairs the
 * two afterwards by replaying the list.
 */
#include "sorting/recording_steps.h"

namespace sortsteps {

void RecordingSteps::SetLegend(const LegendText& red, const LegendText& yellow,
                               const LegendText& green, const LegendText& blue) {
    legend_ = {red, yellow, green, blue};
    calls_.emplace_back(LegendCall{legend_});
}

void RecordingSteps::ShowStepText(const std::string& line1, const std::string& line2,
                                  const std::string& line3) {
    lines_ = {line1, line2, line3};
    calls_.emplace_back(TextCall{lines_});
}

void RecordingSteps::ShowStep(const Values& DisplayArray, const GraphMarks& marks) {
    ++stepCount_;
    calls_.emplace_back(StepCall{marks, keepValues_ ? DisplayArray : Values{}, StepLine()});
}

std::vector<RecordingSteps::ShownStep> RecordingSteps::ShownSteps() const {
    std::vector<ShownStep> shown;
    shown.reserve(stepCount_);
    StepLines lines;
    for (const Call& call : calls_) {
        if (const auto* text = std::get_if<TextCall>(&call)) {
            lines = text->lines;
        } else if (const auto* step = std::get_if<StepCall>(&call)) {
            // The lines stay in force until the next text call, so several steps can share them,
            // and a step before any text gets empty lines.
            shown.push_back(ShownStep{lines, step->marks, step->values, step->line});
        }
    }
    return shown;
}

} // namespace sortsteps
