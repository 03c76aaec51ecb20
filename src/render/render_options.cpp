#include "render_options.h"

#include "trace_options.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace sortsteps {

namespace {

constexpr int kLongestDelayMs = 655350; // a GIF frame's delay is 16 bits of hundredths

RenderOptions Fail(std::string error) {
    RenderOptions options;
    options.action = RenderOptions::Action::Fail;
    options.error = std::move(error);
    return options;
}

std::optional<long long> Number(const std::string& text) {
    long long number = 0;
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || failure != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return number;
}

bool EndsWith(const std::string& text, std::string_view suffix) {
    if (text.size() < suffix.size()) {
        return false;
    }
    return std::equal(suffix.begin(), suffix.end(), text.end() - suffix.size(), [](char a, char b) {
        return a == std::tolower(static_cast<unsigned char>(b));
    });
}

} // namespace

std::string RenderUsage() {
    return "Usage: sortsteps-render SORT [--values V1,V2,...] [--count N] [--first K] [--last M]\n"
           "                       [--delay MS] --out FILE\n"
           "Draws the steps of one sort run as the window shows them.\n"
           "  SORT           one of simple, bubble, bubble-exit, selection, insertion, shell,\n"
           "                 quick, merge\n"
           "  --values LIST  2 to 400 integers from 0 to 6375, separated by commas\n"
           "  --count N      10 to 400 in steps of 10: the array start-up shows with N bars\n"
           "                 (without --values or --count: the array start-up shows)\n"
           "  --first K      the first step drawn (default 1)\n"
           "  --last M       the last step drawn (default: the run's last step)\n"
           "  --delay MS     milliseconds between the frames of a GIF (default 500); the last\n"
           "                 frame stays 3 seconds before the animation starts again\n"
           "  --out FILE     FILE.gif: one animated GIF; FILE.png with --first and without\n"
           "                 --last: that step as a PNG; FOLDER/: one PNG per step, named by\n"
           "                 step number\n"
           "  --help         print this text\n";
}

RenderOptions ParseRenderArguments(const std::vector<std::string>& arguments) {
    if (std::find(arguments.begin(), arguments.end(), "--help") != arguments.end()) {
        RenderOptions options;
        options.action = RenderOptions::Action::Help;
        return options;
    }

    RenderOptions options;
    std::vector<std::string> seen;
    std::optional<std::string> sortName;
    for (std::size_t a = 0; a < arguments.size(); ++a) {
        std::string name = arguments[a];
        std::optional<std::string> value;
        if (name.rfind("--", 0) == 0 && name.find('=') != std::string::npos) {
            value = name.substr(name.find('=') + 1);
            name = name.substr(0, name.find('='));
        }
        if (name.size() < 2 || name[0] != '-') {
            if (sortName) {
                return Fail("unexpected argument \"" + name + "\": only one sort can run");
            }
            sortName = name;
            continue;
        }
        static const char* const kOptions[] = {"--values", "--count", "--first",
                                               "--last",   "--delay", "--out"};
        if (std::find(std::begin(kOptions), std::end(kOptions), name) == std::end(kOptions)) {
            return Fail("unknown option \"" + name + "\"");
        }
        if (std::find(seen.begin(), seen.end(), name) != seen.end()) {
            return Fail(name + " given more than once");
        }
        seen.push_back(name);
        if (!value) {
            if (a + 1 == arguments.size()) {
                return Fail(name + " needs a value");
            }
            value = arguments[++a];
        }

        if (name == "--values") {
            // The same list, limits and messages as the trace tool's.
            TraceOptions trace = ParseTraceArguments({"bubble", "--values", *value});
            if (trace.action != TraceOptions::Action::Run) {
                return Fail(trace.error);
            }
            options.values = trace.values;
        } else if (name == "--out") {
            options.out = *value;
        } else {
            const std::optional<long long> number = Number(*value);
            if (name == "--count") {
                if (!number || *number < 10 || *number > 400 || *number % 10 != 0) {
                    return Fail("--count: \"" + *value + "\" is not one of 10, 20, ..., 400");
                }
                options.count = static_cast<int>(*number);
            } else if (name == "--delay") {
                if (!number || *number < 0 || *number > kLongestDelayMs) {
                    return Fail("--delay: \"" + *value +
                                "\" is not a number of milliseconds from 0 to " +
                                std::to_string(kLongestDelayMs));
                }
                options.delayMs = static_cast<int>(*number);
            } else {
                if (!number || *number < 1 || *number > 1'000'000'000) {
                    return Fail(name + ": \"" + *value + "\" is not a step number (1 or more)");
                }
                (name == "--first" ? options.firstGiven : options.last) = static_cast<int>(*number);
            }
        }
    }

    if (!sortName) {
        return Fail("no sort given: use one of simple, bubble, bubble-exit, selection, insertion, "
                    "shell, quick, merge");
    }
    options.sort = FindSort(*sortName);
    if (!options.sort) {
        return Fail("unknown sort \"" + *sortName +
                    "\": use one of simple, bubble, bubble-exit, selection, insertion, shell, "
                    "quick, merge");
    }
    if (options.values && options.count) {
        return Fail("--values and --count both choose the array: give one of them");
    }
    if (options.out.empty()) {
        return Fail("no output given: use --out FILE.gif, --out FILE.png or --out FOLDER/");
    }
    options.first = options.firstGiven.value_or(1);
    if (options.last && *options.last < options.first) {
        return Fail("--last " + std::to_string(*options.last) + " comes before --first " +
                    std::to_string(options.first));
    }
    if (options.out.back() == '/') {
        options.output = RenderOptions::Output::Folder;
    } else if (EndsWith(options.out, ".gif")) {
        options.output = RenderOptions::Output::Gif;
    } else if (EndsWith(options.out, ".png")) {
        if (!options.firstGiven || options.last) {
            return Fail("a PNG holds one step: give --first K and no --last (or --out FOLDER/)");
        }
        options.output = RenderOptions::Output::Png;
    } else {
        return Fail("--out \"" + options.out + "\": the name must end in .gif, .png or /");
    }
    options.action = RenderOptions::Action::Run;
    return options;
}

} // namespace sortsteps
