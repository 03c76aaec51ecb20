#include "graph_colours.h"

namespace sortsteps {

namespace {

// The window's own colours. The marker and text variants of green and blue are darker than the
// bars, so that they read well on the window's background.
const GraphPalette kDefaultPalette{
    .neutral = kNeutralBarColour,
    .red = {255, 0, 0},
    .yellow = {255, 255, 0},
    .green = {0, 255, 0},
    .blue = {0, 0, 255},
    .redMarker = {255, 0, 0},
    .yellowMarker = {255, 255, 0},
    .greenMarker = {0, 192, 0},
    .redText = {255, 0, 0},
    .yellowText = {255, 255, 0},
    .greenText = {0, 192, 0},
    .blueText = {0, 0, 192},
};

// Okabe and Ito's palette: sky blue, blue, vermilion, yellow and bluish green. Each role has one
// colour, for bars, markers and texts alike.
const QColor kSkyBlue{86, 180, 233};
const QColor kBlue{0, 114, 178};
const QColor kVermilion{213, 94, 0};
const QColor kYellow{240, 228, 66};
const QColor kBluishGreen{0, 158, 115};
const GraphPalette kColourBlindPalette{
    .neutral = kSkyBlue,
    .red = kVermilion,
    .yellow = kYellow,
    .green = kBluishGreen,
    .blue = kBlue,
    .redMarker = kVermilion,
    .yellowMarker = kYellow,
    .greenMarker = kBluishGreen,
    .redText = kVermilion,
    .yellowText = kYellow,
    .greenText = kBluishGreen,
    .blueText = kBlue,
};

} // namespace

const GraphPalette& PaletteFor(PaletteId id) {
    return id == PaletteId::ColourBlind ? kColourBlindPalette : kDefaultPalette;
}

PaletteId OtherPalette(PaletteId id) {
    return id == PaletteId::ColourBlind ? PaletteId::Default : PaletteId::ColourBlind;
}

std::optional<PaletteId> PaletteNamed(std::string_view name) {
    if (name == "default") {
        return PaletteId::Default;
    }
    if (name == "colour-blind") {
        return PaletteId::ColourBlind;
    }
    return std::nullopt;
}

QColor StepColour(const GraphPalette& palette, BarColour colour, const QColor& background) {
    switch (colour) {
    case BarColour::Red:
        return palette.red;
    case BarColour::Yellow:
        return palette.yellow;
    case BarColour::Green:
        return palette.green;
    case BarColour::Hidden:
        return background;
    case BarColour::Blue:
        break;
    }
    return palette.blue;
}

QColor SampleColour(const GraphPalette& palette, BarColour row) {
    // A legend has no row for the hidden bar.
    return StepColour(palette, row, QColor());
}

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
