// sortsteps-bench: how fast a sort runs to its end in the real window after Finish, against the
// cost of the event processing that each step must do anyway.

#include "bench/bench_options.h"
#include "bench/render_timing.h"

#include "app/display_opening.h"
#include "app/frm_sortmain.h"
#include "display/step_colouring.h"
#include "export/stop_signal.h"
#include "options/command_line.h"
#include "sorting/array_limits.h"
#include "sorting/sort_table.h"

#include <QApplication>
#include <QPushButton>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <sys/resource.h>

namespace {

using namespace sortsteps;
using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The real window, counting the steps it is shown and the event-processing passes they make.
// It clicks Finish in place of the first wait's sleep, and closes itself after the step limit.
class BenchWindow : public frm_SortMain {
public:
    explicit BenchWindow(std::optional<long> maxSteps)
        : frm_SortMain({SortTable(), &SharedRandom(), [this](int) { Sleep(); }}),
          maxSteps_(maxSteps) {}

    long Steps() const { return steps_; }
    long Passes() const { return passes_; }
    bool FinishClicked() const { return finishClicked_; }
    Clock::time_point FinishTime() const { return finishTime_; }
    // Anything that should not happen in run-to-end mode: a wait after Finish, a step after
    // the window closed.
    const std::string& Fault() const { return fault_; }

protected:
    void ShowStep(const Values& DisplayArray, const GraphMarks& marks) override {
        if (closed_) {
            // Closing unwinds the sort at the first event-processing point; no step follows.
            fault_ = "a step was shown after the window closed";
        } else if (maxSteps_ && steps_ >= *maxSteps_) {
            closed_ = true;
            close();
        } else {
            ++steps_;
            // A shown step processes events after each bar's colour and height (once per bar
            // in section mode); every step then passes once through the wait.
            const long bars = state_.NumElements;
            passes_ +=
                1 + (state_.ShowSteps ? (ModeOf(marks) == ColouringMode::Section ? bars : 2 * bars)
                                      : 0);
        }
        frm_SortMain::ShowStep(DisplayArray, marks);
    }

private:
    void Sleep() {
        if (finishClicked_) {
            fault_ = "a step waited after Finish";
            return;
        }
        finishClicked_ = true;
        finishTime_ = Clock::now();
        Ui().cmd_Finish->click();
    }

