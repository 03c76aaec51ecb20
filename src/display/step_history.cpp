/*
 * Stores a run as differences and rebuilds any step from them. Record appends to shared tables of
 * changes, texts, legends and full copies, then adds a Step that holds only positions in them, so
 * entries must not be removed or reordered while steps refer to them. At works the other way, from
 * the nearest full copy at or before the step, replaying the changes that follow. Between calls,
 * last_ holds the newest values as the base for the next comparison.
 */
#include "display/step_history.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace sortsteps {

namespace {

constexpr std::size_t kOptional = 5; // IStart, IStep, ILeft, IMiddle, IRight

// The extra byte is the terminator, which capacity() leaves out.
std::size_t StringBytes(const std::string& s) {
    // Short strings live inside the object itself.
    return s.capacity() > std::string().capacity() ? s.capacity() + 1 : 0;
}

} // namespace

void StepHistory::Clear() {
    // Swapping with empty containers gives the memory back, not only the elements.
    *this = StepHistory();
}

StepHistory::PackedMarks StepHistory::Pack(const GraphMarks& m) {
    PackedMarks p{};
    const std::array<int, 6> always{m.ISplit1, m.ISplit2, m.IRed, m.IYellow, m.IGreen, m.iHide};
    const std::array<const std::optional<int>*, kOptional> optional{&m.IStart, &m.IStep, &m.ILeft,
                                                                    &m.IMiddle, &m.IRight};
    for (std::size_t i = 0; i < always.size(); ++i) {
        p.index[i] = static_cast<std::int16_t>(always[i]);
    }
    for (std::size_t i = 0; i < kOptional; ++i) {
        if (optional[i]->has_value()) {
            // The bit tells a given 0 from an absent mark, whose slot also holds 0. With only
            // ILeft and IRight given, bits 2 and 4 make given 20, and the values sit in index[8]
            // and index[10].
            p.given |= static_cast<std::uint16_t>(1u << i);
            p.index[6 + i] = static_cast<std::int16_t>(**optional[i]);
        }
    }
    return p;
}

GraphMarks StepHistory::Unpack(const PackedMarks& p) {
    // Filled by position, so the order in Pack must match the order in which GraphMarks declares
    // its first six members.
    GraphMarks m{p.index[0], p.index[1], p.index[2], p.index[3], p.index[4], p.index[5]};
    const std::array<std::optional<int>*, kOptional> optional{&m.IStart, &m.IStep, &m.ILeft,
                                                              &m.IMiddle, &m.IRight};
    for (std::size_t i = 0; i < kOptional; ++i) {
        if (p.given & (1u << i)) {
            *optional[i] = p.index[6 + i];
        }
    }
    return m;
}

StepLines StepHistory::LinesOf(const TextEntry& entry) const {
    StepLines lines;
    std::size_t at = entry.offset;
    // The three lines lie end to end in the pool, so each one starts where the lengths before it
    // add up to.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        lines[i] = pool_.substr(at, entry.length[i]);
        at += entry.length[i];
    }
    return lines;
}

bool StepHistory::SameLines(const TextEntry& entry, const StepLines& lines) const {
    // Compared in place: most steps change their text, and this runs at every step.
    std::size_t at = entry.offset;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (std::string_view(pool_).substr(at, entry.length[i]) != lines[i]) {
            return false;
        }
        at += entry.length[i];
    }
    return true;
}

void StepHistory::Record(const Values& values, const GraphMarks& marks, const LegendRows& legend,
                         const StepLines& lines) {
    const std::size_t k = steps_.size();
    if (k % kCheckpointEvery == 0) {
        checkpoints_.push_back(values);
    }
    // Step 0 records no changes, since its checkpoint already holds every value.
    if (k == 0 || values.size() != last_.size()) {
        last_ = values;
    } else {
        // A step changes a few elements at most: runs of four alike elements are skipped as
        // one 64-bit word, which makes this scan a fraction of the step's cost.
        const std::size_t n = values.size();
        std::size_t i = 0;
        while (i < n) {
            // Leaves i at the first group of four that differs, or at a tail of fewer than four.
            // One word covers four elements only while Value is two bytes wide.
            for (; i + 4 <= n; i += 4) {
                std::uint64_t now = 0;
                std::uint64_t before = 0;
                std::memcpy(&now, &values[i], sizeof now);
                std::memcpy(&before, &last_[i], sizeof before);
                if (now != before) {
                    break;
                }
            }
            // Compares the differing group or the tail one by one, then the outer loop goes back
            // to skipping. Updating last_ here keeps it equal to the step just recorded.
            for (const std::size_t end = std::min(n, i + 4); i < end; ++i) {
                if (values[i] != last_[i]) {
                    changes_.push_back({static_cast<std::uint16_t>(i), values[i]});
                    last_[i] = values[i];
                }
            }
        }
    }

    // Only the latest entry is compared, so texts A, B, A make three entries.
    if (texts_.empty() || !SameLines(texts_.back(), lines)) {
        TextEntry entry{static_cast<std::uint32_t>(pool_.size()), {}};
        for (std::size_t i = 0; i < lines.size(); ++i) {
            entry.length[i] = static_cast<std::uint16_t>(lines[i].size());
            pool_ += lines[i];
        }
        texts_.push_back(entry);
    }
    if (legends_.empty() || legends_.back() != legend) {
        legends_.push_back(legend);
    }
    // Added last, because changesEnd and both positions describe the tables after this step's own
    // entries went in. An unchanged text or legend makes the step share the previous entry.
    steps_.push_back({static_cast<std::uint32_t>(changes_.size()),
                      static_cast<std::uint32_t>(texts_.size() - 1),
                      static_cast<std::uint32_t>(legends_.size() - 1), Pack(marks)});
}

// The step must be below Size(), as nothing here checks it.
RecordedStep StepHistory::At(std::size_t k) const {
    const std::size_t base = k / kCheckpointEvery;
    RecordedStep shown;
    shown.values = checkpoints_[base];
    const std::size_t first = base * kCheckpointEvery;
    // The checkpoint already holds the changes of step first itself.
    std::size_t change = steps_[first].changesEnd;
    // For k = 2050 the base is 2 and first is 2048, so only steps 2049 and 2050 are replayed.
    // Changes are applied in recorded order, so the latest value of an element wins.
    for (std::size_t s = first + 1; s <= k; ++s) {
        for (; change < steps_[s].changesEnd; ++change) {
            shown.values[changes_[change].index] = changes_[change].value;
        }
    }
    const Step& step = steps_[k];
    shown.marks = Unpack(step.marks);
    shown.legend = legends_[step.legend];
    shown.lines = LinesOf(texts_[step.text]);
    return shown;
}

// Counts capacities rather than sizes. The vectors' blocks include the Values and LegendRows
// objects themselves, and the loops add what those objects hold on the heap.
std::size_t StepHistory::Bytes() const {
    std::size_t bytes = steps_.capacity() * sizeof(Step) + changes_.capacity() * sizeof(Change) +
                        texts_.capacity() * sizeof(TextEntry) + StringBytes(pool_) +
                        checkpoints_.capacity() * sizeof(Values) +
                        legends_.capacity() * sizeof(LegendRows) + last_.capacity() * sizeof(Value);
    for (const Values& v : checkpoints_) {
        bytes += v.capacity() * sizeof(Value);
    }
    for (const LegendRows& rows : legends_) {
        for (const LegendText& text : rows) {
            bytes += text ? StringBytes(*text) : 0;
        }
    }
    return bytes;
}

} // namespace sortsteps
