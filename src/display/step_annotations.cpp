/*
 * Pushes legend texts, step text and palette colours into widgets it reaches through plain
 * pointers and never deletes, so they must still exist at every call. Position in the arrays ties
 * a row to its colour: SetLegend and SetPalette both take row 0 as red, then yellow, green and
 * blue, so a new order has to be made in both.
 */
#include "display/step_annotations.h"

namespace sortsteps {

StepAnnotations::StepAnnotations(std::array<LegendRow, 4> rows, std::array<TextLabel*, 3> lines)
    : rows_(rows), lines_(lines) {}

void StepAnnotations::SetLegend(const LegendText& red, const LegendText& yellow,
                                const LegendText& green, const LegendText& blue) {
    const std::array<const LegendText*, 4> texts{&red, &yellow, &green, &blue};
    for (std::size_t row = 0; row < rows_.size(); ++row) {
        // An absent text hides the sample line but not its label, which the second loop empties
        // instead.
        rows_[row].sample->setVisible(texts[row]->has_value());
    }
    for (std::size_t row = 0; row < rows_.size(); ++row) {
        TextLabel& label = *rows_[row].label;
        const QString text = QString::fromStdString(texts[row]->value_or(""));
        // Without this test a row would be announced again at every step.
        if (label.Text() != text) {
            label.SetText(text);
            label.Announce();
        }
    }
}

void StepAnnotations::ShowStepText(const std::string& line1, const std::string& line2,
                                   const std::string& line3) {
    lines_[0]->SetText(QString::fromStdString(line1));
    lines_[1]->SetText(QString::fromStdString(line2));
    lines_[2]->SetText(QString::fromStdString(line3));
}

void StepAnnotations::SetPalette(const GraphPalette& palette) {
    constexpr std::array<BarColour, 4> kRows{BarColour::Red, BarColour::Yellow, BarColour::Green,
                                             BarColour::Blue};
    for (std::size_t row = 0; row < rows_.size(); ++row) {
        rows_[row].sample->SetColour(SampleColour(palette, kRows[row]));
        rows_[row].label->SetTextColour(LegendTextColour(palette, kRows[row]));
    }
}

} // namespace sortsteps
