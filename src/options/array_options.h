#pragma once

#include "sorting/random_source.h"
#include "sorting/shapes.h"
#include "sorting/values.h"

#include <cstdint>
#include <optional>

namespace sortsteps::options {

// The options that choose the array a program starts from; the same in every program. What a
// program is started with, without the parser that reads it (command_line.h).
struct ArrayOptions {
    std::optional<Values> values;      // --values: elements 1..n; the generator starts fresh
    std::optional<int> count;          // --count: start-up's two fills with this many elements
    std::optional<std::uint32_t> seed; // --seed: the generator's first state
    std::optional<Shape> shape;        // --shape: how start-up's fills shape the array

    // The seed the program's generator starts from.
    std::uint32_t Seed() const { return seed.value_or(RandomSource::kDefaultSeed); }
};

} // namespace sortsteps::options
