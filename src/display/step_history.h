#pragma once

#include "sorting/counted_run.h"
#include "sorting/sort_counter.h"
#include "sorting/step_protocol.h"
#include "sorting/values.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sortsteps {

// Everything one step put on the screen: the values (elements 0..n), the marks that colour
// them, the legend and the step text; and for the lesson panel the listing line the sort named
// for it (0 for none) and the run's counts up to it, where they are known.
struct RecordedStep {
    Values values;
    GraphMarks marks;
    LegendRows legend;
    StepLines lines;
    int line = 0;
    std::optional<RunCounts> counts = std::nullopt;

    bool operator==(const RecordedStep&) const = default;
};

// The steps of one sort run, in the order they were shown, for stepping back through them.
//
// A step stores only what changed since the step before it: the elements whose value changed,
// its marks, and the legend and step text only when they differ from the previous step's. A full
// copy of the values every kCheckpointEvery steps bounds the work of rebuilding any one step.
// The array's length is the same for every step of a run.
class StepHistory {
public:
    static constexpr std::size_t kCheckpointEvery = 1024;

    void Clear();

    // Appends the step that is being shown now, with the listing line that shows it.
    void Record(const Values& values, const GraphMarks& marks, const LegendRows& legend,
                const StepLines& lines, int line = 0);

    // The counts of the run's steps, made before the run (see CountedRun): step k shows those
    // of its own moment, whenever it is shown. Cleared with the history.
    void SetCounts(std::shared_ptr<const CountedRun> counts) { counts_ = std::move(counts); }
    // The counts of the run, or nullptr where none were made.
    const CountedRun* Counts() const { return counts_.get(); }

    // The number of steps recorded; step k runs from 0 to Size() - 1.
    std::size_t Size() const { return steps_.size(); }
    bool Empty() const { return steps_.empty(); }

    // Step k as it was shown.
    RecordedStep At(std::size_t k) const;

    // The bytes the history holds on the heap, as allocated.
    std::size_t Bytes() const;

private:
    struct Change {
        std::uint16_t index;
        Value value;
    };
    // Marks in 16 bits each; which of the optional ones are given is one bit each, and the
    // listing line takes the high byte of the same word.
    struct PackedMarks {
        std::array<std::int16_t, 11> index;
        std::uint16_t given;
    };
    static constexpr int kLineShift = 8;
    struct TextEntry {
        std::uint32_t offset; // into pool_
        std::array<std::uint16_t, 3> length;
    };
    struct Step {
        std::uint32_t changesEnd; // changes_[previous step's end, changesEnd) are this step's
        std::uint32_t text;       // into texts_
        std::uint32_t legend;     // into legends_
        PackedMarks marks;
    };

    static PackedMarks Pack(const GraphMarks& marks);
    static GraphMarks Unpack(const PackedMarks& packed);
    StepLines LinesOf(const TextEntry& entry) const;
    bool SameLines(const TextEntry& entry, const StepLines& lines) const;

    std::vector<Step> steps_;
    std::vector<Change> changes_;
    std::vector<Values> checkpoints_; // values of steps 0, kCheckpointEvery, 2 kCheckpointEvery...
    std::vector<TextEntry> texts_;
    std::string pool_;
    std::vector<LegendRows> legends_;
    Values last_; // the values of the last step recorded
    std::shared_ptr<const CountedRun> counts_;
};

// A step protocol that records every step a sort shows into a history, with the legend and
// lines standing at it (from what the screen shows when it starts); what they stand at after
// the run stays to be read.
class HistoryRecorder : public StepProtocol {
public:
    explicit HistoryRecorder(StepHistory& history, LegendRows legend = {}, StepLines lines = {})
        : history_(history), legend_(std::move(legend)), lines_(std::move(lines)) {}

    void SetLegend(const LegendText& red, const LegendText& yellow, const LegendText& green,
                   const LegendText& blue) override {
        legend_ = {red, yellow, green, blue};
    }
    void ShowStepText(const std::string& line1, const std::string& line2,
                      const std::string& line3) override {
        lines_ = {line1, line2, line3};
    }
    const LegendRows& Legend() const { return legend_; }
    const StepLines& Lines() const { return lines_; }

protected:
    void ShowStep(const Values& values, const GraphMarks& marks) override {
        history_.Record(values, marks, legend_, lines_, StepLine());
    }

private:
    StepHistory& history_;
    LegendRows legend_;
    StepLines lines_;
};

} // namespace sortsteps
