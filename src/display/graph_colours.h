#pragma once

#include "display/step_colouring.h"

#include <QColor>

namespace sortsteps {

// The colours of the bars in a shown step; the legend's sample lines and markers use them too.
inline const QColor kRedBarColour{255, 0, 0};
inline const QColor kYellowBarColour{255, 255, 0};
inline const QColor kGreenBarColour{0, 255, 0};
inline const QColor kBlueBarColour{0, 0, 255};
// Darker shades where green and blue stand for text or a thin marker on a light ground.
inline const QColor kDarkGreenColour{0, 192, 0};
inline const QColor kDarkBlueColour{0, 0, 192};

// Every bar after a full redraw.
inline const QColor kNeutralBarColour{68, 68, 240};
// The split lines of a shown step.
inline const QColor kSplitColour{255, 255, 255};

// The colour of a bar in a shown step; a hidden bar takes the graph's background colour.
inline QColor StepColour(BarColour colour, const QColor& background) {
    switch (colour) {
    case BarColour::Red:
        return kRedBarColour;
    case BarColour::Yellow:
        return kYellowBarColour;
    case BarColour::Green:
        return kGreenBarColour;
    case BarColour::Hidden:
        return background;
    case BarColour::Blue:
        break;
    }
    return kBlueBarColour;
}

} // namespace sortsteps
