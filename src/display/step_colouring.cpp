/*
 * Derives a bar's colour from the marks alone, keeping nothing between calls. ColourOf lets ModeOf
 * pick one of three rules by which optional marks are present. The rules then read those marks
 * unchecked, so IStart must come with IStep and ILeft with IRight.
 */
#include "display/step_colouring.h"

namespace sortsteps {

ColouringMode ModeOf(const GraphMarks& marks) {
    if (marks.ILeft) {
        return ColouringMode::Section;
    }
    if (marks.IStart) {
        return ColouringMode::Gapped;
    }
    return ColouringMode::Plain;
}

namespace {

BarColour PlainColour(int i, const GraphMarks& m) {
    // The order of the tests decides shared indices: if IRed and iHide are both 3, bar 3 is red.
    if (i == m.IRed) {
        return BarColour::Red;
    }
    if (i == m.IYellow) {
        return BarColour::Yellow;
    }
    if (i == m.IGreen) {
        return BarColour::Green;
    }
    if (i == m.iHide) {
        return BarColour::Hidden;
    }
    return BarColour::Blue;
}

BarColour GappedColour(int i, const GraphMarks& m) {
    const int start = *m.IStart;
    const int step = *m.IStep;
    // With start 5 and step 3, bar 2 is green, 5 red and 8 yellow. The step must not be 0.
    if (i % step != start % step) {
        return BarColour::Blue; // outside the chain nothing is marked, not even iHide
    }
    if (i == m.iHide) {
        return BarColour::Hidden;
    }
    if (i < start) {
        return BarColour::Green;
    }
    return i == start ? BarColour::Red : BarColour::Yellow;
}

BarColour SectionColour(int i, const GraphMarks& m) {
    if (i < *m.ILeft || i > *m.IRight) {
        return BarColour::Blue;
    }
    if (!m.IMiddle) {
        return BarColour::Red;
    }
    return i <= *m.IMiddle ? BarColour::Yellow : BarColour::Green;
}

} // namespace

BarColour ColourOf(int i, const GraphMarks& marks) {
    switch (ModeOf(marks)) {
    case ColouringMode::Section:
        return SectionColour(i, marks);
    case ColouringMode::Gapped:
        return GappedColour(i, marks);
    case ColouringMode::Plain:
        break;
    }
    return PlainColour(i, marks);
}

} // namespace sortsteps
