#include "window_options.h"

namespace sortsteps {

WindowOptions ParseWindowOptions(const std::vector<std::string>& arguments) {
    WindowOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--sound") {
            options.sound = true;
        } else if (argument == "--palette") {
            if (i + 1 == arguments.size()) {
                options.error = "--palette: a palette is needed (default or colour-blind)";
                return options;
            }
            const std::string& name = arguments[++i];
            const std::optional<PaletteId> palette = PaletteNamed(name);
            if (!palette) {
                options.error =
                    "--palette: \"" + name + "\" is not a palette (default or colour-blind)";
                return options;
            }
            options.palette = *palette;
        } else {
            options.error = "unknown option \"" + argument + "\"";
            return options;
        }
    }
    return options;
}

} // namespace sortsteps
