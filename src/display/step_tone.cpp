/*
 * Chooses the bar a step sounds, maps its value to a pitch and renders that pitch as samples.
 * These are pure functions; only ToneThinner keeps state, the time of the last tone it admitted.
 */
#include "display/step_tone.h"

#include "display/step_colouring.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sortsteps {

double ToneFrequency(int value, int graphHeight) {
    if (graphHeight <= 0) {
        return StepTone::kLowestHz;
    }
    // A value of 50 on a height of 200 gives a share of 0.25 and so 390 Hz.
    const double share = std::clamp(static_cast<double>(value) / graphHeight, 0.0, 1.0);
    return StepTone::kLowestHz + share * (StepTone::kHighestHz - StepTone::kLowestHz);
}

std::vector<float> ToneSamples(double frequencyHz, int sampleRate) {
    const int count = sampleRate * StepTone::kMilliseconds / 1000;
    const int fade = sampleRate * StepTone::kFadeMilliseconds / 1000;
    std::vector<float> samples(static_cast<std::size_t>(count));
    const double step = 2.0 * std::numbers::pi * frequencyHz / sampleRate;
    for (int i = 0; i < count; ++i) {
        // Rises from 0 over the first fade and falls back to 0 at the last sample.
        const int fromEdge = std::min(i, count - 1 - i);
        // At 48000 samples a second the fade is 480 samples, and sample 240 has half the gain. If
        // a low rate makes fade 0, the first branch avoids dividing by it.
        const double envelope =
            fromEdge >= fade ? 1.0 : 0.5 - 0.5 * std::cos(std::numbers::pi * fromEdge / fade);
        samples[static_cast<std::size_t>(i)] =
            static_cast<float>(StepTone::kAmplitude * envelope * std::sin(step * i));
    }
    return samples;
}

std::optional<int> SoundingBar(const GraphMarks& marks, int count) {
    if (marks.IRed >= 1 && marks.IRed <= count) {
        return marks.IRed;
    }
    std::optional<int> firstColoured;
    // A red bar wins even after a yellow or green one, so firstColoured has to wait for the whole
    // scan.
    for (int i = 1; i <= count; ++i) {
        const BarColour colour = ColourOf(i, marks);
        if (colour == BarColour::Red) {
            return i;
        }
        if (!firstColoured && (colour == BarColour::Yellow || colour == BarColour::Green)) {
            firstColoured = i;
        }
    }
    return firstColoured;
}

bool ToneThinner::Admit(double nowSeconds, bool thin) {
    // A refused tone leaves lastPlayed_ alone; otherwise a dense run of steps would stay silent
    // throughout. With thinned tones at 0, 0.02 and 0.04 seconds, the second is refused and the
    // third admitted.
    if (thin && lastPlayed_ && nowSeconds - *lastPlayed_ < 1.0 / StepTone::kMostPerSecond) {
        return false;
    }
    lastPlayed_ = nowSeconds;
    return true;
}

} // namespace sortsteps
