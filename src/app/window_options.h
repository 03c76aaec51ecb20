#pragma once

#include "display/graph_colours.h"

#include <string>
#include <vector>

namespace sortsteps {

// The window's options for students who need them: the colour-blind palette and the sound.
struct WindowOptions {
    PaletteId palette = PaletteId::Default;
    bool sound = false;
    std::string error; // not empty: bad usage, one line saying what is wrong
};

// Reads "--palette NAME" (default, colour-blind) and "--sound"; anything else is bad usage.
// "--help" and "--version" are answered before.
WindowOptions ParseWindowOptions(const std::vector<std::string>& arguments);

} // namespace sortsteps
