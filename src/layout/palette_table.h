#pragma once

#include "layout/window_table.h"

#include <array>
#include <string_view>

namespace sortsteps::look {

// The colours that carry meaning, as plain data: the bars, the marker lines under them and the
// legend. The backgrounds, the hidden bar and the split lines are the same in every palette.
struct PaletteColours {
    std::string_view name; // as options and links give it
    Rgb neutral;           // every bar after a full redraw
    // A shown step's bars, and the legend's sample lines.
    Rgb red, yellow, green, blue;
    // The marker lines under the red, yellow and green bars.
    Rgb redMarker, yellowMarker, greenMarker;
    // The legend's texts, row by row.
    Rgb redText, yellowText, greenText, blueText;
};

// The split lines of a shown step, in every palette.
inline constexpr Rgb kSplitRgb{255, 255, 255};

// The window's own colours. The marker and text variants of green and blue are darker than the
// bars, so that they read well on the window's background.
inline constexpr Rgb kRedRgb{255, 0, 0};
inline constexpr Rgb kYellowRgb{255, 255, 0};
inline constexpr Rgb kGreenRgb{0, 255, 0};
inline constexpr Rgb kBlueRgb{0, 0, 255};
inline constexpr Rgb kDarkGreenRgb{0, 192, 0};
inline constexpr Rgb kDarkBlueRgb{0, 0, 192};
inline constexpr Rgb kNeutralRgb{68, 68, 240};
inline constexpr PaletteColours kDefaultColours{
    .name = "default",
    .neutral = kNeutralRgb,
    .red = kRedRgb,
    .yellow = kYellowRgb,
    .green = kGreenRgb,
    .blue = kBlueRgb,
    .redMarker = kRedRgb,
    .yellowMarker = kYellowRgb,
    .greenMarker = kDarkGreenRgb,
    .redText = kRedRgb,
    .yellowText = kYellowRgb,
    .greenText = kDarkGreenRgb,
    .blueText = kDarkBlueRgb,
};

// Okabe and Ito's hues, told apart with any colour vision, each darkened where it would be
// faint on its background: the bars stand out 3 : 1 from the graph's background and the
// markers from their strip, the legend's texts 4.5 : 1 from the window's. The neutral bars are
// grey, which no role's colour is mistaken for.
inline constexpr Rgb kCbNeutralRgb{100, 100, 100};
inline constexpr Rgb kVermilionRgb{213, 94, 0};
inline constexpr Rgb kDarkYellowRgb{125, 100, 0};
inline constexpr Rgb kBluishGreenRgb{0, 140, 100};
inline constexpr Rgb kOkabeBlueRgb{0, 114, 178};
inline constexpr Rgb kVermilionTextRgb{110, 35, 0};
inline constexpr Rgb kYellowTextRgb{80, 60, 0};
inline constexpr Rgb kBluishGreenTextRgb{0, 70, 45};
inline constexpr Rgb kOkabeBlueTextRgb{0, 50, 90};
inline constexpr PaletteColours kColourBlindColours{
    .name = "colour-blind",
    .neutral = kCbNeutralRgb,
    .red = kVermilionRgb,
    .yellow = kDarkYellowRgb,
    .green = kBluishGreenRgb,
    .blue = kOkabeBlueRgb,
    .redMarker = kVermilionRgb,
    .yellowMarker = kDarkYellowRgb,
    .greenMarker = kBluishGreenRgb,
    .redText = kVermilionTextRgb,
    .yellowText = kYellowTextRgb,
    .greenText = kBluishGreenTextRgb,
    .blueText = kOkabeBlueTextRgb,
};

} // namespace sortsteps::look
