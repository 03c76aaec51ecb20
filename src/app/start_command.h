#pragma once

#include "app/start_options.h"

#include <string>
#include <vector>

namespace sortsteps {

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
