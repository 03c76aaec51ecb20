#pragma once

#include "display/step_tone.h"
#include "sorting/step_protocol.h"
#include "sorting/values.h"

#include <QAudioFormat>
#include <QThread>

#include <functional>
#include <iosfwd>
#include <memory>

namespace sortsteps {

class ToneFeeder;

// Plays the tone of each step on the default audio output. Playing never waits: the samples are
// handed to a thread of the sound's own, which keeps the output fed, mixing the tones into
// silence, also while the window sleeps between steps. Without an audio output the sound stays
// silent after saying so once, until
// it is switched on again.
class StepSound {
public:
    // Where the one line about a missing audio output goes, and the clock in seconds that
    // thins the tones (empty: a steady clock; tests give their own).
    explicit StepSound(std::ostream& errors, std::function<double()> clock = {});
    ~StepSound();

    // Opens the output when the sound is switched on and none is open, and opens it anew when
    // it failed since (an audio server that restarted).
    void SetOn(bool on);
    bool On() const { return on_; }
    // On, with an output open to play on.
    bool Audible() const { return on_ && feeder_ != nullptr; }

    // The step's tone for a bar of this value, unless the sound is off or thinning leaves it out.
    void Play(int value, int graphHeight, bool thin);
    // The tone of a step of bars 1 to count: that of the bar it sounds (a step that colours no
    // bar is silent).
    void PlayStep(const Values& values, const GraphMarks& marks, int count, int graphHeight,
                  bool thin);

    // Tones decided on while the sound was on, whether or not an output played them.
    int TonesDecided() const { return tones_; }

private:
    void Open();

    std::ostream& errors_;
    bool on_ = false;
    bool toldMissing_ = false; // the missing output is told once
    QThread thread_;
    ToneFeeder* feeder_ = nullptr; // lives on thread_
    QAudioFormat format_;
    ToneThinner thinner_;
    std::function<double()> clock_;
    int tones_ = 0;
};

// Samples from -1 to 1 as the bytes of an output in this format, each sample in every channel.
QByteArray EncodeSamples(const std::vector<float>& samples, const QAudioFormat& format);

} // namespace sortsteps
