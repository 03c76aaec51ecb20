/*
 * Converts an element count to a scroll bar position.
 */
#include "sorting/array_limits.h"

#include "sorting/rounding.h"

#include <algorithm>

namespace sortsteps {

int PositionOfCount(int count) {
    // 25 gives 2.5, rounded to 2; 2 rounds to 0 and is raised to 1.
    return static_cast<int>(std::clamp<long long>(RoundHalfEven(count / double(kCountStep)),
                                                  kFirstCountPosition, kLastCountPosition));
}

} // namespace sortsteps
