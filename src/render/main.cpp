// sortsteps-render: draws the steps of one sort run as the window shows them, into an animated
// GIF, one PNG, or a folder of PNGs.

#include "render_options.h"
#include "step_renderer.h"

#include "fill.h"
#include "gif_animation.h"
#include "random_source.h"
#include "rounding.h"
#include "window_colours.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QScreen>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <iostream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace sortsteps;
using Clock = std::chrono::steady_clock;

constexpr const char* kProgram = "sortsteps-render";
constexpr int kStartupCount = 50;
constexpr int kDesignDpi = 96;

int UsageError(const std::string& error) {
    std::cerr << kProgram << ": " << error << '\n';
    return 2;
}

int Failure(const QString& error) {
    std::cerr << kProgram << ": " << error.toStdString() << '\n';
    return 1;
}

// The array start-up shows: two fills of count drawn from the program's generator, of which
// the array keeps the second.
Values StartupValues(int count) {
    Values values(static_cast<std::size_t>(count) + 1, 0);
    for (int fill = 0; fill < 2; ++fill) {
        for (int i = 1; i <= count; ++i) {
            values[static_cast<std::size_t>(i)] = ScaledValue(kGraphHeight, SharedRandom().Next());
        }
    }
    return values;
}

// The scroll bar's position for an array of count elements: the nearest, halves to even, 1 to 40.
int ScrollPosition(int count) {
    return static_cast<int>(std::clamp<long long>(RoundHalfEven(count / 10.0), 1, 40));
}

// Counts the steps of a run without showing them.
class CountingSteps : public StepProtocol {
public:
    void SetLegend(const LegendText&, const LegendText&, const LegendText&,
                   const LegendText&) override {}
    void ShowStepText(const std::string&, const std::string&, const std::string&) override {}
    int Steps() const { return steps_; }

protected:
    void ShowStep(const Values&, const GraphMarks&) override { ++steps_; }

private:
    int steps_ = 0;
};

// The number of steps the sort shows on values; the generator is left as it was, so that the
// real run draws the same pivots.
int StepsOfRun(const SortEntry& sort, Values values) {
    const RandomSource saved = SharedRandom();
    CountingSteps counter;
    sort.procedure(values, counter);
    SharedRandom() = saved;
    return counter.Steps();
}

QString Size(qint64 bytes) {
    if (bytes < 1024) {
        return QStringLiteral("%1 bytes").arg(bytes);
    }
    if (bytes < 1024 * 1024) {
        return QStringLiteral("%1 KB").arg(bytes / 1024.0, 0, 'f', 1);
    }
    return QStringLiteral("%1 MB").arg(bytes / (1024.0 * 1024.0), 0, 'f', 1);
}

// The progress line on standard error: after the first second, updated in place on a terminal;
// otherwise one line at the end.
class Progress {
public:
    // Times from start, the start of the program.
    Progress(int total, Clock::time_point start)
        : total_(total), terminal_(isatty(STDERR_FILENO) != 0), start_(start) {}

    void Update(int done, qint64 bytes) {
        const Clock::time_point now = Clock::now();
        if (!terminal_ || now - start_ < std::chrono::seconds(1) ||
            now - shown_ < std::chrono::milliseconds(100)) {
            return;
        }
        shown_ = now;
        Show(Line(done, bytes), false);
    }

    void Finish(int done, qint64 bytes) {
        const double seconds = std::chrono::duration<double>(Clock::now() - start_).count();
        if (seconds < 1.0) {
            return;
        }
        Show(Line(done, bytes) + QStringLiteral(", %1 s, %2 frames/s")
                                     .arg(seconds, 0, 'f', 1)
                                     .arg(done / seconds, 0, 'f', 0),
             true);
    }

private:
    QString Line(int done, qint64 bytes) const {
        return QStringLiteral("%1 of %2 steps, %3").arg(done).arg(total_).arg(Size(bytes));
    }

    void Show(const QString& line, bool last) {
        std::string text = std::string(kProgram) + ": " + line.toStdString();
        if (terminal_) {
            // Pad over the longer line drawn before.
            const std::size_t length = text.size();
            text.resize(std::max(text.size(), width_), ' ');
            width_ = length;
            std::fprintf(stderr, "\r%s%s", text.c_str(), last ? "\n" : "");
        } else {
            std::fprintf(stderr, "%s\n", text.c_str());
        }
        std::fflush(stderr);
    }

    int total_;
    bool terminal_;
    Clock::time_point start_;
    Clock::time_point shown_;
    std::size_t width_ = 0;
};

