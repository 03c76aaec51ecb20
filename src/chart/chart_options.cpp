#include "chart_options.h"

#include "count_list.h"

#include <algorithm>
#include <charconv>

namespace sortsteps {

namespace {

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

ChartOptions Fail(std::string error) {
    ChartOptions options;
    options.action = ChartOptions::Action::Fail;
    options.error = std::move(error);
    return options;
}

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           std::equal(end.rbegin(), end.rend(), text.rbegin(), [](char a, char b) {
               return a == std::tolower(static_cast<unsigned char>(b));
           });
}

std::optional<std::uint32_t> ParseSeed(const std::string& text, std::string& error) {
    std::uint32_t seed = 0;
    const char* last = text.data() + text.size();
    const auto [end, failure] = std::from_chars(text.data(), last, seed);
    if (text.empty() || text[0] == '-' || end != last || failure == std::errc::invalid_argument) {
        error = "--seed: \"" + text + "\" is not a number";
        return std::nullopt;
    }
    if (failure == std::errc::result_out_of_range) {
        error = "--seed: " + text + " is out of range 0 to 4294967295";
        return std::nullopt;
    }
    return seed;
}

// The sorts named in a comma list, in the order of the table, each once.
std::optional<std::vector<const SortEntry*>> ParseSorts(const std::string& list,
                                                        std::string& error) {
    std::vector<bool> chosen(SortTable().size(), false);
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = list.find(',', start);
        const std::string name =
            list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        const SortEntry* entry = FindSort(name);
        if (entry == nullptr) {
            error = "--sorts: unknown sort \"" + name + "\": use one of " + SortNames();
            return std::nullopt;
        }
        chosen[static_cast<std::size_t>(entry - SortTable().data())] = true;
        if (comma == std::string::npos) {
            break;
        }
        start = comma + 1;
    }
    std::vector<const SortEntry*> sorts;
    for (std::size_t s = 0; s < chosen.size(); ++s) {
        if (chosen[s]) {
            sorts.push_back(&SortTable()[s]);
        }
    }
    return sorts;
}

bool ParseSize(const std::string& text, int& width, int& height, std::string& error) {
    const std::size_t x = text.find('x');
    int sides[2] = {0, 0};
    const std::string parts[2] = {text.substr(0, x),
                                  x == std::string::npos ? "" : text.substr(x + 1)};
    for (int p = 0; p < 2; ++p) {
        const std::string& part = parts[p];
        const char* last = part.data() + part.size();
        const auto [end, failure] = std::from_chars(part.data(), last, sides[p]);
        if (x == std::string::npos || part.empty() || part[0] == '-' || end != last ||
            failure == std::errc::invalid_argument) {
            error = "--size: \"" + text + "\" is not WIDTHxHEIGHT";
            return false;
        }
        if (failure == std::errc::result_out_of_range || sides[p] < kSmallestChartSide ||
            sides[p] > kLargestChartSide) {
            error = "--size: each side must be " + std::to_string(kSmallestChartSide) + " to " +
                    std::to_string(kLargestChartSide) + " pixels";
            return false;
        }
    }
    width = sides[0];
    height = sides[1];
    return true;
}

} // namespace

std::string ChartUsage() {
    return "Usage: sortsteps-chart [--counts LIST] [--seed S] [--sorts NAMES] [--log]\n"
           "                       [--size WxH] --out FILE\n"
           "Runs sorts on the arrays the window shows after start-up, counting the steps of\n"
           "each run without drawing them, and writes the counts as a table or a chart.\n"
           "  --out FILE     FILE.csv: the rows count,sort,steps; FILE.svg or FILE.png: a line\n"
           "                 chart of steps against count, with the curves n(n-1)/2 (\"N * N\")\n"
           "                 and n*log2(n) (\"N Lg(N)\") dashed for reference\n"
           "  --counts LIST  element counts from 2 to 400: a comma list of counts or ranges\n"
           "                 A..B/STEP (default 10..400/10, the window's counts)\n"
           "  --seed S       start the generator from S (0 to 4294967295) instead of its fixed\n"
           "                 state; each run fills its array as start-up does, two fills of N\n"
           "  --sorts NAMES  a comma list of sorts from " +
           SortNames() +
           "\n"
           "                 (default all eight)\n"
           "  --log          logarithmic axes on the chart\n"
           "  --size WxH     the chart's size in pixels, each side 200 to 4000 (default\n"
           "                 960x600)\n"
           "  --help         print this text\n";
}

