// sortsteps-render: draws the steps of one sort run as the window shows them, into an animated
// GIF, one PNG, or a folder of PNGs.

#include "app/picture_window.h"
#include "app/window_colours.h"
#include "display/bar_layout.h"
#include "export/gif_animation.h"
#include "export/runtime_folder.h"
#include "export/stop_signal.h"
#include "export/whole_file.h"
#include "options/command_line.h"
#include "render/folder_output.h"
#include "render/render_options.h"
#include "sorting/array_limits.h"
#include "sorting/counting_steps.h"
#include "sorting/random_source.h"

#include <QApplication>
#include <QBuffer>
#include <QScreen>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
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
constexpr int kDesignDpi = 96;

// A failure to write: one line, with control characters and bytes that are no text escaped as
// in a usage error (a file name may hold any bytes).
int Failure(const std::string& error) {
    std::cerr << kProgram << ": " << options::EscapeControls(error) << '\n';
    return 1;
}

int Failure(const QString& error) {
    return Failure(error.toStdString());
}

// The number of steps the sort shows on values; the generator is left as it was, so that the
// real run draws the same pivots.
int StepsOfRun(const SortEntry& sort, Values values, RandomSource random) {
    CountingSteps counter;
    sort.procedure(values, counter, random);
    return static_cast<int>(counter.Steps());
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

// How long a run goes before it shows its progress: a second, or the milliseconds that
// SORTSTEPS_RENDER_PROGRESS_MS gives (the tests set it, so that a short run shows it too, on a
// machine of any speed).
Clock::duration ProgressDelay() {
    const char* text = std::getenv("SORTSTEPS_RENDER_PROGRESS_MS");
    const std::optional<std::uint64_t> ms =
        text != nullptr ? options::ParseUnsigned(text) : std::nullopt;
    return ms ? Clock::duration(std::chrono::milliseconds(std::min<std::uint64_t>(*ms, 86400000)))
              : Clock::duration(std::chrono::seconds(1));
}

// The progress line on standard error: after the first second, updated in place on a terminal;
// otherwise one line at the end.
class Progress {
public:
    // Times from start, the start of the program.
    Progress(int total, Clock::time_point start)
        : total_(total), terminal_(isatty(STDERR_FILENO) != 0), start_(start),
          delay_(ProgressDelay()) {}

    void Update(int done, qint64 bytes) {
        const Clock::time_point now = Clock::now();
        if (!terminal_ || now - start_ < delay_ || now - shown_ < std::chrono::milliseconds(100)) {
            return;
        }
        shown_ = now;
        Show(Line(done, bytes), false);
    }

    void Finish(int done, qint64 bytes) {
        const Clock::duration taken = Clock::now() - start_;
        if (taken < delay_) {
            return;
        }
        const double seconds = std::chrono::duration<double>(taken).count();
        Show(Line(done, bytes) + QStringLiteral(", %1 s, %2 frames/s")
                                     .arg(seconds, 0, 'f', 1)
                                     .arg(done / seconds, 0, 'f', 0),
             true);
    }

    // Ends the line kept up to date on a terminal, so that a message can follow.
    void Break() {
        if (terminal_ && width_ > 0) {
            std::fputc('\n', stderr);
            width_ = 0;
        }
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
    Clock::duration delay_;
    Clock::time_point shown_;
    std::size_t width_ = 0;
};

// Writes the pictures on threads of their own while the window draws the next steps: writing
// a picture costs about as much as drawing it. One thread keeps the order a GIF needs; PNGs are
// files of their own and take several.
class PictureWriters {
public:
    // write(step, picture) writes one picture and returns false when it failed.
    using Write = std::function<bool(int step, const QImage& picture)>;

    PictureWriters(int threads, Write write) : write_(std::move(write)) {
        for (int t = 0; t < threads; ++t) {
            threads_.emplace_back([this] { Work(); });
        }
    }
    ~PictureWriters() { Stop(); }

    // Queues a picture; false once a write has failed.
    bool Add(int step, const QImage& picture) {
        std::unique_lock lock(mutex_);
        roomLeft_.wait(lock, [this] { return queue_.size() < kQueued || failed_; });
        if (failed_) {
            return false;
        }
        queue_.emplace_back(step, picture);
        queued_.notify_one();
        return true;
    }

    // Forgets the pictures queued and not yet being written.
    void Drop() {
        const std::lock_guard lock(mutex_);
        queue_.clear();
        roomLeft_.notify_all();
    }

    // Writes what is queued; false if any write failed.
    bool Finish() {
        Stop();
        return !failed_;
    }

private:
    static constexpr std::size_t kQueued = 8;

    void Stop() {
        {
            const std::lock_guard lock(mutex_);
            done_ = true;
        }
        queued_.notify_all();
        for (std::thread& thread : threads_) {
            if (thread.joinable()) {
                thread.join();
            }
        }
    }

    void Work() {
        while (true) {
            std::pair<int, QImage> job;
            {
                std::unique_lock lock(mutex_);
                queued_.wait(lock, [this] { return !queue_.empty() || done_ || failed_; });
                if (queue_.empty() || failed_) {
                    return;
                }
                job = std::move(queue_.front());
                queue_.pop_front();
            }
            roomLeft_.notify_one();
            if (!write_(job.first, job.second)) {
                const std::lock_guard lock(mutex_);
                failed_ = true;
                roomLeft_.notify_all();
                queued_.notify_all();
                return;
            }
        }
    }

    Write write_;
    std::mutex mutex_;
    std::condition_variable queued_;
    std::condition_variable roomLeft_;
    std::deque<std::pair<int, QImage>> queue_;
    bool done_ = false;
    bool failed_ = false;
    std::vector<std::thread> threads_;
};

// The encoder's message about its file, naming the file by the name given.
std::string GifError(const GifAnimation& gif, const std::string& gifName, const std::string& out) {
    std::string error = gif.Error().toStdString();
    const std::size_t at = error.find(gifName);
    if (at != std::string::npos) {
        error.replace(at, gifName.size(), out);
    }
    return error;
}

int Run(int argc, char* argv[]) {
    const Clock::time_point start = Clock::now();
    const RenderOptions options =
        ParseRenderArguments(std::vector<std::string>(argv + 1, argv + argc));
    switch (options.action) {
    case RenderOptions::Action::Help:
        return options::PrintText(kProgram, RenderUsage());
    case RenderOptions::Action::Fail:
        return options::ReportUsageError(kProgram, options.error);
    case RenderOptions::Action::Run:
        break;
    }

    // The array, and the generator where the window has it when the sort starts.
    RandomSource random(options.array.Seed());
    const Values values = options::ArrayFor(options.array, random);
    const int scrollPosition = PositionOfCount(UpperBound(values));

    const int steps = StepsOfRun(*options.sort, values, random);
    const int first = options.first;
    const int last = options.last.value_or(steps);
    if (first > steps || last > steps) {
        return options::ReportUsageError(kProgram,
                                         "--" + std::string(first > steps ? "first " : "last ") +
                                             std::to_string(first > steps ? first : last) +
                                             ": the run has " + std::to_string(steps) + " steps");
    }

    // No display is needed; the offscreen platform gives the design's 96 DPI. The pictures are
    // the design's pixels whatever the desktop's scaling asks for.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    for (const char* scaling : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI",
                                "QT_ENABLE_HIGHDPI_SCALING", "QT_AUTO_SCREEN_SCALE_FACTOR",
                                "QT_SCALE_FACTOR_ROUNDING_POLICY", "QT_USE_PHYSICAL_DPI"}) {
        qunsetenv(scaling);
    }
    const RuntimeFolder runtime;
    QApplication app(argc, argv);
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen || screen->logicalDotsPerInchX() != kDesignDpi || screen->devicePixelRatio() != 1) {
        return Failure(QStringLiteral("the screen of platform %1 has %2 DPI at %3 device pixels "
                                      "per pixel; the pictures need %4 DPI at 1 (without "
                                      "QT_QPA_PLATFORM the tool draws offscreen)")
                           .arg(QGuiApplication::platformName())
                           .arg(screen ? screen->logicalDotsPerInchX() : 0)
                           .arg(screen ? screen->devicePixelRatio() : 0)
                           .arg(kDesignDpi));
    }

    PictureWindow window(SortTable(), random);
    if (options.panel) {
        window.ShowLessonPanel(
            FillChoice{options.array.shape.value_or(Shape::Random), options.array.values});
    }
    // The name is the bytes given, whatever they are; Qt sees none of it.
    const std::string& out = options.out;
    const int digits = static_cast<int>(std::to_string(steps).size());
    std::unique_ptr<GifAnimation> gif;
    std::string gifName; // the GIF's name until it is finished
    std::unique_ptr<FolderOutput> folder;
    std::atomic<qint64> bytes = 0;
    std::mutex errorMutex;
    std::string error;
    const auto fail = [&](const std::string& what) {
        const std::lock_guard lock(errorMutex);
        if (error.empty()) {
            error = "cannot write " + what;
        }
        return false;
    };
    // Encoded first, then written whole, so that a failure leaves no partial file.
    const auto encodePng = [](const QImage& picture) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        return png;
    };
    PictureWriters::Write write;
    int threads = 1;
    struct stat status {};
    switch (options.output) {
    case RenderOptions::Output::Gif: {
        // The encoder names its file by text, which cannot hold every byte a file name may:
        // it writes under a plain name of the tool's own in the file's folder, made the working
        // folder, and the finished file is renamed to the name given.
        if (::chdir(FolderOf(out).c_str()) != 0) {
            return Failure("cannot write " + out + ": " + SystemError(errno));
        }
        gifName = "." + std::to_string(::getpid()) + ".sortsteps-render.gif";
        if (::stat(NameOf(out).c_str(), &status) == 0 && S_ISDIR(status.st_mode)) {
            return Failure("cannot write " + out + ": a folder has that name");
        }
        gif = std::make_unique<GifAnimation>(WindowColours(window), options.delayMs);
        if (!gif->Open(QString::fromLatin1(gifName.c_str()))) {
            return Failure(GifError(*gif, gifName, out));
        }
        write = [&](int, const QImage& picture) {
            const bool added = gif->AddFrame(picture);
            bytes = gif->Bytes();
            return added;
        };
        break;
    }
    case RenderOptions::Output::Png:
        if (::stat(out.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) {
            return Failure("cannot write " + out + ": a folder has that name");
        }
        if (::stat(FolderOf(out).c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) {
            return Failure("cannot write " + out + ": no such folder");
        }
        write = [&](int, const QImage& picture) {
            const QByteArray png = encodePng(picture);
            std::string reason;
            if (!WriteWhole(out, std::string_view(png.constData(), png.size()), reason)) {
                return fail(out + ": " + reason);
            }
            bytes += png.size();
            return true;
        };
        break;
    case RenderOptions::Output::Folder: {
        folder = std::make_unique<FolderOutput>(out);
        std::string reason;
        if (!folder->Open(reason)) {
            return Failure("cannot write " + out + ": " + reason);
        }
        write = [&](int step, const QImage& picture) {
            const QByteArray png = encodePng(picture);
            std::string reason;
            const std::string name =
                QStringLiteral("%1.png").arg(step, digits, 10, QLatin1Char('0')).toStdString();
            if (!folder->Add(name, std::string_view(png.constData(), png.size()), reason)) {
                return fail(reason);
            }
            bytes += png.size();
            return true;
        };
        threads = std::clamp(static_cast<int>(std::thread::hardware_concurrency()) - 1, 1, 4);
        break;
    }
    }

    Progress progress(last - first + 1, start);
    int done = 0;
    // Values of the user's own are drawn as the window draws them, taller where they are small.
    window.ShowArray(values, scrollPosition,
                     options.array.values ? BarHeightScale(values, kGraphHeight) : 1);
    bool written = true;
    {
        PictureWriters writers(threads, write);
        const bool complete =
            StopSignal() == 0 &&
            window.Render(static_cast<std::size_t>(options.sort - SortTable().data()), first, last,
                          [&](int step, const QImage& picture) {
                              if (StopSignal() != 0 || !writers.Add(step, picture)) {
                                  return false;
                              }
                              ++done;
                              progress.Update(done, bytes);
                              return true;
                          });
        if (StopSignal() != 0) {
            writers.Drop();
        }
        written = writers.Finish() && complete;
    }
    if (written && gif && !gif->Finish()) {
        return Failure(GifError(*gif, gifName, out));
    }
    if (StopSignal() != 0) {
        // Whatever was written goes: the GIF's unfinished file with its encoder, the folder's
        // files with the folder, the temporary GIF here.
        progress.Break();
        gif.reset();
        ::unlink(gifName.c_str());
        folder.reset();
        std::cerr << kProgram << ": stopped by " << SignalName(StopSignal())
                  << ", nothing written is left\n";
        return 1;
    }
    if (!written) {
        progress.Break();
        return Failure(gif ? GifError(*gif, gifName, out) : error);
    }
    if (done != last - first + 1) {
        ::unlink(gifName.c_str());
        return Failure(
            QStringLiteral("the run ended after %1 of %2 steps").arg(done).arg(last - first + 1));
    }
    if (gif) {
        if (::rename(gifName.c_str(), NameOf(out).c_str()) != 0) {
            const int renameError = errno;
            ::unlink(gifName.c_str());
            return Failure("cannot write " + out + ": " + SystemError(renameError));
        }
        bytes = ::stat(NameOf(out).c_str(), &status) == 0 ? status.st_size : bytes.load();
    }
    if (folder) {
        std::string reason;
        if (!folder->Commit(reason)) {
            return Failure("cannot write " + reason);
        }
    }
    progress.Finish(done, bytes.load());
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    CatchStopSignals();
    const int status = Run(argc, argv);
    if (const int signal = StopSignal(); signal != 0) {
        EndBySignal(signal);
    }
    return status;
}
