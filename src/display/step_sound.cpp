#include "display/step_sound.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>
#include <QTimer>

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

// Lives on the sound's thread: owns the output and keeps it fed, with the tones offered mixed
// into silence. A stream that ran dry would drop the start of the next tone when it resumes, so
// it never runs dry while the sound is on.
class ToneFeeder : public QObject {
public:
    // The output, open and playing silence; false when it cannot be opened.
    bool Open(const QAudioDevice& device, const QAudioFormat& format) {
        sink_ = std::make_unique<QAudioSink>(device, format);
        // The delay of a tone: short, and long enough to bridge a late feed.
        sink_->setBufferSize(format.bytesForDuration(kBufferMicroseconds));
        output_ = sink_->start();
        if (!output_ || sink_->error() != QAudio::NoError) {
            sink_.reset();
            output_ = nullptr;
            return false;
        }
        format_ = format;
        connect(&timer_, &QTimer::timeout, this, [this] { Feed(); });
        timer_.start(kFeedMilliseconds);
        Feed();
        return true;
    }

    void Close() {
        timer_.stop();
        timer_.disconnect();
        if (sink_) {
            sink_->stop();
        }
        sink_.reset();
        output_ = nullptr;
        mix_.clear();
        pending_.clear();
    }

    // Off, the output is held where it is rather than left to run dry. On again, an output
    // that failed meanwhile (the audio server restarted) is opened anew on today's default
    // device; false when that fails.
    bool SetPlaying(bool playing) {
        if (playing) {
            if (!sink_ || sink_->error() != QAudio::NoError ||
                sink_->state() == QAudio::StoppedState) {
                Close();
                return Open(QMediaDevices::defaultAudioOutput(), format_);
            }
            sink_->resume();
            timer_.start(kFeedMilliseconds);
        } else {
            timer_.stop();
            mix_.clear();
            pending_.clear();
            if (sink_) {
                sink_->suspend();
            }
        }
        return true;
    }

    // Mixed in from the next sample to be fed on.
    void Offer(const std::vector<float>& tone) {
        if (mix_.size() < tone.size()) {
            mix_.resize(tone.size(), 0.0f);
        }
        for (std::size_t i = 0; i < tone.size(); ++i) {
            mix_[i] += tone[i];
        }
    }

private:
    static constexpr int kBufferMicroseconds = 50'000;
    static constexpr int kFeedMilliseconds = 5;

    void Feed() {
        // What the output did not take last time goes first.
        Write();
        if (!pending_.isEmpty()) {
            return;
        }
        const int frameBytes = std::max(1, format_.bytesPerFrame());
        const auto frames = static_cast<std::size_t>(sink_->bytesFree() / frameBytes);
        if (frames == 0) {
            return;
        }
        std::vector<float> samples(frames, 0.0f);
        const std::size_t mixed = std::min(frames, mix_.size());
        std::copy_n(mix_.begin(), mixed, samples.begin());
        mix_.erase(mix_.begin(), mix_.begin() + static_cast<std::ptrdiff_t>(mixed));
        pending_ = EncodeSamples(samples, format_);
        Write();
    }

    void Write() {
        while (!pending_.isEmpty()) {
            const qint64 written = output_->write(pending_.constData(), pending_.size());
            if (written <= 0) {
                return;
            }
            pending_.remove(0, written);
        }
    }

    std::unique_ptr<QAudioSink> sink_;
    QIODevice* output_ = nullptr;
    QAudioFormat format_;
    std::vector<float> mix_; // samples still to be fed, the tones mixed
    QByteArray pending_;     // fed but not yet taken by the output
    QTimer timer_{this};
};

StepSound::StepSound(std::ostream& errors, std::function<double()> clock)
    : errors_(errors), clock_(clock ? std::move(clock) : [] {
          return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
              .count();
      }) {}

StepSound::~StepSound() {
    if (feeder_) {
        QuietMessages quiet;
        QMetaObject::invokeMethod(
            feeder_, [this] { feeder_->Close(); }, Qt::BlockingQueuedConnection);
        thread_.quit();
        thread_.wait();
        delete feeder_;
    }
}

void StepSound::SetOn(bool on) {
    if (on == on_) {
        return;
    }
    on_ = on;
    if (on_ && !feeder_) {
        // Also after an output was missing: one may have come since.
        Open();
    } else if (feeder_) {
        ToneFeeder* feeder = feeder_;
        QMetaObject::invokeMethod(
            feeder, [feeder, on] { feeder->SetPlaying(on); }, Qt::QueuedConnection);
    }
}

void StepSound::Open() {
    QuietMessages quiet;
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    bool open = false;
    if (!device.isNull()) {
        format_.setSampleRate(kSampleRate);
        format_.setChannelCount(1);
        format_.setSampleFormat(QAudioFormat::Int16);
        if (!device.isFormatSupported(format_)) {
            format_ = device.preferredFormat();
        }
        feeder_ = new ToneFeeder;
        feeder_->moveToThread(&thread_);
        thread_.start();
        // Once, when the sound is first switched on: the only time the window waits for it.
        QMetaObject::invokeMethod(
            feeder_, [&] { open = feeder_->Open(device, format_); }, Qt::BlockingQueuedConnection);
    }
    if (!open) {
        if (feeder_) {
            thread_.quit();
            thread_.wait();
            delete feeder_;
            feeder_ = nullptr;
        }
        if (!toldMissing_) {
            toldMissing_ = true;
            errors_ << "sortsteps: no audio output found; going on without sound\n" << std::flush;
        }
    }
}

void StepSound::Play(int value, int graphHeight, bool thin) {
    if (!on_ || !thinner_.Admit(clock_(), thin)) {
        return;
    }
    ++tones_;
    if (!feeder_) {
        return;
    }
    ToneFeeder* feeder = feeder_;
    QMetaObject::invokeMethod(
        feeder,
        [feeder, tone = ToneSamples(ToneFrequency(value, graphHeight), format_.sampleRate())] {
            feeder->Offer(tone);
        },
        Qt::QueuedConnection);
}

void StepSound::PlayStep(const Values& values, const GraphMarks& marks, int count, int graphHeight,
                         bool thin) {
    if (!on_) {
        return;
    }
    if (const std::optional<int> bar = SoundingBar(marks, std::min(count, UpperBound(values)))) {
        Play(values[static_cast<std::size_t>(*bar)], graphHeight, thin);
    }
}

} // namespace sortsteps
