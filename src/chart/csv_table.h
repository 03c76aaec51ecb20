#pragma once

#include "chart/step_counts.h"

#include <ostream>
#include <vector>

namespace sortsteps {

// The header "count,sort,steps" (the measure's name in place of steps) and one line per row, the
// sort by its trace name.
void WriteCsv(std::ostream& out, const std::vector<StepRow>& rows,
              Measure measure = Measure::Steps);

} // namespace sortsteps
