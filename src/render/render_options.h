#pragma once

#include "sort_table.h"
#include "values.h"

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
    std::optional<Values> values; // --values; the generator starts fresh
    std::optional<int> count;     // --count: start-up's two fills with this many elements
    int first = 1;
    std::optional<int> firstGiven; // --first as given
    std::optional<int> last;       // --last; left out: the run's last step
    int delayMs = 500;
    std::string out;
    Output output = Output::Gif;
    std::string error; // for Fail: one line saying what is wrong
};

RenderOptions ParseRenderArguments(const std::vector<std::string>& arguments);

std::string RenderUsage();

} // namespace sortsteps