    std::optional<long> maxSteps_;
    long steps_ = 0;
    long passes_ = 0;
    bool closed_ = false;
    bool finishClicked_ = false;
    Clock::time_point finishTime_;
    std::string fault_;
};

// Seconds of one processEvents() pass that finds nothing to do, with this window on screen: the
// fastest of many blocks of passes, after letting whatever the set-up left pending settle. The
// fastest block is the one least disturbed by the rest of the machine, so the floor is never
// flattered by noise.
double MeasurePassSeconds(BenchWindow& window) {
    const Clock::time_point settle = Clock::now();
    while (SecondsSince(settle) < 0.05) {
        window.Frames().Flush();
        QCoreApplication::processEvents();
    }
    constexpr int kBlocks = 50;
    constexpr int kPassesPerBlock = 800;
    std::vector<double> blocks;
    for (int b = 0; b < kBlocks; ++b) {
        const Clock::time_point start = Clock::now();
        for (int p = 0; p < kPassesPerBlock; ++p) {
            QCoreApplication::processEvents();
        }
        blocks.push_back(SecondsSince(start) / kPassesPerBlock);
    }
    return *std::min_element(blocks.begin(), blocks.end());
}

// The most memory the process has held at once so far.
long MaxResidentKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

bool IsSorted(const Values& values) {
    return std::is_sorted(values.begin() + 1, values.end());
}

// Runs one sort in a fresh window; prints its JSON line, or says on stderr what went wrong.
bool RunOnce(const bench::BenchRun& run) {
    const auto& table = SortTable();
    const auto entry = std::find_if(table.begin(), table.end(),
                                    [&](const SortEntry& e) { return e.name == run.sort; });
    const auto fail = [&](const std::string& what) {
        std::fprintf(stderr, "sortsteps-bench: %s (n=%d): %s\n", run.sort.c_str(), run.count,
                     what.c_str());
        return false;
    };

    BenchWindow window(run.maxSteps);
    window.Load();
    window.Ui().scr_NumElement->setValue(PositionOfCount(run.count));
    if (window.State().ShowSteps != run.showSteps) {
        window.Ui().cmd_Show->click();
    }
    if (window.State().NumElements != run.count || window.State().ShowSteps != run.showSteps ||
        window.IsClosing()) {
        return fail("the window did not take the count and step display");
    }

    const double passSeconds = MeasurePassSeconds(window);
    window.StartSort(static_cast<std::size_t>(entry - table.begin()));
    const Clock::time_point end = Clock::now();

    if (!window.Fault().empty()) {
        return fail(window.Fault());
    }
    if (window.Steps() == 0 || !window.FinishClicked()) {
        return fail("the sort showed no step");
    }
    const bool closed = run.maxSteps && window.Steps() >= *run.maxSteps && window.IsClosing();
    if (closed) {
        if (window.isVisible()) {
            return fail("the window is still on screen after closing");
        }
    } else if (window.IsClosing() || !IsSorted(window.State().ValueArray) ||
               window.Ui().cmd_Finish->isEnabled() || !window.Ui().cmd_Fill->isEnabled()) {
        return fail("the sort did not end sorted and idle");
    }

    // Timed from the Finish click to the end of the sort's click handler. The first step is
    // drawn before Finish; the end instead includes the final redraw, about half a step.
    const double seconds = std::chrono::duration<double>(end - window.FinishTime()).count();
    const double steps = static_cast<double>(window.Steps());
    const double floorStepSeconds = passSeconds * static_cast<double>(window.Passes()) / steps;
    // The run's step history: dropped at the end of a run, still standing when it was closed.
    const StepBrowser::Figures history =
        window.Browser().History().Empty()
            ? window.Browser().LastRun()
            : StepBrowser::Figures{window.Browser().History().Size(),
                                   window.Browser().History().Bytes()};
    const double historyBytesPerStep = history.steps == 0 ? 0.0
                                                          : static_cast<double>(history.bytes) /
                                                                static_cast<double>(history.steps);
    std::printf("{\"sort\":\"%s\",\"n\":%d,\"show_steps\":%s,\"steps\":%ld,\"seconds\":%.6f,"
                "\"steps_per_s\":%.1f,\"floor_steps_per_s\":%.1f,\"ratio_to_floor\":%.3f,"
                "\"history_bytes\":%zu,\"history_bytes_per_step\":%.1f,\"max_rss_kb\":%ld}\n",
                run.sort.c_str(), run.count, run.showSteps ? "true" : "false", window.Steps(),
                seconds, steps / seconds, 1.0 / floorStepSeconds,
                seconds / steps / floorStepSeconds, history.bytes, historyBytesPerStep,
                MaxResidentKilobytes());
    std::fflush(stdout);
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    const bench::BenchPlan plan =
        bench::ParseBenchOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!plan.error.empty()) {
        return options::ReportUsageError("sortsteps-bench", plan.error + " (see --help)");
    }
    if (plan.help) {
        return options::PrintText("sortsteps-bench", bench::BenchUsage());
    }

    if (plan.render) {
        // The tool draws in a process of its own; this one needs no display. A signal that
        // would end this program ends the tool first, and then this program by that signal,
        // with their temporary files removed.
        CatchStopSignals();
        bool timed = true;
        {
            QCoreApplication app(argc, argv);
            for (const bench::BenchRun& run : plan.runs) {
                if (!bench::TimeRender(run)) {
                    timed = false;
                    break;
                }
            }
        }
        if (const int signal = StopSignal(); signal != 0) {
            std::fprintf(stderr, "sortsteps-bench: stopped by %s, nothing written is left\n",
                         SignalName(signal).c_str());
            EndBySignal(signal);
        }
        return timed ? 0 : 1;
    }
    DisplayOpening opening(
        "sortsteps-bench: no display could be opened; it times the real window, so run it in a "
        "desktop session, on a virtual X display (xvfb-run), or with QT_QPA_PLATFORM=offscreen\n");
    QApplication app(argc, argv);
    opening.Done();
    for (const bench::BenchRun& run : plan.runs) {
        if (!RunOnce(run)) {
            return 1;
        }
    }
    return 0;
}
