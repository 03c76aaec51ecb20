/*
 * Turns the command line into a StartCommand and supplies the usage text. ParseStartArguments
 * first lets the shared parser split the arguments by the list of accepted options, then deals
 * with help, errors and version, and only then reads the values. The first bad value ends the
 * reading with a one-line error. Zoom limits in both the usage text and the error come from the
 * same constants.
 */
#include "app/start_command.h"

#include "options/command_line.h"

#include "display/zoom.h"

namespace sortsteps {

namespace {

// Action starts out as Fail, so only the text needs setting. Making a new command also means that
// half-read options are not handed back with an error.
StartCommand Fail(std::string error) {
    StartCommand command;
    command.error = std::move(error);
    return command;
}

// Shared by the usage text and the --zoom error, so the two cannot disagree about the limits.
std::string ZoomSteps() {
    return std::to_string(Zoom::kSmallest) + " to " + std::to_string(Zoom::kLargest) +
           " in steps of " + std::to_string(Zoom::kStep);
}

} // namespace

// Adjacent literals join before any + is applied, so each run of them is a single operand. Each +
// needs a std::string on one side, which matters when pieces are moved around.
std::string StartUsage() {
    // One line, as the other tools have it: the manual page's synopsis takes the usage line.
    return "Usage: sortsteps [--values V1,V2,... | --count N] [--seed S] [--shape NAME] "
           "[--sort NAME] [--zoom PERCENT|fit] [--palette default|colour-blind] [--sound] "
           "[--panel] [--presenter] [--predict]\n"
           "Shows step by step how sorting algorithms rearrange an array. Without\n"
           "options the window starts as always; the options prepare a lesson.\n" +
           options::ArrayOptionsUsage() + options::WindowShapeUsage() +
           "  --sort NAME    start this sort once the window is up: one of\n"
           "                 " +
           SortNames() + "\n" + std::string(options::kSortCaptionUsage) +
           "  --zoom Z       the window's zoom: " + ZoomSteps() +
           " percent, or fit\n"
           "                 (the largest, in steps of " +
           std::to_string(Zoom::kFitStep) +
           ", that shows every control)\n"
           "  --palette P    the colours of the bars, markers and legend: default, or\n"
           "                 colour-blind, told apart with any colour vision (key C)\n"
           "  --sound        a tone at each step, higher for a taller bar (key M)\n"
           "  --panel        the lesson panel beside the window: the sort's pseudo-code with\n"
           "                 the step's line lit, its counts, and the shape Fill makes (key L)\n"
           "  --presenter    the lesson panel in a window of its own, on the screen the\n"
           "                 window is not on where there are two (key V)\n"
           "  --predict      predict mode: before each step, mark the bars it will mark;\n"
           "                 Next judges the answer, and the lesson panel keeps the score\n"
           "                 (key Q)\n"
           "  --help         print this text\n"
           "  --version      print the version\n";
}

StartCommand ParseStartArguments(const std::vector<std::string>& arguments) {
    std::vector<options::AcceptedOption> accepted = options::ArrayOptionList();
    accepted.push_back(options::ShapeOption());
    // The flag says whether the option takes a value: --sort does and is read with Value, --sound
    // does not and is read with Has.
    accepted.push_back({"sort", true});
    accepted.push_back({"zoom", true});
    accepted.push_back({"palette", true});
    accepted.push_back({"sound", false});
    accepted.push_back({"panel", false});
    accepted.push_back({"presenter", false});
    accepted.push_back({"predict", false});
    accepted.push_back({"version", false});
    const options::ParsedCommandLine parsed = options::ParseCommandLine(arguments, accepted);
    StartCommand command;
    // Tested before the error, so when the parser reports both, help wins.
    if (parsed.help) {
        command.action = StartCommand::Action::Help;
        return command;
    }
    if (!parsed.error.empty()) {
        return Fail(parsed.error);
    }
    if (!parsed.positional.empty()) {
        return Fail("unexpected argument " + options::QuotedArgument(parsed.positional.front()));
    }
    // Comes after the checks for errors and stray arguments, so --version with a stray word fails.
    // It comes before the values are read, so --version with an unknown sort name still gives the
    // version.
    if (parsed.Has("version")) {
        command.action = StartCommand::Action::Version;
        return command;
    }
    std::string error;
    const std::optional<options::ArrayOptions> array = options::ReadArrayOptions(parsed, error);
    if (!array) {
        return Fail(error);
    }
    StartOptions& start = command.options;
    start.array = *array;
    if (const std::string* name = parsed.Value("sort")) {
        // Without --sort the pointer stays null, which means no sort to start; a name that is not
        // found must therefore fail here rather than pass as null.
        start.sort = FindSortNamed(*name);
        if (start.sort == nullptr) {
            return Fail("--sort: " + options::UnknownSortError(*name));
        }
    }
    if (const std::string* zoom = parsed.Value("zoom")) {
        if (*zoom == "fit") {
            start.zoom.fit = true;
        } else {
            const std::optional<std::uint64_t> percent = options::ParseUnsigned(*zoom);
            // The optional is tested before it is read. The range is checked on the 64-bit number,
            // before the cast to int: 4294967396 is refused here, while cut to 32 bits it would
            // become 100. Steps are counted from zero, so the percentage itself must be a multiple
            // of kStep.
            if (!percent || *percent < Zoom::kSmallest || *percent > Zoom::kLargest ||
                *percent % Zoom::kStep != 0) {
                return Fail("--zoom must be fit or " + ZoomSteps() + ", not " +
                            options::QuotedArgument(*zoom));
            }
            start.zoom.percent = static_cast<int>(*percent);
        }
    }
    if (const std::string* name = parsed.Value("palette")) {
        // An absent option leaves the default palette; an unknown name is an error, not a
        // fallback.
        const std::optional<PaletteId> palette = PaletteNamed(*name);
        if (!palette) {
            return Fail("--palette must be default or colour-blind, not " +
                        options::QuotedArgument(*name));
        }
        start.palette = *palette;
    }
    start.sound = parsed.Has("sound");
    start.panel = parsed.Has("panel");
    start.presenter = parsed.Has("presenter");
    start.predict = parsed.Has("predict");
    // Set last, so a command says Run only after every option has been accepted.
    command.action = StartCommand::Action::Run;
    return command;
}

} // namespace sortsteps
