#include "trace/trace_options.h"

namespace sortsteps {

namespace {

TraceOptions Fail(std::string error) {
    TraceOptions options;
    options.action = TraceOptions::Action::Fail;
    options.error = std::move(error);
    return options;
}

} // namespace

std::string TraceUsage() {
    return "Usage: sortsteps-trace SORT [--values V1,V2,... | --count N] [--seed S] [--shape NAME] "
           "[--text] [--counts]\n"
           "Runs one sort and prints every call of its step protocol as one JSON object per\n"
           "line, ending with a \"Done\" record. Without --values the sort runs on the array\n"
           "the window shows after start-up.\n"
           "  SORT           one of " +
           SortNames() + "\n" + options::ArrayOptionsUsage() + options::ArrayOptionUsage("shape") +
           "  --text         a numbered transcript for people in place of JSON Lines: one\n"
           "                 block per step, the legend whenever it changes\n"
           "  --counts       close with the run's counts: comparisons of two values, exchanges\n"
           "                 of two elements (also of one with itself) and moves (values\n"
           "                 written into the array otherwise, by insertion, Shell and merge\n"
           "                 sort); in JSON Lines a last \"Counts\" record\n"
           "  --help         print this text\n";
}

TraceOptions ParseTraceArguments(const std::vector<std::string>& arguments) {
    std::vector<options::AcceptedOption> accepted = options::ArrayOptionList();
    accepted.push_back(options::ShapeOption());
    accepted.push_back({"text", false});
    accepted.push_back({"counts", false});
    const options::ParsedCommandLine parsed = options::ParseCommandLine(arguments, accepted);
    if (parsed.help) {
        TraceOptions options;
        options.action = TraceOptions::Action::Help;
        return options;
    }
    if (!parsed.error.empty()) {
        return Fail(parsed.error);
    }
    std::string error;
    TraceOptions options;
    options.sort = options::ReadSortArgument(parsed, error);
    if (options.sort == nullptr) {
        return Fail(error);
    }
    const std::optional<options::ArrayOptions> array = options::ReadArrayOptions(parsed, error);
    if (!array) {
        return Fail(error);
    }
    options.array = *array;
    options.text = parsed.Has("text");
    options.counts = parsed.Has("counts");
    options.action = TraceOptions::Action::Run;
    return options;
}

} // namespace sortsteps
