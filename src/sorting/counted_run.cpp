#include "sorting/counted_run.h"

#include "sorting/step_protocol.h"

namespace sortsteps {

namespace {

// Keeps the counter's figures at every step, and nothing else.
class CountsAtSteps : public StepProtocol {
public:
    CountsAtSteps(const SortCounter& counter, std::vector<std::array<std::uint32_t, 3>>& out)
        : counter_(counter), out_(out) {}

    void SetLegend(const LegendText&, const LegendText&, const LegendText&,
                   const LegendText&) override {}
    void ShowStepText(const std::string&, const std::string&, const std::string&) override {}

protected:
    // Reads the counter the running sort updates, so each entry holds the totals so far, not the
    // step's own share.
    void ShowStep(const Values&, const GraphMarks&) override {
        const SortCounts& counts = counter_.Counts();
        out_.push_back({static_cast<std::uint32_t>(counts.comparisons),
                        static_cast<std::uint32_t>(counts.exchanges),
                        static_cast<std::uint32_t>(counts.moves)});
    }

private:
    const SortCounter& counter_;
    std::vector<std::array<std::uint32_t, 3>>& out_;
};

} // namespace

CountedRun::CountedRun(const SortEntry& sort, Values values, RandomSource random) {
    if (sort.counted == nullptr) {
        return;
    }
    SortCounter counter;
    CountsAtSteps steps(counter, atStep_);
    sort.counted(values, steps, random, counter);
    total_ = RunCounts{counter.Counts(), atStep_.size()};
    // What a sort does after its last step (Shell Sort places its last element then) has no
    // step of its own to show it: the last step, which stays on screen as the run ends, has it.
    if (!atStep_.empty()) {
        atStep_.back() = {static_cast<std::uint32_t>(total_.sort.comparisons),
                          static_cast<std::uint32_t>(total_.sort.exchanges),
                          static_cast<std::uint32_t>(total_.sort.moves)};
    }
}

RunCounts CountedRun::At(std::size_t k) const {
    // k counts from 0, so At(0) reports step 1; at() throws std::out_of_range past the end.
    const Packed& packed = atStep_.at(k);
    return RunCounts{SortCounts{packed[0], packed[1], packed[2]}, k + 1};
}

} // namespace sortsteps