// Writes one PNG through a temporary file, so that a failure leaves no partial file.
bool SavePng(const QImage& picture, const QString& path, QString& error) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !picture.save(&file, "PNG") || !file.commit()) {
        error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

// Encodes the frames of a GIF on a thread of its own, in order, while the window draws the
// next steps: encoding a frame costs about as much as drawing it.
class BackgroundGif {
public:
    explicit BackgroundGif(GifAnimation& gif) : gif_(gif), thread_([this] { Encode(); }) {}
    ~BackgroundGif() { Stop(); }

    // Queues a frame; false once the encoder has failed.
    bool Add(const QImage& frame) {
        std::unique_lock lock(mutex_);
        roomLeft_.wait(lock, [this] { return queue_.size() < kQueuedFrames || failed_; });
        if (failed_) {
            return false;
        }
        queue_.push_back(frame);
        frameQueued_.notify_one();
        return true;
    }

    // Encodes what is queued and writes the last frame; false if anything failed.
    bool Finish() {
        Stop();
        return !failed_ && gif_.Finish();
    }

    qint64 Bytes() const { return bytes_; }

private:
    static constexpr std::size_t kQueuedFrames = 4;

    void Stop() {
        {
            const std::lock_guard lock(mutex_);
            done_ = true;
        }
        frameQueued_.notify_one();
        if (thread_.joinable()) {
            thread_.join();
        }
    }

    void Encode() {
        while (true) {
            QImage frame;
            {
                std::unique_lock lock(mutex_);
                frameQueued_.wait(lock, [this] { return !queue_.empty() || done_; });
                if (queue_.empty()) {
                    return;
                }
                frame = queue_.front();
                queue_.pop_front();
            }
            roomLeft_.notify_one();
            const bool added = gif_.AddFrame(frame);
            bytes_ = gif_.Bytes();
            if (!added) {
                const std::lock_guard lock(mutex_);
                failed_ = true;
                roomLeft_.notify_one();
                return;
            }
        }
    }

    GifAnimation& gif_;
    std::mutex mutex_;
    std::condition_variable frameQueued_;
    std::condition_variable roomLeft_;
    std::deque<QImage> queue_;
    bool done_ = false;
    std::atomic<bool> failed_ = false;
    std::atomic<qint64> bytes_ = 0;
    std::thread thread_;
};

} // namespace

int main(int argc, char* argv[]) {
    const Clock::time_point start = Clock::now();
    const RenderOptions options =
        ParseRenderArguments(std::vector<std::string>(argv + 1, argv + argc));
    switch (options.action) {
    case RenderOptions::Action::Help:
        std::cout << RenderUsage();
        return 0;
    case RenderOptions::Action::Fail:
        return UsageError(options.error);
    case RenderOptions::Action::Run:
        break;
    }

    // The array, and the generator where the window would have it when the sort starts.
    const int count = options.count.value_or(kStartupCount);
    const Values values = options.values ? *options.values : StartupValues(count);
    const int scrollPosition = options.values ? ScrollPosition(UpperBound(values)) : count / 10;

    const int steps = StepsOfRun(*options.sort, values);
    const int first = options.first;
    // A PNG holds the one step --first names.
    const int last =
        options.output == RenderOptions::Output::Png ? first : options.last.value_or(steps);
    if (first > steps || last > steps) {
        return UsageError("--" + std::string(first > steps ? "first " : "last ") +
                          std::to_string(first > steps ? first : last) + ": the run has " +
                          std::to_string(steps) + " steps");
    }

    // No display is needed; the offscreen platform gives the design's 96 DPI.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen || screen->logicalDotsPerInchX() != kDesignDpi || screen->devicePixelRatio() != 1) {
        return Failure(QStringLiteral("the screen of platform %1 has %2 DPI at %3 device pixels "
                                      "per pixel; the pictures need %4 DPI at 1 (unset "
                                      "QT_QPA_PLATFORM to draw offscreen)")
                           .arg(QGuiApplication::platformName())
                           .arg(screen ? screen->logicalDotsPerInchX() : 0)
                           .arg(screen ? screen->devicePixelRatio() : 0)
                           .arg(kDesignDpi));
    }

    StepRenderer window;
    const QString out = QString::fromStdString(options.out);
    std::unique_ptr<GifAnimation> gif;
    std::unique_ptr<BackgroundGif> encoder;
    QString error;
    qint64 pngBytes = 0;
    switch (options.output) {
    case RenderOptions::Output::Gif:
        gif = std::make_unique<GifAnimation>(WindowColours(window), options.delayMs);
        if (!gif->Open(out)) {
            return Failure(gif->Error());
        }
        encoder = std::make_unique<BackgroundGif>(*gif);
        break;
    case RenderOptions::Output::Folder:
        if (!QDir().mkpath(out)) {
            return Failure(QStringLiteral("cannot write %1: the folder cannot be made").arg(out));
        }
        break;
    case RenderOptions::Output::Png:
        if (QFileInfo(out).isDir() || !QFileInfo(QFileInfo(out).absolutePath()).isDir()) {
            return Failure(QStringLiteral("cannot write %1: no such folder").arg(out));
        }
        break;
    }
    const int digits = static_cast<int>(std::to_string(steps).size());

    Progress progress(last - first + 1, start);
    int done = 0;
    window.ShowArray(values, scrollPosition);
    const bool complete =
        window.Render(*options.sort, first, last, [&](int step, const QImage& picture) {
            bool written = false;
            switch (options.output) {
            case RenderOptions::Output::Gif:
                written = encoder->Add(picture);
                break;
            case RenderOptions::Output::Png:
                written = SavePng(picture, out, error);
                pngBytes += QFileInfo(out).size();
                break;
            case RenderOptions::Output::Folder: {
                const QString path = QDir(out).filePath(
                    QStringLiteral("%1.png").arg(step, digits, 10, QLatin1Char('0')));
                written = SavePng(picture, path, error);
                pngBytes += QFileInfo(path).size();
                break;
            }
            }
            if (written) {
                ++done;
                progress.Update(done, encoder ? encoder->Bytes() : pngBytes);
            }
            return written;
        });
    if (encoder && !(complete && encoder->Finish())) {
        error = gif->Error();
    }
    if (!error.isEmpty()) {
        return Failure(error);
    }
    if (done != last - first + 1) {
        return Failure(
            QStringLiteral("the run ended after %1 of %2 steps").arg(done).arg(last - first + 1));
    }
    progress.Finish(done, gif ? QFileInfo(out).size() : pngBytes);
    return 0;
}
