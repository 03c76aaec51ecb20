#pragma once

namespace sortsteps {

// Rounds to the nearest integer, halves to the even neighbour (0.5 -> 0, 1.5 -> 2, 90.5 -> 90).
// Every real-to-integer conversion of the program goes through here, so that it does not depend
// on the floating-point environment's rounding mode.
long long RoundHalfEven(double x);

} // namespace sortsteps
