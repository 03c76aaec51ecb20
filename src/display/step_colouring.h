#pragma once

#include "sorting/step_protocol.h"

namespace sortsteps {

// The colours a bar can take in a shown step.
enum class BarColour { Red, Yellow, Green, Blue, Hidden };

// A bar's colour in a palette of either colour type (the window's, the page's): the palette's
// red, yellow, green or blue, or the graph's background for a hidden bar.
template <class Palette, class Colour>
Colour ColourIn(const Palette& palette, BarColour colour, const Colour& background) {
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

// Which optional parameters are present decides how a step colours its bars.
enum class ColouringMode {
    Plain,   // neither ILeft nor IStart: the bars named by IRed, IYellow, IGreen, iHide
    Gapped,  // IStart (with IStep) without ILeft: the chain through IStart
    Section, // ILeft (with IRight): the section being merged
};

ColouringMode ModeOf(const GraphMarks& marks);

// The colour of bar i (1-based) in a step with these marks, by the step's colouring mode.
BarColour ColourOf(int i, const GraphMarks& marks);

} // namespace sortsteps
