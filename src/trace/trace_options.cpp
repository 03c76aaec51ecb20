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
    return "Usage: sortsteps-trace SORT [--values V1,V2,... | --count N] [--seed S] [--text]\n"
           "Runs one sort and prints every call of its step protocol as one JSON object per\n"
           "line, ending with a \"Done\" record. Without --values the sort runs on the array\n"
           "the window shows after start-up.\n"
           "  SORT           one of " +
           SortNames() + "\n" + options::ArrayOptionsUsage() +
           "  --text         a numbered transcript for people in place of JSON Lines: one\n"
           "                 block per step, the legend whenever it changes\n"
           "  --help         print this text\n";
}

TraceOptions ParseTraceArguments(const std::vector<std::string>& arguments) {
    std::vector<options::AcceptedOption> accepted = options::ArrayOptionList();
    accepted.push_back({"text", false});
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
    options.action = TraceOptions::Action::Run;
    return options;
}

} // namespace sortsteps
