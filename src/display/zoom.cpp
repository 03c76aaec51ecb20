/*
 * Stateless zoom arithmetic: FitZoom tries percentages downwards, turning each into a
 * twips-per-pixel factor that LayoutHolds uses to measure the layout in rounded pixels.
 */
#include "display/zoom.h"

#include "sorting/rounding.h"

#include <algorithm>

namespace sortsteps {

double ZoomedTwipsPerPixel(double screenTwipsPerPixel, int percent) {
    if (percent == Zoom::kActual) {
        return screenTwipsPerPixel;
    }
    return screenTwipsPerPixel * Zoom::kActual / percent;
}

int ZoomIn(int percent) {
    // Division drops to the step at or below first, so 110 and 100 both give 125.
    const int next = (percent / Zoom::kStep + 1) * Zoom::kStep;
    return std::clamp(next, Zoom::kSmallest, Zoom::kLargest);
}

int ZoomOut(int percent) {
    // Rounds up to a step before taking one off, so 110 gives 100 and 100 gives 75.
    const int below = (percent + Zoom::kStep - 1) / Zoom::kStep * Zoom::kStep - Zoom::kStep;
    return std::clamp(below, Zoom::kSmallest, Zoom::kLargest);
}

bool LayoutHolds(int width, int height, double t, int layoutWidth, int layoutHeight) {
    // Twips to pixels as everywhere: rounded half to even.
    return RoundHalfEven(layoutWidth / t) <= width && RoundHalfEven(layoutHeight / t) <= height;
}

int FitZoom(int width, int height, double screenTwipsPerPixel, int layoutWidth, int layoutHeight,
            int step) {
    // The first hit is the largest; step must be positive for the loop to end. kSmallest is
    // returned untested.
    for (int percent = Zoom::kLargest; percent > Zoom::kSmallest; percent -= step) {
        if (LayoutHolds(width, height, ZoomedTwipsPerPixel(screenTwipsPerPixel, percent),
                        layoutWidth, layoutHeight)) {
            return percent;
        }
    }
    return Zoom::kSmallest;
}

int ZoomedPixels(int pixels, int percent) {
    if (percent == Zoom::kActual) {
        return pixels;
    }
    // One pixel at 50 % rounds to 0, which the minimum lifts to 1.
    return std::max(1, static_cast<int>(RoundHalfEven(pixels * percent / 100.0)));
}

} // namespace sortsteps
