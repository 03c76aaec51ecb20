/*
 * Exchanges two values, saving first before it is overwritten.
 */
#include "sorting/swap_values.h"

namespace sortsteps {

void SwapValues(Value& first, Value& second) {
    const Value temporary = first;
    first = second;
    second = temporary;
}

} // namespace sortsteps
