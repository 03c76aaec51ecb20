#pragma once

// Whether the window runs from a build folder of its source tree, and what it says when no
// display can be opened, which depends on that. Qt-free.

#include <filesystem>
#include <optional>
#include <string>

namespace sortsteps {

// The source tree's scripts/run.sh when programFolder is the build folder of a checkout of
// sortsteps (CMake's cache there names the source folder, which holds the script), wherever
// that build folder is; nothing for an installed program, which has no cache beside it.
std::optional<std::filesystem::path>
SourceTreeRunScript(const std::filesystem::path& programFolder);

// The one line (with its newline) for a program that found no display: from a build folder,
// the source tree's run.sh, named as ./scripts/run.sh when the working folder is the source
// tree; installed, what works on any system.
std::string NoDisplayMessage(const std::optional<std::filesystem::path>& runScript,
                             const std::filesystem::path& workingFolder);

} // namespace sortsteps
