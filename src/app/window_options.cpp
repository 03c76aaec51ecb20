/*
 * Turns the window's arguments into WindowOptions, stopping at the first problem. Bad usage comes
 * back as text in error, so a caller has to test that before it uses the other fields.
 */
#include "app/window_options.h"

#include "options/command_line.h"

namespace sortsteps {

WindowOptions ParseWindowOptions(const std::vector<std::string>& arguments) {
    const options::ParsedCommandLine parsed =
        options::ParseCommandLine(arguments, {{"palette", true}, {"sound", false}});
    WindowOptions result;
    if (!parsed.error.empty()) {
        result.error = parsed.error;
        return result;
    }
    if (!parsed.positional.empty()) {
        result.error = "unexpected argument \"" + parsed.positional.front() + "\"";
        return result;
    }
    // Without the option the palette keeps its default from WindowOptions; an unknown name is an
    // error, not a fallback.
    if (const std::string* name = parsed.Value("palette")) {
        const std::optional<PaletteId> palette = PaletteNamed(*name);
        if (!palette) {
            result.error =
                "--palette: \"" + *name + "\" is not a palette (default or colour-blind)";
            return result;
        }
        result.palette = *palette;
    }
    result.sound = parsed.Has("sound");
    return result;
}

} // namespace sortsteps
