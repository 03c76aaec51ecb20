/*
 * Works from the floor and the fraction above it, which is never negative, so negative numbers
 * follow the same path.
 */
#include "sorting/rounding.h"

#include <cmath>

namespace sortsteps {

long long RoundHalfEven(double x) {
    const double lower = std::floor(x);
    const double fraction = x - lower;
    double result = lower;
    if (fraction > 0.5) {
        result = lower + 1.0;
    } else if (fraction == 0.5) {
        // For -0.5 the floor is -1, which is odd, so the result is 0.
        result = std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
    }
    return static_cast<long long>(result);
}

} // namespace sortsteps
