#pragma once

#include "options/command_line.h"

#include <string>
#include <vector>

namespace sortsteps {

// What the command line asks for: the sort and array every sort tool reads, and the format.
struct TraceOptions : options::SortCommand {
    bool text = false;       // a transcript for people in place of JSON Lines
    bool counts = false;     // a closing record with the comparisons, exchanges and moves
    bool lines = false;      // each step's listing line, and with counts its counts so far
    bool predictKey = false; // the answers of predict mode's questions in place of the steps
};

TraceOptions ParseTraceArguments(const std::vector<std::string>& arguments);

std::string TraceUsage();

} // namespace sortsteps
