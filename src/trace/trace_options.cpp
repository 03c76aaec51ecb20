#include "trace/trace_options.h"

namespace sortsteps {

std::string TraceUsage() {
    return "Usage: sortsteps-trace SORT [--values V1,V2,... | --count N] [--seed S] [--shape NAME] "
           "[--text] [--lines] [--counts]\n"
           "Runs one sort and prints every call of its step protocol as one JSON object per\n"
           "line, ending with a \"Done\" record. Without --values the sort runs on the array\n"
           "the window shows after start-up.\n"
           "  SORT           one of " +
           SortNames() + "\n" + std::string(options::kSortCaptionUsage) +
           options::ArrayOptionsUsage() + options::ArrayOptionUsage("shape") +
           "  --text         a numbered transcript for people in place of JSON Lines: one\n"
           "                 block per step, the legend whenever it changes\n"
           "  --counts       close with the run's counts: comparisons of two values, exchanges\n"
           "                 of two elements (also of one with itself) and moves (values\n"
           "                 written into the array otherwise, by insertion, Shell and merge\n"
           "                 sort); in JSON Lines a last \"Counts\" record\n"
           "  --lines        each step names the line of the sort's pseudo-code that shows it\n"
           "                 (\"line\" in JSON Lines; the transcript prints the listing first)\n"
           "                 and, with --counts, what the run has counted up to that step\n"
           "  --help         print this text\n";
}

TraceOptions ParseTraceArguments(const std::vector<std::string>& arguments) {
    TraceOptions options;
    options::ParsedCommandLine parsed;
    if (options::ReadSortCommand(
            arguments,
            {options::ShapeOption(), {"text", false}, {"lines", false}, {"counts", false}}, parsed,
            options)) {
        options.text = parsed.Has("text");
        options.counts = parsed.Has("counts");
        options.lines = parsed.Has("lines");
    }
    return options;
}

} // namespace sortsteps
