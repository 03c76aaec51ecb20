#pragma once

#include "random_source.h"
#include "values.h"

namespace sortsteps {

// The graph area's height in twips as the window lays it out: the largest value a bar can take.
constexpr int kGraphHeight = 6375;

// A random bar height from 0 to graphHeight: graphHeight × r, rounded half to even.
Value ScaledValue(int graphHeight, float r);

} // namespace sortsteps
