/*
 * Holds the trace tool's command line: the help text and the parser that turns arguments into
 * TraceOptions. The sort and array options are left to the shared ReadSortCommand; only the output
 * flags and their conflicts are handled here. Errors are not printed but returned in the action
 * and error fields, which the caller has to check before running anything.
 */
#include "trace/trace_options.h"

namespace sortsteps {

// Sort names and array options come from shared helpers, but the output flags are spelled out by
// hand, so a flag added to ParseTraceArguments needs its text here too. There are two usage forms
// because --predict-key excludes the other output flags.
std::string TraceUsage() {
    return "Usage: sortsteps-trace SORT [--values V1,V2,... | --count N] [--seed S] [--shape NAME] "
           "[--text] [--lines] [--counts]\n"
           "  or:  sortsteps-trace SORT [--values V1,V2,... | --count N] [--seed S] [--shape NAME] "
           "--predict-key\n"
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
           "  --predict-key  in place of the steps, the answers of predict mode's questions,\n"
           "                 a teacher's key for a handout: a line per question, with the\n"
           "                 step it asks about numbered from 1 as the window's title numbers\n"
           "                 steps; takes none of --text, --lines and --counts\n"
           "  --help         print this text\n";
}

TraceOptions ParseTraceArguments(const std::vector<std::string>& arguments) {
    TraceOptions options;
    // The local variable options does not hide the namespace of that name here, since lookup
    // before :: ignores variables.
    options::ParsedCommandLine parsed;
    // When this returns false, the output flags keep their false defaults and the result goes back
    // as ReadSortCommand left it.
    if (options::ReadSortCommand(arguments,
                                 {options::ShapeOption(),
                                  {"text", false},
                                  {"lines", false},
                                  {"counts", false},
                                  {"predict-key", false}},
                                 parsed, options)) {
        options.text = parsed.Has("text");
        options.counts = parsed.Has("counts");
        options.lines = parsed.Has("lines");
        options.predictKey = parsed.Has("predict-key");
        // The key is a text of its own, with no steps to carry lines or counts.
        for (const char* other : {"text", "lines", "counts"}) {
            // The first conflict in the list's order is the one reported, whatever the order
            // typed: "--predict-key --counts --text" names --text.
            if (options.predictKey && parsed.Has(other)) {
                options.action = TraceOptions::Action::Fail;
                options.error = std::string("--predict-key and --") + other + " exclude each other";
                break;
            }
        }
    }
    return options;
}

} // namespace sortsteps
