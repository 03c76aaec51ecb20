#include "fill.h"

#include "rounding.h"

namespace sortsteps {

Value ScaledValue(int graphHeight, float r) {
    return static_cast<Value>(RoundHalfEven(static_cast<double>(graphHeight) * r));
}

} // namespace sortsteps
