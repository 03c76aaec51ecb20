#pragma once

#include <cstdint>
#include <random>

namespace sortsteps {

// Uniform single-precision values in [0, 1) from a given starting state, so that every start of
// the program with the same seed shows the same arrays and picks the same pivots.
class RandomSource {
public:
    // The engine's own default: the seed the program starts from unless told otherwise.
    static constexpr std::uint32_t kDefaultSeed = 5489;

    explicit RandomSource(std::uint32_t seed = kDefaultSeed) : engine_(seed) {}

    // The next value: 24 random bits scaled into [0, 1).
    float Next();

    // How many values have been drawn so far.
    std::uint64_t Draws() const { return draws_; }

    // The value that Next() makes from one raw output of the engine.
    static float ToUnit(std::uint32_t raw);

private:
    std::mt19937 engine_;
    std::uint64_t draws_ = 0;
};

// The program's single generator, shared by the fill and the quick sort's pivot choice. A
// program that takes a seed assigns a freshly seeded source to it before its first draw.
RandomSource& SharedRandom();

} // namespace sortsteps
