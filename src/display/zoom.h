#pragma once

#include <array>

namespace sortsteps {

// Zoom scales the whole window by dividing the twips-per-pixel factor: at 200 % a twip takes
// twice the pixels. In twips nothing moves.
struct Zoom {
    static constexpr int kActual = 100;
    static constexpr int kSmallest = 50;
    static constexpr int kLargest = 300;
    static constexpr int kStep = 25;
    // Fit looks finer than the keys step, so that the window uses the screen it is given.
    static constexpr int kFitStep = 5;
};

// The window's zoom: a percentage, or the largest one that fits the client area.
struct ZoomChoice {
    int percent = Zoom::kActual;
    bool fit = false;

    bool operator==(const ZoomChoice&) const = default;
};

// The twips-per-pixel factor at a zoom: the screen's factor at 100 %, exactly.
double ZoomedTwipsPerPixel(double screenTwipsPerPixel, int percent);

// The next zoom step up or down from percent, kept within the smallest and largest.
int ZoomIn(int percent);
int ZoomOut(int percent);

// Whether a layout of layoutWidth × layoutHeight twips, at twips-per-pixel t, lies within a
// client area of width × height pixels.
bool LayoutHolds(int width, int height, double t, int layoutWidth, int layoutHeight);

// The largest zoom, a multiple of step, at which a layout of layoutWidth × layoutHeight twips
// (from the window's top-left corner) fits a client area of width × height pixels; the smallest
// zoom when none does.
int FitZoom(int width, int height, double screenTwipsPerPixel, int layoutWidth, int layoutHeight,
            int step = Zoom::kFitStep);

// A width in pixels of the design, at a zoom: rounded half to even, at least 1.
int ZoomedPixels(int pixels, int percent);

} // namespace sortsteps
