#pragma once

#include "display/step_history.h"
#include "sorting/values.h"

#include <ostream>
#include <string>
#include <string_view>

namespace sortsteps {

// A teacher's key to predict mode for a handout: a head line naming the sort, the array and
// the number of questions, then one line per question, "Step 3  Which 2 elements will be
// marked with element 10?  Elements 2 and 5." Steps are numbered from 1, as the window's title
// and the transcript number them; the step named is the one the question asks about, asked
// while the step before it is on screen.
void WritePredictKey(std::ostream& out, std::string_view title, const Values& values,
                     const StepHistory& steps);

} // namespace sortsteps
