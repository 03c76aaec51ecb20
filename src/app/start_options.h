#pragma once

#include "display/graph_colours.h"
#include "display/zoom.h"
#include "options/command_line.h"
#include "sorting/sort_table.h"

#include <string>
#include <vector>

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
};

// What the command line asks for.
struct StartCommand {
    enum class Action { Run, Help, Version, Fail };
    Action action = Action::Fail;
    StartOptions options;
    std::string error; // for Fail: one line saying what is wrong
};

// Reads the window's options (without the program name).
StartCommand ParseStartArguments(const std::vector<std::string>& arguments);

std::string StartUsage();

} // namespace sortsteps
