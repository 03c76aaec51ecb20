#include "bench_options.h"

#include "sort_table.h"

#include <charconv>
#include <string_view>

namespace sortsteps::bench {

namespace {

// A whole decimal number without sign or trailing characters, as the command line gives it.
std::optional<long> ParseNumber(std::string_view text) {
    long value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || text.front() == '-') {
        return std::nullopt;
    }
    return value;
}

BenchPlan Error(std::string message) {
    BenchPlan plan;
    plan.error = std::move(message);
    return plan;
}

} // namespace

const char* BenchUsage() {
    return "usage: sortsteps-bench [--sort NAME] [--count N] [--show | --hide] [--max-steps K]\n"
           "  NAME: simple, bubble, bubble-exit, selection, insertion, shell, quick, merge\n"
           "        (default: every sort)\n"
           "  N:    element count, 10 to 400 in steps of 10 (default 400)\n"
           "  K:    close the window after K steps (default 2000 with steps shown, none with\n"
           "        steps hidden: the sort runs to its end)\n"
           "Without options: every sort at 400 with steps shown for 2000 steps, then Simple\n"
           "Sort at 400 with steps hidden to its end. Prints one JSON line per run.\n";
}

BenchPlan ParseBenchOptions(const std::vector<std::string>& args) {
    std::optional<std::string> sort;
    std::optional<int> count;
    std::optional<bool> show;
    std::optional<long> maxSteps;

    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const auto value = [&]() -> const std::string* {
            return i + 1 < args.size() ? &args[++i] : nullptr;
        };
        if (arg == "--help" || arg == "-h") {
            BenchPlan plan;
            plan.help = true;
            return plan;
        } else if (arg == "--show" || arg == "--hide") {
            const bool wanted = arg == "--show";
            if (show && *show != wanted) {
                return Error("--show and --hide exclude each other");
            }
            show = wanted;
        } else if (arg == "--sort") {
            const std::string* name = value();
            if (!name) {
                return Error("--sort needs a sort name");
            }
            if (!FindSort(*name)) {
                return Error("unknown sort '" + *name + "'");
            }
            sort = *name;
        } else if (arg == "--count") {
            const std::string* text = value();
            if (!text) {
                return Error("--count needs a number");
            }
            const std::optional<long> n = ParseNumber(*text);
            if (!n || *n < 10 || *n > 400 || *n % 10 != 0) {
                return Error("--count must be 10 to 400 in steps of 10, not '" + *text + "'");
            }
            count = static_cast<int>(*n);
        } else if (arg == "--max-steps") {
            const std::string* text = value();
            if (!text) {
                return Error("--max-steps needs a number");
            }
            const std::optional<long> k = ParseNumber(*text);
            if (!k || *k < 1) {
                return Error("--max-steps must be a whole number of at least 1, not '" + *text +
                             "'");
            }
            maxSteps = *k;
        } else {
            return Error("unknown option '" + arg + "'");
        }
    }

    BenchPlan plan;
    const bool defaults = !sort && !count && !show && !maxSteps;
    const bool showSteps = show.value_or(true);
    const std::optional<long> limit =
        maxSteps ? maxSteps : (showSteps ? std::optional<long>(kDefaultShownSteps) : std::nullopt);
    for (const SortEntry& entry : SortTable()) {
        if (!sort || entry.name == *sort) {
            plan.runs.push_back({std::string(entry.name), count.value_or(400), showSteps, limit});
        }
    }
    if (defaults) {
        plan.runs.push_back({"simple", 400, false, std::nullopt});
    }
    return plan;
}

} // namespace sortsteps::bench
