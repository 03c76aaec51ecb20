#include "step_sound.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QMediaDevices>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <ostream>

namespace sortsteps {

namespace {

constexpr int kSampleRate = 48000;

// Qt's audio back ends report a missing server or device in warnings of their own; the sound
// says so in its one line instead.
class QuietMessages {
public:
    QuietMessages() : previous_(qInstallMessageHandler(Swallow)) {}
    ~QuietMessages() { qInstallMessageHandler(previous_); }
    QuietMessages(const QuietMessages&) = delete;
    QuietMessages& operator=(const QuietMessages&) = delete;

private:
    static void Swallow(QtMsgType, const QMessageLogContext&, const QString&) {}
    QtMessageHandler previous_;
};

template <typename T> void Put(QByteArray& bytes, qsizetype at, T value) {
    std::memcpy(bytes.data() + at, &value, sizeof value);
}

} // namespace

QByteArray EncodeSamples(const std::vector<float>& samples, const QAudioFormat& format) {
    const int channels = std::max(1, format.channelCount());
    const int width = format.bytesPerSample();
    QByteArray bytes(static_cast<qsizetype>(samples.size()) * channels * width, '\0');
    qsizetype at = 0;
    for (const float sample : samples) {
        const double s = std::clamp(static_cast<double>(sample), -1.0, 1.0);
        for (int c = 0; c < channels; ++c, at += width) {
            switch (format.sampleFormat()) {
            case QAudioFormat::UInt8:
                Put(bytes, at, static_cast<std::uint8_t>(128 + static_cast<int>(s * 127)));
                break;
            case QAudioFormat::Int16:
                Put(bytes, at, static_cast<std::int16_t>(s * 32767));
                break;
            case QAudioFormat::Int32:
                Put(bytes, at, static_cast<std::int32_t>(s * 2147483647.0));
                break;
            case QAudioFormat::Float:
                Put(bytes, at, static_cast<float>(s));
                break;
            case QAudioFormat::Unknown:
            case QAudioFormat::NSampleFormats:
                break;
            }
        }
    }
    return bytes;
}

StepSound::StepSound(std::ostream& errors)
    : errors_(errors), clock_([] {
          return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
              .count();
      }) {}

StepSound::~StepSound() {
    if (sink_) {
        QuietMessages quiet;
        sink_->stop();
        sink_.reset();
    }
}

void StepSound::SetOn(bool on) {
    on_ = on;
    if (on_ && !opened_) {
        opened_ = true;
        Open();
    }
}

void StepSound::Open() {
    QuietMessages quiet;
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (!device.isNull()) {
        format_.setSampleRate(kSampleRate);
        format_.setChannelCount(1);
        format_.setSampleFormat(QAudioFormat::Int16);
        if (!device.isFormatSupported(format_)) {
            format_ = device.preferredFormat();
        }
        sink_ = std::make_unique<QAudioSink>(device, format_);
        // Room for a few tones: a tone is played out while the window sleeps between steps.
        sink_->setBufferSize(format_.bytesForDuration(250'000));
        output_ = sink_->start();
        if (sink_->error() != QAudio::NoError) {
            output_ = nullptr;
        }
    }
    if (!output_) {
        sink_.reset();
        errors_ << "sortsteps: no audio output found; going on without sound\n" << std::flush;
    }
}

void StepSound::Play(int value, int graphHeight, bool thin) {
    if (!on_ || !thinner_.Admit(clock_(), thin)) {
        return;
    }
    ++tones_;
    if (!output_) {
        return;
    }
    const QByteArray bytes = EncodeSamples(
        ToneSamples(ToneFrequency(value, graphHeight), format_.sampleRate()), format_);
    // Queued behind a tone still playing, it would sound late: leave it out.
    const qsizetype queued = sink_->bufferSize() - sink_->bytesFree();
    if (queued > bytes.size() / 2 || sink_->bytesFree() < bytes.size()) {
        return;
    }
    output_->write(bytes);
}

} // namespace sortsteps
