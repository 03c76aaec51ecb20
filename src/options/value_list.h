#pragma once

#include "sorting/values.h"

#include <optional>
#include <string>

namespace sortsteps::options {

// Reads "V1,V2,...": kFewestValues to kMostElements whole numbers from 0 to the graph's height,
// as elements 1..n (element 0 is 0). On failure returns nothing and says why in error
// ("\"x\" is not a number"); --values and the lesson panel's typed values read alike.
std::optional<Values> ReadValueList(const std::string& list, std::string& error);

} // namespace sortsteps::options
