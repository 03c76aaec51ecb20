/*
 * Computes where bars and split lines stand and how tall bars are drawn, as pure arithmetic
 * without shared state. ComputeBarLayout makes the rounded geometry of one redraw, from which
 * BarCentre places each bar; SplitPosition works back from two such centres.
 */
#include "display/bar_layout.h"

#include "sorting/rounding.h"

#include <algorithm>

namespace sortsteps {

namespace {
std::int16_t Round16(double x) {
    return static_cast<std::int16_t>(RoundHalfEven(x));
}
} // namespace

// With width 10000, count 50 and 15 twips to the pixel: margin 100, usable width 9800, spacing
// 196, and 156.8 / 15 = 10.45 pixels, which gives a bar width of 10 - 1 = 9.
BarLayout ComputeBarLayout(int count, double width, double height, double twipsPerPixel) {
    BarLayout layout;
    layout.count = static_cast<std::int16_t>(count);
    layout.leftMargin = Round16(width * 0.01);
    layout.usableWidth = Round16(width * 0.98);
    layout.graphHeight = Round16(height);
    layout.spacing = Round16(static_cast<double>(layout.usableWidth) / count);
    // Evaluated left to right, as the width of a bar is 80% of its share of the usable width.
    const double pixels = 0.8 * layout.usableWidth / count / twipsPerPixel;
    layout.barWidth = static_cast<std::int16_t>(Round16(pixels) - 1);
    if (layout.barWidth < 1) {
        layout.barWidth = 1;
    }
    return layout;
}

double BarCentre(const BarLayout& layout, int i) {
    return layout.leftMargin + (i - 0.5) * layout.spacing;
}

// With centres 198 and 394, index 3 has its centre at 590, so its split stands at 492 on the left
// or 688 on the right.
float SplitPosition(double centreOfBar1, double centreOfBar2, int index, bool rightSide) {
    const double d = centreOfBar2 - centreOfBar1;
    const double c = centreOfBar1 + (index - 1) * d;
    return static_cast<float>(rightSide ? c + 0.5 * d : c - 0.5 * d);
}

// Element 0 is skipped. A largest value of 99 in a height of 5000 gives 50, and the tallest bar is
// 4950.
int BarHeightScale(const Values& values, int graphHeight) {
    int largest = 0;
    for (std::size_t i = 1; i < values.size(); ++i) {
        largest = std::max<int>(largest, values[i]);
    }
    return largest >= 1 && largest < graphHeight ? graphHeight / largest : 1;
}

} // namespace sortsteps
