#pragma once

#include "sorting/values.h"

#include <cstdint>

namespace sortsteps {

// The geometry of one redraw of the graph, all quantities 16-bit like the values they place.
struct BarLayout {
    std::int16_t count = 0;       // number of bars
    std::int16_t leftMargin = 0;  // twips
    std::int16_t usableWidth = 0; // twips
    std::int16_t graphHeight = 0; // twips: y of every bar's lower end
    std::int16_t spacing = 0;     // twips between neighbouring centres
    std::int16_t barWidth = 0;    // pixels, at least 1
};

// Lays out count bars (count >= 1) in a graph area of width × height twips, on a screen with
// twipsPerPixel twips to the pixel.
BarLayout ComputeBarLayout(int count, double width, double height, double twipsPerPixel);

// The horizontal centre of bar i (1-based), in twips; not rounded.
double BarCentre(const BarLayout& layout, int i);

// Where a split line stands for the given bar index: half a spacing left or right of the bar's
// centre, with the spacing taken from the centres of bars 1 and 2. Index count + 1 gives the
// place one spacing right of the last bar.
float SplitPosition(double centreOfBar1, double centreOfBar2, int index, bool rightSide);

// How many times its value a bar of values is drawn tall: values a teacher types are often
// small numbers, which as twips would draw bars under a pixel high. For a largest value (of
// elements 1 to n) from 1 to below graphHeight, the largest whole factor that keeps the tallest
// bar inside the graph, graphHeight / largest; otherwise 1. Random fills never use it.
int BarHeightScale(const Values& values, int graphHeight);

} // namespace sortsteps
