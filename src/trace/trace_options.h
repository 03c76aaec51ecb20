#pragma once

#include "options/command_line.h"
#include "sorting/sort_table.h"

#include <string>
#include <vector>

namespace sortsteps {

// What the command line asks for.
struct TraceOptions {
    enum class Action { Run, Help, Fail };
    Action action = Action::Fail;
    const SortEntry* sort = nullptr;
    options::ArrayOptions array; // nothing given: the start-up array
    bool text = false;           // a transcript for people in place of JSON Lines
    bool counts = false;         // a closing record with the comparisons, exchanges and moves
    std::string error;           // for Fail: one line saying what is wrong
};

TraceOptions ParseTraceArguments(const std::vector<std::string>& arguments);

std::string TraceUsage();

} // namespace sortsteps
