/*
 * Reads the start options by hand, in one pass over the arguments. A first scan looks for --help
 * and --version; the main loop then splits each argument into name and value, refuses repeats, and
 * checks the value before storing it in the command's options. Number does the numeric parsing for
 * all of them, and ParseValues builds on it for lists. The first problem ends the parse with one
 * error line, and the clash between --count and --values is tested once everything has been read.
 */
#include "start_options.h"

#include "fill.h"
#include "zoom.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace sortsteps {

namespace {

// A list given by hand may hold from 2 values and any number up to 400, while a count has to be a
// multiple of 10 from 10 up.
constexpr int kFewestValues = 2;
constexpr int kMostValues = 400;
constexpr int kFewestCount = 10;
constexpr int kMostCount = 400;
constexpr int kCountStep = 10;

StartCommand Fail(std::string error) {
    StartCommand command;
    command.error = std::move(error);
    return command;
}

std::string SortNames() {
    std::string names;
    for (const SortEntry& entry : SortTable()) {
        // The separator goes before each name but the first, so the list has no trailing comma.
        names += (names.empty() ? "" : ", ") + std::string(entry.name);
    }
    return names;
}

// A whole decimal number, all of text; nothing when text is anything else.
std::optional<long long> Number(const std::string& text) {
    long long number = 0;
    const char* last = text.data() + text.size();
    // from_chars skips no spaces and takes no plus sign. For "12x" it stops at the x, so end
    // differs from last and the text is refused; a number too large for long long is reported in
    // failure. A minus sign is accepted, so callers test the lower bound themselves.
    const auto [end, failure] = std::from_chars(text.data(), last, number);
    if (text.empty() || end != last || failure != std::errc()) {
        return std::nullopt;
    }
    return number;
}

std::optional<Values> ParseValues(const std::string& list, std::string& error) {
    // The leading 0 fills index 0, so the given values start at index 1 and UpperBound, the last
    // index, is also their count: "7,3" becomes 0, 7, 3 with a count of 2.
    Values values{0};
    std::size_t start = 0;
    while (true) {
        // For "7,3" the first comma is at 1, giving "7" and a new start of 2; the next search
        // finds none, so the rest, "3", is the last item. A trailing comma leaves an empty item,
        // which Number refuses.
        const std::size_t comma = list.find(',', start);
        const std::string item =
            list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        const std::optional<long long> number = Number(item);
        if (!number) {
            error = "--values: \"" + item + "\" is not a number";
            return std::nullopt;
        }
        // Tested before the cast to Value, while the number still has its full width.
        if (*number < 0 || *number > kGraphHeight) {
            error = "--values: " + item + " is out of range 0 to " + std::to_string(kGraphHeight);
            return std::nullopt;
        }
        values.push_back(static_cast<Value>(*number));
        if (comma == std::string::npos) {
            break;
        }
        start = comma + 1;
    }
    const int count = UpperBound(values);
    if (count < kFewestValues || count > kMostValues) {
        error = "--values: " + std::to_string(count) + (count == 1 ? " value" : " values") +
                " given, " + std::to_string(kFewestValues) + " to " + std::to_string(kMostValues) +
                " needed";
        return std::nullopt;
    }
    return values;
}

} // namespace

std::string StartUsage() {
    return "Usage: sortsteps [--count N] [--seed S] [--values V1,V2,...] [--sort NAME]\n"
           "                 [--zoom PERCENT|fit]\n"
           "Shows step by step how eight sorting algorithms rearrange an array.\n"
           "  --count N        start with N elements, 10 to 400 in steps of 10 (default 50)\n"
           "  --seed S         start the random generator from S, 0 to 4294967295\n"
           "  --values LIST    show these 2 to 400 integers from 0 to 6375, separated by\n"
           "                   commas, instead of random values\n"
           "  --sort NAME      start this sort after start-up: one of " +
           SortNames() +
           "\n"
           "  --zoom PERCENT   zoom the window: 50 to 300 in steps of 25, or fit\n"
           "  --help           print this text\n"
           "  --version        print the version\n";
}

