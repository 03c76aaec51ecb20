#pragma once

#include "display/graph_colours.h"
#include "display/zoom.h"
#include "options/array_options.h"
#include "sorting/sort_table.h"

namespace sortsteps {

// How the window starts: the array options every program shares (another count for both
// start-up fills, another seed, or values shown instead of filling), the sort to start once
// start-up is done, the zoom, the palette and the sound.
struct StartOptions {
    options::ArrayOptions array;
    const SortEntry* sort = nullptr;
    ZoomChoice zoom;
    PaletteId palette = PaletteId::Default; // the colours that carry meaning
    bool sound = false;                     // a tone at each step
    bool panel = false;                     // the lesson panel shown from the start
    bool presenter = false;                 // the presenter view open from the start
    bool predict = false;                   // predict mode on from the start
};

} // namespace sortsteps
