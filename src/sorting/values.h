#pragma once

#include <cstdint>
#include <vector>

namespace sortsteps {

// One element of the value array: a bar height in twips.
using Value = std::int16_t;

// The value array. Index 0 is an extra element that stays 0; elements 1..UpperBound hold the
// bars. An array without elements (before the first count is applied) has upper bound 0.
using Values = std::vector<Value>;

inline int UpperBound(const Values& values) {
    return values.empty() ? 0 : static_cast<int>(values.size()) - 1;
}

} // namespace sortsteps
