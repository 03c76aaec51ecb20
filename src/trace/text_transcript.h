#pragma once

#include "sorting/counted_run.h"
#include "sorting/listings.h"
#include "sorting/sort_counter.h"
#include "sorting/step_protocol.h"
#include "sorting/values.h"

#include <ostream>
#include <string>
#include <string_view>

namespace sortsteps {

// Writes a sort run for people to read, as the calls happen: a heading, then one block per
// step (its number, the three lines of narration, the bars in red, yellow and green and any
// hidden one by index and value, and where the split lines stand), the legend whenever it
// changes, and the sorted values at the end.
class TextTranscript : public StepProtocol {
public:
    TextTranscript(std::ostream& out, std::string_view title, const Values& values);

    void SetLegend(const LegendText& red, const LegendText& yellow, const LegendText& green,
                   const LegendText& blue) override;
    void ShowStepText(const std::string& line1, const std::string& line2,
                      const std::string& line3) override;

    // Prints the sort's listing with its lines numbered, and from then on each step's line
    // and, with a counted run, what the run has done to the values so far (the last step's
    // are the whole run's, as the lesson panel shows them).
    void ShowLines(Listing listing, const CountedRun* countsSoFar);

    // The closing lines: the number of steps and the final elements.
    void Done(const Values& values);

    // After Done when asked for: one line with what the run did to the values.
    void Counts(const SortCounts& counts);

protected:
    void ShowStep(const Values& DisplayArray, const GraphMarks& marks) override;

private:
    std::ostream& out_;
    StepLines lines_;
    // The design shows four sample lines beside empty labels until a sort sets the legend.
    LegendRows legend_{std::string(), std::string(), std::string(), std::string()};
    int steps_ = 0;
    Listing listing_;
    bool showLines_ = false;
    const CountedRun* countsSoFar_ = nullptr;
};

} // namespace sortsteps
