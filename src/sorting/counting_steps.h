#pragma once

#include "sorting/step_protocol.h"
#include "sorting/values.h"

#include <cstdint>
#include <string>

namespace sortsteps {

// A step protocol that only counts the steps: nothing is kept, so whole runs at 400 elements
// cost no more than the sort itself.
class CountingSteps : public StepProtocol {
public:
    void SetLegend(const LegendText&, const LegendText&, const LegendText&,
                   const LegendText&) override {}
    void ShowStepText(const std::string&, const std::string&, const std::string&) override {}

    std::uint64_t Steps() const { return steps_; }

protected:
    void ShowStep(const Values&, const GraphMarks&) override { ++steps_; }

private:
    std::uint64_t steps_ = 0;
};

} // namespace sortsteps
