#include "display/graph_colours.h"

namespace sortsteps {

namespace {

// The window's own colours. The marker and text variants of green and blue are darker than the
// bars, so that they read well on the window's background.
const GraphPalette kDefaultPalette{
    .neutral = kNeutralBarColour,
    .red = kRedBarColour,
    .yellow = kYellowBarColour,
    .green = kGreenBarColour,
    .blue = kBlueBarColour,
    .redMarker = kRedBarColour,
    .yellowMarker = kYellowBarColour,
    .greenMarker = kDarkGreenColour,
    .redText = kRedBarColour,
    .yellowText = kYellowBarColour,
    .greenText = kDarkGreenColour,
    .blueText = kDarkBlueColour,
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

QColor StepColour(BarColour colour, const QColor& background) {
    return StepColour(kDefaultPalette, colour, background);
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
