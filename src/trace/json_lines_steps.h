#pragma once

#include "sorting/counted_run.h"
#include "sorting/listings.h"
#include "sorting/sort_counter.h"
#include "sorting/step_protocol.h"
#include "sorting/values.h"

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>

namespace sortsteps {

// text as a JSON string literal, quotes included.
std::string JsonString(std::string_view text);

// Records the step protocol as JSON Lines: one object per call, written as the call happens,
// so that even the longest run never sits in memory.
class JsonLinesSteps : public StepProtocol {
public:
    explicit JsonLinesSteps(std::ostream& out) : out_(out) {}

    void SetLegend(const LegendText& red, const LegendText& yellow, const LegendText& green,
                   const LegendText& blue) override;
    void ShowStepText(const std::string& line1, const std::string& line2,
                      const std::string& line3) override;

    // Each step names its listing line ("line", 0 where the sort named none) and, with a
    // counted run, what the run has done to the values so far (the last step's are the
    // whole run's, as the lesson panel shows them).
    void ShowLines(const CountedRun* countsSoFar) {
        lines_ = true;
        countsSoFar_ = countsSoFar;
    }

    // The closing record: the number of steps and the final elements.
    void Done(const Values& values);

    // After Done when asked for: the steps again, with what the run did to the values.
    void Counts(const SortCounts& counts);

protected:
    void ShowStep(const Values& DisplayArray, const GraphMarks& marks) override;

private:
    void Begin(std::string_view call);
    void AddNumber(std::string_view key, long long number);
    void AddValues(const Values& values);
    void End();

    std::ostream& out_;
    std::string line_; // reused for every record
    std::size_t steps_ = 0;
    bool lines_ = false;
    const CountedRun* countsSoFar_ = nullptr;
};

} // namespace sortsteps
