#pragma once

#include "export/gif_timing.h"
#include "options/command_line.h"

#include <optional>
#include <string>
#include <vector>

namespace sortsteps {

// What the command line of sortsteps-render asks for: the sort and array every sort tool reads,
// the steps and the output.
struct RenderOptions : options::SortCommand {
    enum class Output { Gif, Png, Folder };

    int first = 1;
    std::optional<int> last; // left out: the run's last step (a PNG: the first)
    int delayMs = kStepFrameDelayMs;
    std::string out;
    Output output = Output::Gif;
    bool panel = false; // the lesson panel beside the layout
};

RenderOptions ParseRenderArguments(const std::vector<std::string>& arguments);

std::string RenderUsage();

} // namespace sortsteps
