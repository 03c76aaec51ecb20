/*
 * Turns the colour tables of the look into Qt palettes once and answers which colour a bar, sample
 * line or legend text takes. Callers pick a palette by identifier or name, then pass it to the
 * colour functions; the bar and sample colours both go through ColourIn, so the legend matches the
 * graph.
 */
#include "display/graph_colours.h"

namespace sortsteps {

namespace {

GraphPalette ToGraphPalette(const look::PaletteColours& c) {
    return GraphPalette{
        .neutral = ToQColor(c.neutral),
        .red = ToQColor(c.red),
        .yellow = ToQColor(c.yellow),
        .green = ToQColor(c.green),
        .blue = ToQColor(c.blue),
        .redMarker = ToQColor(c.redMarker),
        .yellowMarker = ToQColor(c.yellowMarker),
        .greenMarker = ToQColor(c.greenMarker),
        .redText = ToQColor(c.redText),
        .yellowText = ToQColor(c.yellowText),
        .greenText = ToQColor(c.greenText),
        .blueText = ToQColor(c.blueText),
    };
}

// PaletteFor hands out references to these two objects, which stay valid until the program's
// static objects are destroyed.
const GraphPalette kDefaultPalette = ToGraphPalette(look::kDefaultColours);
const GraphPalette kColourBlindPalette = ToGraphPalette(look::kColourBlindColours);

} // namespace

const GraphPalette& PaletteFor(PaletteId id) {
    return id == PaletteId::ColourBlind ? kColourBlindPalette : kDefaultPalette;
}

PaletteId OtherPalette(PaletteId id) {
    return id == PaletteId::ColourBlind ? PaletteId::Default : PaletteId::ColourBlind;
}

// The comparison is exact, so a difference in case or a shortened name gives no palette.
std::optional<PaletteId> PaletteNamed(std::string_view name) {
    if (name == look::kDefaultColours.name) {
        return PaletteId::Default;
    }
    if (name == look::kColourBlindColours.name) {
        return PaletteId::ColourBlind;
    }
    return std::nullopt;
}

QColor StepColour(const GraphPalette& palette, BarColour colour, const QColor& background) {
    return ColourIn(palette, colour, background);
}

QColor StepColour(BarColour colour, const QColor& background) {
    return StepColour(kDefaultPalette, colour, background);
}

// The empty QColor only fills the background parameter.
QColor SampleColour(const GraphPalette& palette, BarColour row) {
    // A legend has no row for the hidden bar.
    return StepColour(palette, row, QColor());
}

// Hidden falls through to the blue text, so the function returns a palette colour even for a row
// the legend does not have.
QColor LegendTextColour(const GraphPalette& palette, BarColour row) {
    switch (row) {
    case BarColour::Red:
        return palette.redText;
    case BarColour::Yellow:
        return palette.yellowText;
    case BarColour::Green:
        return palette.greenText;
    case BarColour::Blue:
    case BarColour::Hidden:
        break;
    }
    return palette.blueText;
}

} // namespace sortsteps
