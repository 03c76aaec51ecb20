#include "app/source_tree.h"

#include <fstream>
#include <string_view>
#include <system_error>

namespace sortsteps {

std::optional<std::filesystem::path>
SourceTreeRunScript(const std::filesystem::path& programFolder) {
    // The cache's own record of the source folder: the build folder may be anywhere, the cache
    // is always at its top, where the programs are built.
    std::ifstream cache(programFolder / "CMakeCache.txt");
    constexpr std::string_view kKey = "CMAKE_HOME_DIRECTORY:INTERNAL=";
    std::string line;
    while (std::getline(cache, line)) {
        if (line.starts_with(kKey)) {
            const std::filesystem::path script =
                std::filesystem::path(line.substr(kKey.size())) / "scripts" / "run.sh";
            std::error_code error;
            // Another project's cache, or a checkout since removed, names no script.
            if (std::filesystem::is_regular_file(script, error)) {
                return script;
            }
            return std::nullopt;
        }
    }
    return std::nullopt;
}

std::string NoDisplayMessage(const std::optional<std::filesystem::path>& runScript,
                             const std::filesystem::path& workingFolder) {
    if (!runScript) {
        return "sortsteps: no display could be opened; start it in a desktop session, or on a "
               "virtual X display with xvfb-run sortsteps (package xvfb)\n";
    }
    std::error_code error;
    const std::filesystem::path tree = runScript->parent_path().parent_path();
    const bool inTree = std::filesystem::equivalent(tree, workingFolder, error);
    return "sortsteps: no display could be opened; to run it without one, use " +
           (inTree ? std::string("./scripts/run.sh") : runScript->string()) +
           ", which starts a virtual X display\n";
}

} // namespace sortsteps
