/*
 * Turns the command line of sortsteps-chart into one ChartOptions value and builds the help text.
 * The shared parser first splits the arguments into options; each value is then checked in turn,
 * and the first one that is wrong ends the work with an error line. Options that were not given
 * get their defaults here or keep those of the struct. The caller must look at action first, since
 * the other fields describe a run only when it is Run.
 */
#include "chart/chart_options.h"

#include "chart/count_list.h"
#include "options/command_line.h"
#include "sorting/array_limits.h"

#include <algorithm>
#include <cctype>

namespace sortsteps {

namespace {

// Starts from fresh options, so nothing read before the failure reaches the caller beside the
// error.
ChartOptions Fail(std::string error) {
    ChartOptions options;
    options.action = ChartOptions::Action::Fail;
    options.error = std::move(error);
    return options;
}

// Compares backwards from the last characters, and the size test keeps that from running past the
// start of text. Only text is lowered, so end must be given in lower case: "Steps.PNG" ends with
// ".png", but no text ends with ".PNG".
bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           std::equal(end.rbegin(), end.rend(), text.rbegin(), [](char a, char b) {
               // The cast matters because std::tolower is undefined for negative values, which a
               // plain char can hold for bytes beyond ASCII.
               return a == std::tolower(static_cast<unsigned char>(b));
           });
}

// The sorts named in a comma list, in the order of the table, each once.
std::optional<std::vector<const SortEntry*>> ParseSorts(const std::string& list,
                                                        std::string& error) {
    // One flag per row of the table: naming a sort twice sets the same flag again, and reading the
    // flags in order gives table order whatever order the list had.
    std::vector<bool> chosen(SortTable().size(), false);
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = list.find(',', start);
        // An empty item, as after a trailing comma, is looked up like any other name.
        const std::string name =
            list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        const SortEntry* entry = FindSortNamed(name);
        if (entry == nullptr) {
            error = "--sorts: " + options::UnknownSortError(name);
            return std::nullopt;
        }
        // The distance from the start of the table is the row's index, which holds only while
        // FindSortNamed returns a pointer into the table itself.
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

// Sets width and height only after both sides have passed, so a failure leaves the caller's values
// as they were.
bool ParseSize(const std::string& text, int& width, int& height, std::string& error) {
    const std::size_t x = text.find('x');
    // Without an "x" the first side is the whole text and the second is nothing, so "960" is
    // refused as not being WIDTHxHEIGHT.
    const std::optional<std::uint64_t> sides[2] = {
        options::ParseUnsigned(std::string_view(text).substr(0, x)),
        x == std::string::npos ? std::nullopt
                               : options::ParseUnsigned(std::string_view(text).substr(x + 1))};
    if (!sides[0] || !sides[1]) {
        error = "--size: " + options::QuotedArgument(text) + " is not WIDTHxHEIGHT";
        return false;
    }
    for (const auto& side : sides) {
        // The limits are tested on the 64-bit values, before the casts to int below, so a huge
        // number is refused instead of being cut down to one that fits.
        if (*side < kSmallestChartSide || *side > kLargestChartSide) {
            error = "--size: each side must be " + std::to_string(kSmallestChartSide) + " to " +
                    std::to_string(kLargestChartSide) + " pixels";
            return false;
        }
    }
    width = static_cast<int>(*sides[0]);
    height = static_cast<int>(*sides[1]);
    return true;
}

} // namespace

// The limits come from the constants the parser checks against, but the default size 960x600 is
// typed out and has to change together with ChartOptions.
std::string ChartUsage() {
    return "Usage: sortsteps-chart [--counts LIST] [--seed S] [--shape NAME] [--sorts NAMES] "
           "[--measure WHAT] [--log] [--size WxH] --out FILE\n"
           "Runs sorts on the arrays the window shows after start-up, counting the steps of\n"
           "each run without drawing them, and writes the counts as a table or a chart.\n"
           "  --out FILE     FILE.csv: the rows count,sort,steps; FILE.svg or FILE.png: a line\n"
           "                 chart of steps against count, with the curves n(n-1)/2 (\"N * N\")\n"
           "                 and n*log2(n) (\"N Lg(N)\") dashed for reference\n"
           "  --counts LIST  element counts from " +
           std::to_string(kFewestValues) + " to " + std::to_string(kMostElements) +
           ": a comma list of counts or ranges\n"
           "                 A..B/STEP (default " +
           std::to_string(kFewestElements) + ".." + std::to_string(kMostElements) + "/" +
           std::to_string(kCountStep) +
           ", the window's counts); each run fills\n"
           "                 its array as start-up does, two fills of N\n" +
           options::ArrayOptionUsage("seed") + options::ArrayOptionUsage("shape") +
           "  --measure WHAT what is counted and shown: " + MeasureNames() +
           "\n"
           "                 (default steps; see sortsteps-trace --counts)\n"
           "  --sorts NAMES  a comma list of sorts, default all eight:\n"
           "                 " +
           SortNames() +
           "\n"
           "                 or their buttons' captions (\"Bubble Exit\", any case)\n"
           "  --log          logarithmic axes on the chart\n"
           "  --size WxH     the chart's size in pixels, each side " +
           std::to_string(kSmallestChartSide) + " to " + std::to_string(kLargestChartSide) +
           " (default\n"
           "                 960x600)\n"
           "  --help         print this text\n";
}

ChartOptions ParseChartArguments(const std::vector<std::string>& arguments) {
    std::vector<options::AcceptedOption> accepted{
        {"counts", true},  {"sorts", true}, {"log", false},        {"size", true},
        {"measure", true}, {"out", true},   options::ShapeOption()};
    for (const options::AcceptedOption& option : options::ArrayOptionList()) {
        // Of the shared array options only the seed is taken from this list; the shape was added
        // above, and the element counts come from --counts.
        if (option.name == "seed") {
            accepted.push_back(option);
        }
    }
    const options::ParsedCommandLine parsed = options::ParseCommandLine(arguments, accepted);
    // Help is tested before the error, so it wins if the parser reports both.
    if (parsed.help) {
        ChartOptions options;
        options.action = ChartOptions::Action::Help;
        return options;
    }
    if (!parsed.error.empty()) {
        return Fail(parsed.error);
    }
    if (!parsed.positional.empty()) {
        return Fail("unexpected argument " + options::QuotedArgument(parsed.positional.front()));
    }

    ChartOptions options;
    std::string error;
    const std::optional<options::ArrayOptions> array = options::ReadArrayOptions(parsed, error);
    if (!array) {
        return Fail(error);
    }
    options.seed = array->Seed();
    options.shape = array->shape.value_or(Shape::Random);
    if (const std::string* name = parsed.Value("measure")) {
        const std::optional<Measure> measure = FindMeasure(*name);
        if (!measure) {
            return Fail("--measure must be one of " + MeasureNames() + ", not " +
                        options::QuotedArgument(*name));
        }
        options.measure = *measure;
    }
    if (const std::string* list = parsed.Value("counts")) {
        auto counts = ParseCountList(*list, error);
        if (!counts) {
            return Fail(error);
        }
        options.counts = std::move(*counts);
    } else {
        options.counts = DefaultCounts();
    }
    if (const std::string* list = parsed.Value("sorts")) {
        auto sorts = ParseSorts(*list, error);
        if (!sorts) {
            return Fail(error);
        }
        options.sorts = std::move(*sorts);
    } else {
        // The window's sorts, as on its buttons; the others only when named.
        for (const SortEntry& entry : ButtonSorts()) {
            // Keeps the address of the entry, so the loop must go by reference, and the entries
            // have to outlive the options.
            options.sorts.push_back(&entry);
        }
    }
    if (const std::string* size = parsed.Value("size")) {
        // Writes straight into the options; without --size they keep the default sides of the
        // struct.
        if (!ParseSize(*size, options.width, options.height, error)) {
            return Fail(error);
        }
    }
    options.logAxes = parsed.Has("log");

    const std::string* out = parsed.Value("out");
    // An empty file name counts as no output. This comes after the other values, so a wrong one
    // among them is reported first.
    if (out == nullptr || out->empty()) {
        return Fail("no output given: use --out FILE.csv, FILE.svg or FILE.png");
    }
    options.out = *out;
    // The ending of the name alone chooses the format, in any case: "run.SVG" is written as SVG.
    if (EndsWith(options.out, ".csv")) {
        options.format = ChartOptions::Format::Csv;
    } else if (EndsWith(options.out, ".svg")) {
        options.format = ChartOptions::Format::Svg;
    } else if (EndsWith(options.out, ".png")) {
        options.format = ChartOptions::Format::Png;
    } else {
        return Fail("--out: " + options::QuotedArgument(options.out) +
                    " does not end in .csv, .svg or .png");
    }
    // The action starts out as Fail and becomes Run only here, once everything has been accepted.
    options.action = ChartOptions::Action::Run;
    return options;
}

} // namespace sortsteps
