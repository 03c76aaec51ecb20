#pragma once

#include "step_colouring.h"

#include <QColor>

namespace sortsteps {

// Every bar after a full redraw.
inline const QColor kNeutralBarColour{68, 68, 240};
// The split lines of a shown step.
inline const QColor kSplitColour{255, 255, 255};

// The colour of a bar in a shown step; a hidden bar takes the graph's background colour.
inline QColor StepColour(BarColour colour, const QColor& background) {
    switch (colour) {
    case BarColour::Red:
        return {255, 0, 0};
    case BarColour::Yellow:
        return {255, 255, 0};
    case BarColour::Green:
        return {0, 255, 0};
    case BarColour::Hidden:
        return background;
    case BarColour::Blue:
        break;
    }
    return {0, 0, 255};
}

} // namespace sortsteps
