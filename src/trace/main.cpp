// sortsteps-trace: prints the step protocol of one sort run as JSON Lines, or as a transcript,
// or the answers of predict mode's questions on it.

#include "lesson/predict.h"
#include "options/command_line.h"
#include "sorting/counted_run.h"
#include "sorting/listings.h"
#include "trace/json_lines_steps.h"
#include "trace/predict_key.h"
#include "trace/text_transcript.h"
#include "trace/trace_options.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char* argv[]) {
    using namespace sortsteps;
    std::ios::sync_with_stdio(false);

    const TraceOptions options =
        ParseTraceArguments(std::vector<std::string>(argv + 1, argv + argc));
    switch (options.action) {
    case TraceOptions::Action::Help:
        return options::PrintText("sortsteps-trace", TraceUsage());
    case TraceOptions::Action::Fail:
        return options::ReportUsageError("sortsteps-trace", options.error);
    case TraceOptions::Action::Run:
        break;
    }

    // The program's single generator: without --values it has drawn the start-up fills, so the
    // quick sort's pivots continue from where a user's first click would find them.
    RandomSource& random = SharedRandom();
    random = RandomSource(options.array.Seed());
    Values values = options::ArrayFor(options.array, random);
    if (options.predictKey) {
        WritePredictKey(std::cout, options.sort->title, values,
                        ForetoldRun(*options.sort, values, random));
        std::cout.flush();
        return std::cout ? 0 : options::ReportOutputError("sortsteps-trace");
    }
    // The counting run shows the same steps; the counts are printed only when asked for. Each
    // step's counts come from a run counted beforehand on copies, as the lesson panel's do.
    SortCounter counter;
    CountedRun counted;
    if (options.counts && options.lines) {
        counted = CountedRun(*options.sort, values, random);
    }
    if (options.text) {
        TextTranscript steps(std::cout, options.sort->title, values);
        if (options.lines) {
            steps.ShowLines(ListingOf(options.sort->name), options.counts ? &counted : nullptr);
        }
        options.sort->counted(values, steps, random, counter);
        steps.Done(values);
        if (options.counts) {
            steps.Counts(counter.Counts());
        }
    } else {
        JsonLinesSteps steps(std::cout);
        if (options.lines) {
            steps.ShowLines(options.counts ? &counted : nullptr);
        }
        options.sort->counted(values, steps, random, counter);
        steps.Done(values);
        if (options.counts) {
            steps.Counts(counter.Counts());
        }
    }

    std::cout.flush();
    return std::cout ? 0 : options::ReportOutputError("sortsteps-trace");
}
