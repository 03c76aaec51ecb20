#pragma once

#include "display/step_history.h"
#include "sorting/sort_table.h"

#include <QString>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>

namespace sortsteps {

// The title label of a running sort: its title, and what the window is doing besides.
// shownStep is the step on screen (0-based) of steps shown so far; an earlier step than the
// last one reads " (step k of m)". Auto-play reads " (auto-play, N steps/s)", "1 step/s" at the
// slowest.
QString RunTitle(const QString& title, std::size_t shownStep, std::size_t steps, bool autoPlay,
                 int stepsPerSecond);

// The steps of the running sort as they were shown, and which of them is on screen. While the
// sort waits, Back and Next move a target through them and the browser draws it, exactly as
// the step was drawn; a key handled while a step is being drawn only moves the target, and the
// drawing under way goes on to it.
class StepBrowser {
public:
    // Draws step k: tell when its texts differ from the step drawn last, relayOut when the
    // layout changed under it (a zoom, a resize).
    using DrawStep =
        std::function<void(const RecordedStep& step, std::size_t k, bool tell, bool relayOut)>;

    struct Figures {
        std::size_t steps = 0;
        std::size_t bytes = 0;
    };

    explicit StepBrowser(DrawStep draw) : draw_(std::move(draw)) {}

    // A run starts with an empty history. At its end the history is kept only for saving,
    // until the next run starts or DropEnded is called (a fill); its figures stay.
    // values and random as the run starts from them, kept for its counts.
    void Start(const SortEntry& sort, const Values& values, const RandomSource& random);
    void End();
    void DropEnded() { ended_.reset(); }
    // The steps of the run that ended last, and its title; nullptr once dropped.
    std::shared_ptr<const StepHistory> EndedRun() const { return ended_; }
    const SortEntry* EndedSort() const { return endedSort_; }
    bool Running() const { return !title_.isEmpty(); }
    const QString& Title() const { return title_; }
    // The running sort's entry; nullptr while none runs.
    const SortEntry* Sort() const { return sort_; }
    Figures LastRun() const { return lastRun_; }
    // The running sort's first step, worked out on copies of its start before the sort shows
    // it (so that a screen reader can be told it first); empty where the run has no steps or
    // its start is no longer kept.
    std::optional<RecordedStep> FirstStep() const;

    // The live step, drawn by the sort itself: it is the one on screen.
    void Record(const Values& values, const GraphMarks& marks, const LegendRows& legend,
                const StepLines& lines, int line);

    const StepHistory& History() const { return history_; }
    // Makes the running sort's counts for every step (and the whole run) from the start it
    // kept, unless made already. They cost a run of the counting twin (about 20 ms for Simple
    // Sort of 400), so only a run whose counts are shown pays for them.
    void MakeCounts();
    // The step to show, 0-based.
    std::size_t Target() const { return target_; }
    bool OnEarlierStep() const { return target_ + 1 < history_.Size(); }

    // Moves the target; ShowTarget draws it, unless a drawing under way goes on to it.
    void SetTarget(std::size_t step) { target_ = step; }
    // The step on screen waits for a new layout; ShowTarget draws it again.
    void MarkStale() { stale_ = true; }
    bool Stale() const { return stale_; }
    bool Drawing() const { return drawing_; }
    // Draws the target until it is the step on screen, laid out anew when it went stale.
    void ShowTarget();

private:
    DrawStep draw_;
    StepHistory history_;
    Figures lastRun_;
    std::shared_ptr<const StepHistory> ended_;
    const SortEntry* endedSort_ = nullptr;
    const SortEntry* sort_ = nullptr;
    // The run's start, until its counts are made.
    Values startValues_;
    std::optional<RandomSource> startRandom_;
    QString title_;
    std::size_t target_ = 0;
    std::size_t shown_ = 0;
    bool drawing_ = false;
    bool stale_ = false;
};

} // namespace sortsteps