StartCommand ParseStartArguments(const std::vector<std::string>& arguments) {
    // This scan runs before any checking, so help or version wins even beside bad options, and the
    // earlier of the two decides. It also matches where the word stands as another option's value.
    for (const std::string& argument : arguments) {
        if (argument == "--help" || argument == "--version") {
            StartCommand command;
            command.action =
                argument == "--help" ? StartCommand::Action::Help : StartCommand::Action::Version;
            return command;
        }
    }
    StartCommand command;
    StartOptions& options = command.options;
    std::vector<std::string> seen;
    for (std::size_t a = 0; a < arguments.size(); ++a) {
        std::string name = arguments[a];
        std::string value;
        // rfind from position 0 can match only at the start, so this tests for the leading dashes.
        // "--count=20" has its equals sign at 7 and splits into "--count" and "20".
        if (const std::size_t equals = name.find('=');
            name.rfind("--", 0) == 0 && equals != std::string::npos) {
            // The value has to be taken first, because the next line cuts it off name.
            value = name.substr(equals + 1);
            name = name.substr(0, equals);
        } else if (name == "--count" || name == "--seed" || name == "--values" ||
                   name == "--sort" || name == "--zoom") {
            if (a + 1 == arguments.size()) {
                return Fail(name + " needs a value");
            }
            // Advancing a here keeps the loop from reading the value as an argument of its own.
            // The next argument is taken whatever it looks like, even with leading dashes.
            value = arguments[++a];
        }
        // Compared after the split, so "--count=20 --count 30" is caught as a repeat although the
        // spellings differ.
        for (const std::string& earlier : seen) {
            if (earlier == name) {
                return Fail(name + " given more than once");
            }
        }
        seen.push_back(name);

        if (name == "--count") {
            const std::optional<long long> n = Number(value);
            // 45 is in range but leaves 5 when divided by 10, so it is refused.
            if (!n || *n < kFewestCount || *n > kMostCount || *n % kCountStep != 0) {
                return Fail("--count: \"" + value + "\" is not one of 10, 20, ..., 400");
            }
            options.count = static_cast<int>(*n);
        } else if (name == "--seed") {
            const std::optional<long long> s = Number(value);
            // The comparison is made in long long, so a seed past 32 bits is refused rather than
            // wrapped by the cast.
            if (!s || *s < 0 || *s > std::numeric_limits<std::uint32_t>::max()) {
                return Fail("--seed: \"" + value + "\" is not a number from 0 to 4294967295");
            }
            options.seed = static_cast<std::uint32_t>(*s);
        } else if (name == "--values") {
            std::string error;
            options.values = ParseValues(value, error);
            if (!options.values) {
                return Fail(error);
            }
        } else if (name == "--sort") {
            options.sort = FindSort(value);
            if (options.sort == nullptr) {
                return Fail("--sort: unknown sort \"" + value + "\": use one of " + SortNames());
            }
        } else if (name == "--zoom") {
            if (value == "fit") {
                options.zoom.fit = true;
            } else {
                const std::optional<long long> z = Number(value);
                if (!z || *z < Zoom::kSmallest || *z > Zoom::kLargest || *z % Zoom::kStep != 0) {
                    return Fail("--zoom: \"" + value + "\" is not fit or one of 50, 75, ..., 300");
                }
                options.zoom.percent = static_cast<int>(*z);
            }
        } else if (name.size() > 1 && name[0] == '-') {
            return Fail("unknown option \"" + arguments[a] + "\"");
        } else {
            return Fail("unexpected argument \"" + name + "\"");
        }
    }
    // Waits until the loop is over so that the order of the two options does not matter.
    if (options.values && std::find(seen.begin(), seen.end(), "--count") != seen.end()) {
        return Fail("--count and --values cannot be given together");
    }
    command.action = StartCommand::Action::Run;
    return command;
}

} // namespace sortsteps
