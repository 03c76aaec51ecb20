#pragma once

#include "sort_table.h"
#include "values.h"

#include <optional>
#include <string>
#include <vector>

namespace sortsteps {

// What the command line asks for.
struct TraceOptions {
    enum class Action { Run, Help, Fail };
    Action action = Action::Fail;
    const SortEntry* sort = nullptr;
    std::optional<Values> values; // left out: the start-up array
    bool text = false;            // a transcript for people in place of JSON Lines
    std::string error;            // for Fail: one line saying what is wrong
};

TraceOptions ParseTraceArguments(const std::vector<std::string>& arguments);

std::string TraceUsage();

// The array the window shows right after start-up: two fills of 50 drawn from SharedRandom(),
// of which the array keeps the second. The generator is left where the window leaves it.
Values StartupArray();

} // namespace sortsteps
