#include "app/window_options.h"

#include "options/command_line.h"

namespace sortsteps {

WindowOptions ParseWindowOptions(const std::vector<std::string>& arguments) {
    const options::ParsedCommandLine parsed =
        options::ParseCommandLine(arguments, {{"palette", true}, {"sound", false}});
    WindowOptions result;
    if (parsed.help) {
        result.help = true;
        return result;
    }
    if (!parsed.error.empty()) {
        result.error = parsed.error;
        return result;
    }
    if (!parsed.positional.empty()) {
        result.error = "unexpected argument \"" + parsed.positional.front() + "\"";
        return result;
    }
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

std::string WindowUsage() {
    return "Usage: sortsteps [--palette default|colour-blind] [--sound]\n"
           "  --palette NAME  the colours of the bars, markers and legend; colour-blind gives\n"
           "                  colours that people with any colour vision tell apart (key C)\n"
           "  --sound         a tone at each step, higher for a taller bar (key M)\n"
           "  --help          print this text\n";
}

} // namespace sortsteps
