#include "sorting/random_source.h"

namespace sortsteps {

float RandomSource::ToUnit(std::uint32_t raw) {
    // 2^-24: the top 24 bits of the engine's output fit a float's mantissa exactly, so the
    // result is below 1.
    constexpr float kScale = 1.0f / 16777216.0f;
    return static_cast<float>(raw >> 8) * kScale;
}

float RandomSource::Next() {
    ++draws_;
    return ToUnit(static_cast<std::uint32_t>(engine_()));
}

RandomSource& SharedRandom() {
    static RandomSource source;
    return source;
}

} // namespace sortsteps
