#pragma once

#include "sorting/step_protocol.h"
#include "sorting/values.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace sortsteps {

// Everything one step put on the screen: the values (elements 0..n), the marks that colour
// them, the legend and the step text.
struct RecordedStep {
    Values values;
    GraphMarks marks;
    LegendRows legend;
    StepLines lines;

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

    // Appends the step that is being shown now.
    void Record(const Values& values, const GraphMarks& marks, const LegendRows& legend,
                const StepLines& lines);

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
    // Marks in 16 bits each; which of the optional ones are given is one bit each.
    struct PackedMarks {
        std::array<std::int16_t, 11> index;
        std::uint16_t given;
    };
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
};

} // namespace sortsteps