ChartOptions ParseChartArguments(const std::vector<std::string>& arguments) {
    for (const std::string& argument : arguments) {
        if (argument == "--help") {
            ChartOptions options;
            options.action = ChartOptions::Action::Help;
            return options;
        }
    }

    ChartOptions options;
    bool countsGiven = false;
    bool sortsGiven = false;
    bool logGiven = false;
    bool sizeGiven = false;
    bool outGiven = false;
    for (std::size_t a = 0; a < arguments.size(); ++a) {
        const std::string& argument = arguments[a];
        if (argument == "--log") {
            if (logGiven) {
                return Fail("--log given more than once");
            }
            logGiven = true;
            options.logAxes = true;
            continue;
        }
        const std::size_t equals = argument.find('=');
        const std::string name = argument.substr(0, equals);
        if (name != "--counts" && name != "--seed" && name != "--sorts" && name != "--size" &&
            name != "--out") {
            if (argument.size() > 1 && argument[0] == '-') {
                return Fail("unknown option \"" + argument + "\"");
            }
            return Fail("unexpected argument \"" + argument + "\"");
        }
        std::string value;
        if (equals == std::string::npos) {
            if (a + 1 == arguments.size()) {
                return Fail(name + " needs a value");
            }
            value = arguments[++a];
        } else {
            value = argument.substr(equals + 1);
        }

        if (name == "--seed") {
            if (options.seed) {
                return Fail("--seed given more than once");
            }
            std::string error;
            options.seed = ParseSeed(value, error);
            if (!options.seed) {
                return Fail(error);
            }
            continue;
        }
        bool* given = name == "--counts"  ? &countsGiven
                      : name == "--sorts" ? &sortsGiven
                      : name == "--size"  ? &sizeGiven
                                          : &outGiven;
        if (*given) {
            return Fail(name + " given more than once");
        }
        *given = true;
        std::string error;
        if (name == "--counts") {
            auto counts = ParseCountList(value, error);
            if (!counts) {
                return Fail(error);
            }
            options.counts = std::move(*counts);
        } else if (name == "--sorts") {
            auto sorts = ParseSorts(value, error);
            if (!sorts) {
                return Fail(error);
            }
            options.sorts = std::move(*sorts);
        } else if (name == "--size") {
            if (!ParseSize(value, options.width, options.height, error)) {
                return Fail(error);
            }
        } else {
            options.out = value;
        }
    }

    if (!outGiven || options.out.empty()) {
        return Fail("no output given: use --out FILE.csv, FILE.svg or FILE.png");
    }
    if (EndsWith(options.out, ".csv")) {
        options.format = ChartOptions::Format::Csv;
    } else if (EndsWith(options.out, ".svg")) {
        options.format = ChartOptions::Format::Svg;
    } else if (EndsWith(options.out, ".png")) {
        options.format = ChartOptions::Format::Png;
    } else {
        return Fail("--out: \"" + options.out + "\" does not end in .csv, .svg or .png");
    }
    if (!countsGiven) {
        options.counts = DefaultCounts();
    }
    if (!sortsGiven) {
        for (const SortEntry& entry : SortTable()) {
            options.sorts.push_back(&entry);
        }
    }
    options.action = ChartOptions::Action::Run;
    return options;
}

} // namespace sortsteps
