#pragma once

#include <cstdint>
#include <random>

namespace sortsteps {

// Uniform single-precision values in [0, 1) from a fixed starting state, so that every start of
// the program shows the same arrays and picks the same pivots.
class RandomSource {
public:
    // 5489 is the engine's default seed, the state every start of the program begins from.
    explicit RandomSource(std::uint32_t seed = 5489) : engine_(seed) {}

    // The next value: 24 random bits scaled into [0, 1).
    float Next();

    // How many values have been drawn so far.
    std::uint64_t Draws() const { return draws_; }

    // The value that Next() makes from one raw output of the engine.
    static float ToUnit(std::uint32_t raw);

private:
    std::mt19937 engine_; // never reseeded
    std::uint64_t draws_ = 0;
};

// The program's single generator, shared by the fill and the quick sort's pivot choice.
RandomSource& SharedRandom();

} // namespace sortsteps
