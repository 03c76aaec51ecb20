#pragma once

#include "sorting/step_protocol.h"
#include "sorting/values.h"

#include <cstddef>
#include <string>
#include <variant>
#include <vector>

namespace sortsteps {

// A step protocol that shows nothing and never waits: it keeps every call in order, so that a
// whole sort run can be examined afterwards.
class RecordingSteps : public StepProtocol {
public:
    struct LegendCall {
        LegendRows rows;
    };
    struct TextCall {
        StepLines lines;
    };
    struct StepCall {
        GraphMarks marks;
        Values values; // the array at the call; empty unless snapshots are kept
        int line = 0;  // the listing line the sort named for the step; 0 for none
    };
    using Call = std::variant<LegendCall, TextCall, StepCall>;

    // A step together with the lines written before it.
    struct ShownStep {
        StepLines lines;
        GraphMarks marks;
        Values values;
        int line = 0;
    };

    // Snapshots of the array cost n values per step (Simple Sort makes 159,600 steps at 400
    // elements), so they are kept only when asked for.
    explicit RecordingSteps(bool keepValues = false) : keepValues_(keepValues) {}

    void SetLegend(const LegendText& red, const LegendText& yellow, const LegendText& green,
                   const LegendText& blue) override;
    void ShowStepText(const std::string& line1, const std::string& line2,
                      const std::string& line3) override;

    const std::vector<Call>& Calls() const { return calls_; }
    std::size_t StepCount() const { return stepCount_; }

    // The steps in order, each with the lines in force when it was shown.
    std::vector<ShownStep> ShownSteps() const;

    // What the legend and the step lines show after the last call.
    const LegendRows& Legend() const { return legend_; }
    const StepLines& Lines() const { return lines_; }

protected:
    void ShowStep(const Values& DisplayArray, const GraphMarks& marks) override;

private:
    bool keepValues_;
    std::vector<Call> calls_;
    std::size_t stepCount_ = 0;
    LegendRows legend_;
    StepLines lines_;
};

} // namespace sortsteps
