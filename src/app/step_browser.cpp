/*
 * Keeps the steps of a run and decides which one is on screen. target_ is the step wanted and
 * shown_ the one last drawn; ShowTarget draws until they agree. Start must come before the run's
 * first Record, and End moves the finished history into ended_ for later reading.
 */
#include "app/step_browser.h"

#include "layout/run_title.h"

#include <QScopedValueRollback>

namespace sortsteps {

QString RunTitle(const QString& title, std::size_t shownStep, std::size_t steps, bool autoPlay,
                 int stepsPerSecond) {
    return QString::fromStdString(
        RunTitleText(title.toStdString(), shownStep, steps, autoPlay, stepsPerSecond));
}

// The sort is kept by address and must outlive the run; values and generator are copies from which
// the run can be repeated.
void StepBrowser::Start(const SortEntry& sort, const Values& values, const RandomSource& random) {
    ended_.reset();
    history_.Clear();
    startValues_ = values;
    startRandom_ = random;
    target_ = shown_ = 0;
    stale_ = false;
    sort_ = &sort;
    title_ = QString::fromUtf8(sort.title.data(), static_cast<int>(sort.title.size()));
}

void StepBrowser::End() {
    // Size and bytes are read before the history is moved away. Clear then gives the moved-from
    // object a known empty state.
    lastRun_ = {history_.Size(), history_.Bytes()};
    endedSort_ = sort_;
    ended_ = std::make_shared<const StepHistory>(std::move(history_));
    history_.Clear();
    target_ = shown_ = 0;
    stale_ = false;
    sort_ = nullptr;
    startRandom_.reset();
    title_.clear();
}

namespace {

// Keeps the legend and the lines until the first step, and stops the sort there.
class FirstStepOnly : public StepProtocol {
public:
    struct Stop {};
    RecordedStep step;

    void SetLegend(const LegendText& red, const LegendText& yellow, const LegendText& green,
                   const LegendText& blue) override {
        step.legend = {red, yellow, green, blue};
    }
    void ShowStepText(const std::string& line1, const std::string& line2,
                      const std::string& line3) override {
        step.lines = {line1, line2, line3};
    }

protected:
    void ShowStep(const Values& values, const GraphMarks& marks) override {
        step.values = values;
        step.marks = marks;
        step.line = StepLine();
        // The sort has no way to be told to stop, so the exception unwinds it once the step has
        // been copied.
        throw Stop{};
    }
};

} // namespace

// Works on copies, so the live run's values and random sequence stay untouched. Gives nothing once
// a step is recorded, or if the sort ends without showing one.
std::optional<RecordedStep> StepBrowser::FirstStep() const {
    if (sort_ == nullptr || !startRandom_ || !history_.Empty()) {
        return std::nullopt;
    }
    Values values = startValues_;
    RandomSource random = *startRandom_;
    FirstStepOnly first;
    try {
        sort_->procedure(values, first, random);
    } catch (const FirstStepOnly::Stop&) {
        return first.step;
    }
    return std::nullopt;
}

void StepBrowser::MakeCounts() {
    if (sort_ == nullptr || !startRandom_) {
        return;
    }
    history_.SetCounts(std::make_shared<const CountedRun>(*sort_, startValues_, *startRandom_));
    // Dropping the generator makes a second call for the same run return at once.
    startRandom_.reset();
}

void StepBrowser::Record(const Values& values, const GraphMarks& marks, const LegendRows& legend,
                         const StepLines& lines, int line) {
    history_.Record(values, marks, legend, lines, line);
    // Indexes start at 0: after the fifth step both are 4. As they agree, ShowTarget has nothing
    // to draw unless stale_ is set.
    target_ = shown_ = history_.Size() - 1;
}

void StepBrowser::ShowTarget() {
    const QScopedValueRollback drawing(drawing_, true);
    // Drawing may change target_ or stale_, hence a loop: if the target goes from 2 to 1 while 2
    // is drawn, another pass draws 1. Both flags are settled before draw_, so a change made during
    // it is not lost. The size check ends the loop if the history was emptied.
    while ((stale_ || shown_ != target_) && target_ < history_.Size()) {
        const bool moved = shown_ != target_;
        const bool relayOut = stale_;
        stale_ = false;
        shown_ = target_;
        draw_(history_.At(shown_), shown_, moved, relayOut);
    }
}

} // namespace sortsteps
