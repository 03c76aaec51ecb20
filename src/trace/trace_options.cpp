#include "trace_options.h"

#include "fill.h"
#include "random_source.h"

#include <charconv>

namespace sortsteps {

namespace {

constexpr int kFewestValues = 2;
constexpr int kMostValues = 400;
constexpr int kStartupCount = 50;

std::string SortNames() {
    std::string names;
    for (const SortEntry& entry : SortTable()) {
        if (!names.empty()) {
            names += ", ";
        }
        names += entry.name;
    }
    return names;
}

TraceOptions Fail(std::string error) {
    TraceOptions options;
    options.action = TraceOptions::Action::Fail;
    options.error = std::move(error);
    return options;
}

// Parses "V1,V2,..." into elements 1..n; on failure returns nothing and sets error.
std::optional<Values> ParseValues(const std::string& list, std::string& error) {
    Values values{0};
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = list.find(',', start);
        const std::string item =
            list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        long long number = 0;
        const char* first = item.data();
        const char* last = item.data() + item.size();
        const auto [end, failure] = std::from_chars(first, last, number);
        if (item.empty() || end != last || failure == std::errc::invalid_argument) {
            error = "--values: \"" + item + "\" is not a number";
            return std::nullopt;
        }
        if (failure == std::errc::result_out_of_range || number < 0 || number > kGraphHeight) {
            error = "--values: " + item + " is out of range 0 to " + std::to_string(kGraphHeight);
            return std::nullopt;
        }
        values.push_back(static_cast<Value>(number));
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

std::string TraceUsage() {
    return "Usage: sortsteps-trace SORT [--values V1,V2,...] [--text]\n"
           "Runs one sort and prints every call of its step protocol as one JSON object per\n"
           "line, ending with a \"Done\" record.\n"
           "  SORT           one of " +
           SortNames() +
           "\n"
           "  --values LIST  2 to 400 integers from 0 to 6375, separated by commas; without it\n"
           "                 the sort runs on the array the window shows after start-up\n"
           "  --text         a numbered transcript for people in place of JSON Lines: one\n"
           "                 block per step, the legend whenever it changes\n"
           "  --help         print this text\n";
}

TraceOptions ParseTraceArguments(const std::vector<std::string>& arguments) {
    for (const std::string& argument : arguments) {
        if (argument == "--help") {
            TraceOptions options;
            options.action = TraceOptions::Action::Help;
            return options;
        }
    }

    TraceOptions options;
    bool sortGiven = false;
    for (std::size_t a = 0; a < arguments.size(); ++a) {
        const std::string& argument = arguments[a];
        if (argument == "--values" || argument.rfind("--values=", 0) == 0) {
            if (options.values) {
                return Fail("--values given more than once");
            }
            std::string list;
            if (argument == "--values") {
                if (a + 1 == arguments.size()) {
                    return Fail("--values needs a list of values");
                }
                list = arguments[++a];
            } else {
                list = argument.substr(std::string("--values=").size());
            }
            std::string error;
            options.values = ParseValues(list, error);
            if (!options.values) {
                return Fail(error);
            }
        } else if (argument == "--text") {
            if (options.text) {
                return Fail("--text given more than once");
            }
            options.text = true;
        } else if (argument.size() > 1 && argument[0] == '-') {
            return Fail("unknown option \"" + argument + "\"");
        } else if (sortGiven) {
            return Fail("unexpected argument \"" + argument + "\": only one sort can run");
        } else {
            sortGiven = true;
            options.sort = FindSort(argument);
            if (options.sort == nullptr) {
                return Fail("unknown sort \"" + argument + "\": use one of " + SortNames());
            }
        }
    }
    if (!sortGiven) {
        return Fail("no sort given: use one of " + SortNames());
    }
    options.action = TraceOptions::Action::Run;
    return options;
}

Values StartupArray() {
    Values values(kStartupCount + 1, 0);
    // The window applies the count 50 twice at start-up, and each time fills the array anew.
    for (int fill = 0; fill < 2; ++fill) {
        for (int i = 1; i <= kStartupCount; ++i) {
            values[static_cast<std::size_t>(i)] = ScaledValue(kGraphHeight, SharedRandom().Next());
        }
    }
    return values;
}

} // namespace sortsteps
