#include "bench/render_timing.h"

#include "export/stop_signal.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImageReader>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <chrono>
#include <csignal>
#include <cstdio>

#include <sys/prctl.h>
#include <unistd.h>

namespace sortsteps::bench {

namespace {

// A child ends with this program: a signal that stops it is passed on to the child, which
// removes what it wrote, and should this program end without a word (SIGKILL), the system sends
// the child SIGTERM.
void EndsWithParent(QProcess& child) {
    child.setChildProcessModifier([parent = ::getpid()] {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != parent) {
            std::raise(SIGTERM); // the parent ended before the request was made
        }
    });
}

// Waits for the child to end. On a stop signal the child is sent the same signal and waited
// for; returns false then.
bool WaitOrStop(QProcess& child) {
    while (!child.waitForFinished(100)) {
        if (child.state() == QProcess::NotRunning) {
            break;
        }
        if (const int signal = StopSignal(); signal != 0) {
            ::kill(static_cast<pid_t>(child.processId()), signal);
            child.waitForFinished(-1);
            return false;
        }
    }
    return StopSignal() == 0;
}

} // namespace

bool TimeRender(const BenchRun& run) {
    const auto fail = [&](const QString& what) {
        std::fprintf(stderr, "sortsteps-bench: render %s (n=%d): %s\n", run.sort.c_str(), run.count,
                     qPrintable(what));
        return false;
    };
    QTemporaryDir dir;
    const QString gif = dir.filePath(QStringLiteral("run.gif"));
    QProcess render;
    render.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    EndsWithParent(render);
    const auto start = std::chrono::steady_clock::now();
    render.start(QCoreApplication::applicationDirPath() + QStringLiteral("/sortsteps-render"),
                 {QString::fromStdString(run.sort), QStringLiteral("--count"),
                  QString::number(run.count), QStringLiteral("--out"), gif});
    if (!WaitOrStop(render)) {
        return false;
    }
    if (render.exitStatus() != QProcess::NormalExit || render.exitCode() != 0) {
        return fail(QStringLiteral("sortsteps-render failed: ") + render.errorString());
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const int frames = QImageReader(gif).imageCount();
    const qint64 bytes = QFileInfo(gif).size();
    if (frames < 1) {
        return fail(QStringLiteral("the GIF holds no frame"));
    }
    // Beside it, what gifsicle's lossless optimization makes of the same file, where it is
    // installed: the size to reach.
    QString beside;
    const QString gifsicle = QStandardPaths::findExecutable(QStringLiteral("gifsicle"));
    if (!gifsicle.isEmpty()) {
        const QString optimized = dir.filePath(QStringLiteral("run-O3.gif"));
        QProcess optimize;
        optimize.setProcessChannelMode(QProcess::ForwardedOutputChannel);
        EndsWithParent(optimize);
        optimize.setStandardErrorFile(QProcess::nullDevice()); // its "huge GIF" warning
        const auto begun = std::chrono::steady_clock::now();
        optimize.start(gifsicle, {QStringLiteral("-O3"), gif, QStringLiteral("-o"), optimized});
        if (!WaitOrStop(optimize)) {
            return false;
        }
        if (optimize.exitStatus() != QProcess::NormalExit || optimize.exitCode() != 0) {
            return fail(QStringLiteral("gifsicle -O3 failed: ") + optimize.errorString());
        }
        const double took =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
        const qint64 smallest = QFileInfo(optimized).size();
        beside = QStringLiteral(",\"gifsicle_O3_bytes\":%1,\"bytes_to_gifsicle\":%2,"
                                "\"gifsicle_O3_seconds\":%3")
                     .arg(smallest)
                     .arg(static_cast<double>(bytes) / static_cast<double>(smallest), 0, 'f', 4)
                     .arg(took, 0, 'f', 3);
    }
    std::printf("{\"render\":\"%s\",\"n\":%d,\"frames\":%d,\"seconds\":%.3f,\"frames_per_s\":%.1f,"
                "\"bytes\":%lld,\"bytes_per_frame\":%.1f%s}\n",
                run.sort.c_str(), run.count, frames, seconds, frames / seconds,
                static_cast<long long>(bytes), static_cast<double>(bytes) / frames,
                qPrintable(beside));
    std::fflush(stdout);
    return true;
}

} // namespace sortsteps::bench
