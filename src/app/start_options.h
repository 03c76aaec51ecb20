#pragma once

#include "sort_table.h"
#include "values.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sortsteps {

// The window's zoom: a percentage, or the largest one that fits the client area.
struct ZoomChoice {
    int percent = 100;
    bool fit = false;

    bool operator==(const ZoomChoice&) const = default;
};

// How the window starts: the start-up count (both fills), the generator's seed, or the values
// to show instead of filling; the sort to start once start-up is done; the zoom.
struct StartOptions {
    int count = 50;
    std::optional<std::uint32_t> seed;
    std::optional<Values> values; // elements 1..n; element 0 is 0
    const SortEntry* sort = nullptr;
    ZoomChoice zoom;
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
