#pragma once

#include "sorting/step_protocol.h"

#include <optional>
#include <vector>

namespace sortsteps {

// The tone of a step: its pitch rises with the value of the bar it sounds, from kLowestHz for 0
// to kHighestHz for the graph's height. It is short and fades in and out, so that steps in quick
// succession do not click.
struct StepTone {
    static constexpr double kLowestHz = 120.0;
    static constexpr double kHighestHz = 1200.0;
    static constexpr int kMilliseconds = 60;
    static constexpr int kFadeMilliseconds = 10; // attack and release each
    static constexpr double kAmplitude = 0.3;    // of full scale, leaving room for the mixer
    // Run to the end, steps come far faster than anyone can hear them apart.
    static constexpr double kMostPerSecond = 30.0;
};

// The pitch for a bar of this value on a graph of this height, linear in the value; values
// outside 0 to the height give the pitch at the nearer end.
double ToneFrequency(int value, int graphHeight);

// The tone's samples, one channel, from -1 to 1: a sine of the frequency, faded in and out over a
// raised cosine.
std::vector<float> ToneSamples(double frequencyHz, int sampleRate);

// The bar a step sounds, among bars 1 to count: the one under the red marker, else the first
// bar coloured red, else the first coloured bar at all; none when the step colours no bar.
std::optional<int> SoundingBar(const GraphMarks& marks, int count);

// Decides which tones are played: all of them, except that when thinning (run-to-end mode) a
// tone within 1/kMostPerSecond of a second of the last one played is left out.
class ToneThinner {
public:
    bool Admit(double nowSeconds, bool thin);

private:
    std::optional<double> lastPlayed_;
};

} // namespace sortsteps
