#pragma once

#include "display/graph_colours.h"
#include "display/line_control.h"
#include "display/text_label.h"
#include "sorting/step_protocol.h"

#include <array>
#include <string>

namespace sortsteps {

// The colour legend (four rows of sample line and label) and the three lines of step text.
// Neither call processes events: the changes show with the next frame.
class StepAnnotations {
public:
    struct LegendRow {
        LineControl* sample;
        TextLabel* label;
    };

    // Rows red, yellow, green, blue from top to bottom; step lines lbl_1 to lbl_3.
    StepAnnotations(std::array<LegendRow, 4> rows, std::array<TextLabel*, 3> lines);

    // Rows whose text changes are told to assistive technologies.
    void SetLegend(const LegendText& red, const LegendText& yellow, const LegendText& green,
                   const LegendText& blue);
    void ShowStepText(const std::string& line1, const std::string& line2, const std::string& line3);

    // The colours of the sample lines and texts; the texts keep their words.
    void SetPalette(const GraphPalette& palette);

private:
    std::array<LegendRow, 4> rows_;
    std::array<TextLabel*, 3> lines_;
};

} // namespace sortsteps
