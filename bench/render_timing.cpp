#include "bench/render_timing.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>

namespace sortsteps::bench {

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
    const auto start = std::chrono::steady_clock::now();
    render.start(QCoreApplication::applicationDirPath() + QStringLiteral("/sortsteps-render"),
                 {QString::fromStdString(run.sort), QStringLiteral("--count"),
                  QString::number(run.count), QStringLiteral("--out"), gif});
    if (!render.waitForFinished(-1) || render.exitStatus() != QProcess::NormalExit ||
        render.exitCode() != 0) {
        return fail(QStringLiteral("sortsteps-render failed: ") + render.errorString());
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const int frames = QImageReader(gif).imageCount();
    const qint64 bytes = QFileInfo(gif).size();
    if (frames < 1) {
        return fail(QStringLiteral("the GIF holds no frame"));
    }
    std::printf("{\"render\":\"%s\",\"n\":%d,\"frames\":%d,\"seconds\":%.3f,\"frames_per_s\":%.1f,"
                "\"bytes\":%lld,\"bytes_per_frame\":%.1f}\n",
                run.sort.c_str(), run.count, frames, seconds, frames / seconds,
                static_cast<long long>(bytes), static_cast<double>(bytes) / frames);
    std::fflush(stdout);
    return true;
}

} // namespace sortsteps::bench
