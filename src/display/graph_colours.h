#pragma once

#include "display/step_colouring.h"
#include "layout/palette_table.h"

#include <QColor>

#include <optional>
#include <string_view>

namespace sortsteps {

// A colour of the window's look as Qt takes it.
inline QColor ToQColor(const look::Rgb& c) {
    return QColor(c.r, c.g, c.b);
}

// The window's own colours that carry meaning, the default palette's: the bars in a shown step;
// the legend's sample lines and markers use them too.
inline const QColor kRedBarColour = ToQColor(look::kRedRgb);
inline const QColor kYellowBarColour = ToQColor(look::kYellowRgb);
inline const QColor kGreenBarColour = ToQColor(look::kGreenRgb);
inline const QColor kBlueBarColour = ToQColor(look::kBlueRgb);
// Darker shades where green and blue stand for text or a thin marker on a light ground.
inline const QColor kDarkGreenColour = ToQColor(look::kDarkGreenRgb);
inline const QColor kDarkBlueColour = ToQColor(look::kDarkBlueRgb);

// Every bar after a full redraw, in the default palette.
inline const QColor kNeutralBarColour = ToQColor(look::kNeutralRgb);
// The split lines of a shown step, in every palette.
inline const QColor kSplitColour = ToQColor(look::kSplitRgb);

// The colours that carry meaning: the bars, the marker lines under them and the legend. The
// backgrounds, the hidden bar and the split lines are the same in every palette.
struct GraphPalette {
    QColor neutral; // every bar after a full redraw
    // A shown step's bars, and the legend's sample lines.
    QColor red, yellow, green, blue;
    // The marker lines under the red, yellow and green bars.
    QColor redMarker, yellowMarker, greenMarker;
    // The legend's texts, row by row.
    QColor redText, yellowText, greenText, blueText;
};

enum class PaletteId {
    Default,     // the window's own colours
    ColourBlind, // Okabe and Ito's colours, told apart with any colour vision
};

const GraphPalette& PaletteFor(PaletteId id);

// The other palette: what the palette key switches to.
PaletteId OtherPalette(PaletteId id);

// The palette a command-line name stands for ("default" or "colour-blind"), if any.
std::optional<PaletteId> PaletteNamed(std::string_view name);

// The colour of a bar in a shown step; a hidden bar takes the graph's background colour.
QColor StepColour(const GraphPalette& palette, BarColour colour, const QColor& background);

// The legend's sample line and text colours of a row (red, yellow, green or blue).
QColor SampleColour(const GraphPalette& palette, BarColour row);
QColor LegendTextColour(const GraphPalette& palette, BarColour row);

// The same in the default palette.
QColor StepColour(BarColour colour, const QColor& background);

} // namespace sortsteps
