/*
 * Turns the command line into a BenchPlan, whose runs main() then carries out in order. The first
 * problem found ends the parsing with a plan that holds just the error text, and a request for
 * help gives a plan without runs. The sort, count, step display and step limit are read into
 * optionals first, because an option left out must stay distinct from one given with its default
 * value. The plan then becomes a single render run or one window run per chosen sort.
 */
#include "bench/bench_options.h"

#include "options/command_line.h"
#include "sorting/array_limits.h"
#include "sorting/sort_table.h"

#include <climits>
#include <cstdint>

namespace sortsteps::bench {

namespace {

BenchPlan Error(std::string message) {
    BenchPlan plan;
    plan.error = std::move(message);
    return plan;
}

std::string Quoted(const std::string& text) {
    return options::QuotedArgument(text);
}

} // namespace

// The limits are put in from their constants, so the text follows when one changes; the sorts
// named for the default runs are plain words, to be kept in step with ParseBenchOptions by hand.
std::string BenchUsage() {
    using std::to_string;
    const std::string most = to_string(kMostElements);
    return "Usage: sortsteps-bench [--sort NAME] [--count N] [--show | --hide] [--max-steps K]\n"
           "       sortsteps-bench --render [--sort NAME] [--count N]\n"
           "  NAME: " +
           SortNames() +
           "\n"
           "        or a button's caption (\"Bubble Exit\", any case; default: every sort)\n"
           "  N:    element count, " +
           to_string(kFewestElements) + " to " + most + " in steps of " + to_string(kCountStep) +
           " (default " + most +
           ")\n"
           "  K:    close the window after K steps (default " +
           to_string(kDefaultShownSteps) +
           " with steps shown, none with\n"
           "        steps hidden: the sort runs to its end)\n"
           "Without options: every sort at " +
           most + " with steps shown for " + to_string(kDefaultShownSteps) +
           " steps, then Simple\n"
           "Sort at " +
           most +
           " with steps hidden to its end. Prints one JSON line per run.\n"
           "--render times sortsteps-render from its start to the finished file, drawing\n"
           "every step of the run into an animated GIF (default: Quick Sort at " +
           most + ").\n";
}

BenchPlan ParseBenchOptions(const std::vector<std::string>& args) {
    const options::ParsedCommandLine parsed = options::ParseCommandLine(args, {{"sort", true},
                                                                               {"count", true},
                                                                               {"show", false},
                                                                               {"hide", false},
                                                                               {"max-steps", true},
                                                                               {"render", false}});
    if (parsed.help) {
        BenchPlan plan;
        plan.help = true;
        return plan;
    }
    if (!parsed.error.empty()) {
        return Error(parsed.error);
    }
    if (!parsed.positional.empty()) {
        return Error("unexpected argument " + Quoted(parsed.positional.front()));
    }

    std::optional<std::string> sort;
    std::optional<int> count;
    std::optional<bool> show;
    std::optional<long> maxSteps;
    if (parsed.Has("show") && parsed.Has("hide")) {
        return Error("--show and --hide exclude each other");
    }
    if (parsed.Has("show") || parsed.Has("hide")) {
        // Exactly one of the two is present here, so a missing --show means --hide.
        show = parsed.Has("show");
    }
    if (const std::string* name = parsed.Value("sort")) {
        const SortEntry* entry = FindSortNamed(*name);
        if (entry == nullptr) {
            return Error("--sort: " + options::UnknownSortError(*name));
        }
        // The table's own name is kept, not the user's spelling, because the loop below and
        // RunOnce compare it exactly with the table entries.
        sort = std::string(entry->name);
    }
    if (const std::string* text = parsed.Value("count")) {
        std::string error;
        count = options::ParseElementCount(*text, error);
        if (!count) {
            return Error(error);
        }
    }
    if (const std::string* text = parsed.Value("max-steps")) {
        const std::optional<std::uint64_t> k = options::ParseUnsigned(*text);
        // Zero would close the window before a step was counted, which RunOnce reports as a
        // failure. The upper bound is checked before the cast, so the value fits in a long.
        if (!k || *k < 1 || *k > static_cast<std::uint64_t>(LONG_MAX)) {
            return Error("--max-steps must be a whole number of at least 1, not " + Quoted(*text));
        }
        maxSteps = static_cast<long>(*k);
    }

    BenchPlan plan;
    if (parsed.Has("render")) {
        // This tests whether show was given, not its value, so --hide is refused here too.
        if (show || maxSteps) {
            return Error("--render draws every step: --show, --hide and --max-steps do not apply");
        }
        plan.render = true;
        plan.runs.push_back(
            {sort.value_or("quick"), count.value_or(kMostElements), true, std::nullopt});
        return plan;
    }
    // An option given with its default value still counts as given: --show alone leaves out the
    // closing Simple Sort run.
    const bool defaults = !sort && !count && !show && !maxSteps;
    const bool showSteps = show.value_or(true);
    // A given limit holds in both modes: --hide --max-steps 50 gives 50, --hide alone gives no
    // limit, and --show alone gives kDefaultShownSteps.
    const std::optional<long> limit =
        maxSteps ? maxSteps : (showSteps ? std::optional<long>(kDefaultShownSteps) : std::nullopt);
    // Without --sort, the window's sorts, those of its buttons.
    const std::span<const SortEntry> sorts =
        sort ? std::span<const SortEntry>(SortTable()) : ButtonSorts();
    for (const SortEntry& entry : sorts) {
        // Testing sort first keeps an empty optional from being dereferenced when no sort was
        // named.
        if (!sort || entry.name == *sort) {
            plan.runs.push_back(
                {std::string(entry.name), count.value_or(kMostElements), showSteps, limit});
        }
    }
    if (defaults) {
        plan.runs.push_back({"simple", kMostElements, false, std::nullopt});
    }
    return plan;
}

} // namespace sortsteps::bench
