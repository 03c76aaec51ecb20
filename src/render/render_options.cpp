/*
 * Turns the command line of the render tool into a checked RenderOptions, and builds its usage
 * text. The shared reader in options parses the sort, the array and the named arguments first; the
 * step range, the delay and the output are then checked in that order, and the first problem found
 * ends the parse. Errors are not thrown: they come back as options whose action is Fail, so a
 * caller must look at action before using the rest.
 */
#include "render/render_options.h"

#include <algorithm>
#include <cctype>

namespace sortsteps {

namespace {

// Small enough for the casts to int below, since a 32-bit int ends at 2,147,483,647.
constexpr std::uint64_t kLastStep = 1'000'000'000;

// Starts from fresh options, so nothing parsed before the error reaches the caller.
RenderOptions Fail(std::string error) {
    RenderOptions options;
    options.action = RenderOptions::Action::Fail;
    options.error = std::move(error);
    return options;
}

// Ignores case in text only: suffix must be given in lower case. "RUN.GIF" matches ".gif", but no
// text would match ".GIF".
bool EndsWith(const std::string& text, std::string_view suffix) {
    return text.size() >= suffix.size() &&
           std::equal(suffix.begin(), suffix.end(), text.end() - suffix.size(), [](char a, char b) {
               // The cast is needed because std::tolower is undefined for negative values, which a
               // plain char can hold in non-ASCII names.
               return a == std::tolower(static_cast<unsigned char>(b));
           });
}

} // namespace

std::string RenderUsage() {
    return "Usage: sortsteps-render SORT [--values V1,V2,... | --count N] [--seed S] [--shape "
           "NAME] "
           "[--first K] [--last M] [--delay MS] [--panel] --out FILE\n"
           "Draws the steps of one sort run as the window shows them while the sort waits for\n"
           "Next. Without --values the sort runs on the array the window shows after start-up.\n"
           "  SORT           one of " +
           SortNames() + "\n" + std::string(options::kSortCaptionUsage) +
           options::ArrayOptionsUsage() + options::ArrayOptionUsage("shape") +
           "  --first K      the first step drawn (default 1)\n"
           "  --last M       the last step drawn (default: the run's last step)\n"
           "  --delay MS     milliseconds between the frames of a GIF (default " +
           std::to_string(kStepFrameDelayMs) +
           "); the last\n"
           "                 frame stays " +
           std::to_string(kLastFrameHoldMs / 1000) +
           " seconds before the animation starts again\n"
           "  --panel        draw the lesson panel beside the window: the sort's pseudo-code\n"
           "                 with the step's line lit, and its counts so far and of the run\n"
           "  --out FILE     FILE.gif: one animated GIF; FILE.png, with --first and without\n"
           "                 --last: that step as a PNG; FOLDER/: one PNG per step, named by\n"
           "                 its number\n"
           "  --help         print this text\n";
}

RenderOptions ParseRenderArguments(const std::vector<std::string>& arguments) {
    RenderOptions options;
    options::ParsedCommandLine parsed;
    // On false, options goes back just as the reader left it, and none of the checks below run.
    if (!options::ReadSortCommand(arguments,
                                  {options::ShapeOption(),
                                   {"first", true},
                                   {"last", true},
                                   {"delay", true},
                                   {"panel", false},
                                   {"out", true}},
                                  parsed, options)) {
        return options;
    }

    options.panel = parsed.Has("panel");
    std::string error;
    // Reads one numeric option, both bounds included. It dereferences the option's value
    // unchecked, so call it only after parsed.Has(name). On nullopt the message is in error, ready
    // for Fail.
    const auto number = [&](std::string_view name, std::uint64_t lowest, std::uint64_t highest,
                            const std::string& what) -> std::optional<std::uint64_t> {
        const std::string* text = parsed.Value(name);
        const std::optional<std::uint64_t> value = options::ParseUnsigned(*text);
        if (!value || *value < lowest || *value > highest) {
            error = "--" + std::string(name) + " must be " + what + ", not " +
                    options::QuotedArgument(*text);
            return std::nullopt;
        }
        return value;
    };
    // emplace() runs only for "last", so without --last the optional stays empty. With --last 12
    // alone, the range is 1 to 12.
    for (const std::string_view name : {"first", "last"}) {
        if (parsed.Has(name)) {
            const auto step = number(name, 1, kLastStep, "a step number from 1");
            if (!step) {
                return Fail(error);
            }
            (name == "first" ? options.first : options.last.emplace()) = static_cast<int>(*step);
        }
    }
    if (parsed.Has("delay")) {
        const auto delay = number("delay", 0, kLongestFrameDelayMs,
                                  "milliseconds from 0 to " + std::to_string(kLongestFrameDelayMs));
        if (!delay) {
            return Fail(error);
        }
        options.delayMs = static_cast<int>(*delay);
    }
    // Equal ends are allowed: --first 5 --last 5 is a range of one step.
    if (options.last && *options.last < options.first) {
        return Fail("--last " + std::to_string(*options.last) + " comes before --first " +
                    std::to_string(options.first));
    }

    // The empty check also guards the back() call below, which needs at least one character.
    if (!parsed.Has("out") || parsed.Value("out")->empty()) {
        return Fail("no output given: use --out FILE.gif, --out FILE.png or --out FOLDER/");
    }
    options.out = *parsed.Value("out");
    if (options.out.back() == '/') {
        options.output = RenderOptions::Output::Folder;
    } else if (EndsWith(options.out, ".gif")) {
        options.output = RenderOptions::Output::Gif;
    } else if (EndsWith(options.out, ".png")) {
        // Asks the parsed arguments, because options.first is 1 whether --first 1 was given or
        // nothing was.
        if (!parsed.Has("first") || options.last) {
            return Fail("a PNG holds one step: give --first K and no --last (or --out FOLDER/)");
        }
        options.output = RenderOptions::Output::Png;
        // Must follow the test of options.last above, which would otherwise refuse every PNG.
        // --first 7 gives the range 7 to 7.
        options.last = options.first;
    } else {
        return Fail("--out " + options::QuotedArgument(options.out) +
                    ": the name must end in .gif, .png or /");
    }
    return options;
}

} // namespace sortsteps
