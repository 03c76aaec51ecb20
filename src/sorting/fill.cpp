/*
 * Fills elements 1 upward with random bar heights and leaves element 0 alone; each element costs
 * one draw, so a fill moves the generator on by the element count.
 */
#include "sorting/fill.h"

#include "sorting/rounding.h"

namespace sortsteps {

Value ScaledValue(int graphHeight, float r) {
    return static_cast<Value>(RoundHalfEven(static_cast<double>(graphHeight) * r));
}

void FillValues(Values& array, int graphHeight, RandomSource& random,
                const std::function<void(int index)>& afterEach) {
    const int count = UpperBound(array);
    for (int i = 1; i <= count; ++i) {
        array[static_cast<std::size_t>(i)] = ScaledValue(graphHeight, random.Next());
        if (afterEach) {
            afterEach(i);
        }
    }
}

Values StartupArray(int count, RandomSource& random) {
    Values values(static_cast<std::size_t>(count) + 1, 0);
    // Start-up applies its count twice, and each time fills the array anew.
    FillValues(values, kGraphHeight, random);
    // The first fill's values are lost but its draws are not: with count 10 the array keeps draws
    // 11 to 20.
    FillValues(values, kGraphHeight, random);
    return values;
}

} // namespace sortsteps
