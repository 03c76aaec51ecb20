#pragma once

#include "sorting/values.h"

namespace sortsteps {

// Exchanges two elements of the value array through a temporary. Both may name the same
// element, which then keeps its value.
void SwapValues(Value& first, Value& second);

} // namespace sortsteps
