#pragma once

#include "options/command_line.h"
#include "sorting/sort_table.h"

#include <optional>
#include <string>
#include <vector>

namespace sortsteps {

// What the command line of sortsteps-render asks for.
struct RenderOptions {
    enum class Action { Run, Help, Fail };
    enum class Output { Gif, Png, Folder };

    Action action = Action::Fail;
    const SortEntry* sort = nullptr;
    options::ArrayOptions array; // nothing given: the start-up array
    int first = 1;
    std::optional<int> last; // left out: the run's last step (a PNG: the first)
    int delayMs = 500;
    std::string out;
    Output output = Output::Gif;
    std::string error; // for Fail: one line saying what is wrong
};

RenderOptions ParseRenderArguments(const std::vector<std::string>& arguments);

std::string RenderUsage();

} // namespace sortsteps
