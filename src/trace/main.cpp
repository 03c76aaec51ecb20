// sortsteps-trace: prints the step protocol of one sort run as JSON Lines, or as a transcript.

#include "json_lines_steps.h"
#include "text_transcript.h"
#include "trace_options.h"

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
        std::cout << TraceUsage();
        return 0;
    case TraceOptions::Action::Fail:
        std::cerr << "sortsteps-trace: " << options.error << '\n';
        return 2;
    case TraceOptions::Action::Run:
        break;
    }

    // Without --values the shared generator has drawn the start-up fills, so the quick sort's
    // pivots continue from where a user's first click would find them.
    Values values = options.values ? *options.values : StartupArray();
    if (options.text) {
        TextTranscript steps(std::cout, options.sort->title, values);
        options.sort->procedure(values, steps);
        steps.Done(values);
    } else {
        JsonLinesSteps steps(std::cout);
        options.sort->procedure(values, steps);
        steps.Done(values);
    }

    std::cout.flush();
    if (!std::cout) {
        std::cerr << "sortsteps-trace: cannot write to standard output\n";
        return 1;
    }
    return 0;
}
