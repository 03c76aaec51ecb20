// The benchmark program as it runs: ended by a signal while it times sortsteps-render, and
// started where no display can be opened.

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <filesystem>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The parent process id and the command name of process pid, from /proc; -1 when it is gone.
pid_t ParentOf(pid_t pid, QByteArray* name = nullptr) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) {
        return -1;
    }
    const QByteArray line = stat.readAll();
    // "pid (name) state ppid ...": the name may hold spaces and parentheses.
    const qsizetype open = line.indexOf('(');
    const qsizetype close = line.lastIndexOf(')');
    if (open < 0 || close < open) {
        return -1;
    }
    if (name != nullptr) {
        *name = line.mid(open + 1, close - open - 1);
    }
    const QList<QByteArray> rest = line.mid(close + 2).split(' ');
    return rest.size() > 1 ? static_cast<pid_t>(rest[1].toInt()) : -1;
}

// The child of parent whose command name starts with name, or 0.
pid_t ChildNamed(pid_t parent, const QByteArray& name) {
    const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString& entry : pids) {
        bool number = false;
        const pid_t pid = static_cast<pid_t>(entry.toInt(&number));
        QByteArray command;
        if (number && ParentOf(pid, &command) == parent && command.startsWith(name)) {
            return pid;
        }
    }
    return 0;
}

// Whether process pid holds a file open under folder: the GIF that sortsteps-render writes
// there has no name until it is finished.
bool WritesUnder(pid_t pid, const QString& folder) {
    std::error_code error;
    const std::string prefix = QFile::encodeName(folder).toStdString() + '/';
    for (const auto& fd :
         std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error)) {
        if (std::filesystem::read_symlink(fd.path(), error).string().rfind(prefix, 0) == 0) {
            return true;
        }
    }
    return false;
}

// Every file and folder under path, relative to it.
QStringList Entries(const QString& path) {
    QStringList all;
    QDirIterator it(path, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        all << it.next().mid(path.size() + 1);
    }
    all.sort();
    return all;
}

} // namespace

class TestBenchRun : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // The benchmark's children come to this process when the benchmark ends, so that the
        // test can see how they ended.
        QCOMPARE(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    }

    // A signal while sortsteps-render draws: the tool is stopped by it too and says so, and
    // neither leaves a file in the temporary folder. SIGKILL cannot be caught: the system sends
    // the tool SIGTERM, and only the benchmark's empty folder stays.
    void signalEndsTheRenderToo_data() {
        QTest::addColumn<int>("signal");
        QTest::addColumn<QString>("renderSignal"); // what stops sortsteps-render
        QTest::newRow("SIGINT") << int(SIGINT) << "SIGINT";
        QTest::newRow("SIGTERM") << int(SIGTERM) << "SIGTERM";
        QTest::newRow("SIGHUP") << int(SIGHUP) << "SIGHUP";
        QTest::newRow("SIGPIPE") << int(SIGPIPE) << "SIGPIPE";
        QTest::newRow("SIGKILL") << int(SIGKILL) << "SIGTERM";
    }
    void signalEndsTheRenderToo() {
        QFETCH(int, signal);
        QFETCH(QString, renderSignal);
        QTemporaryDir tmp;
        QTemporaryDir logs; // standard error goes to a file, which stays open after the benchmark
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("TMPDIR", tmp.path());
        QProcess bench;
        bench.setProcessEnvironment(env);
        bench.setStandardErrorFile(logs.filePath("err"));
        bench.start(QStringLiteral(BENCH_EXE), {"--render", "--sort", "quick", "--count", "400"});
        QVERIFY(bench.waitForStarted());
        const auto benchPid = static_cast<pid_t>(bench.processId());
        // Until the tool has begun its GIF in the benchmark's folder.
        pid_t render = 0;
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 60000 && bench.state() == QProcess::Running &&
               (render == 0 || !WritesUnder(render, QDir(tmp.path()).canonicalPath()))) {
            if (render == 0) {
                render = ChildNamed(benchPid, "sortsteps-rende"); // names are cut at 15 bytes
            }
            QTest::qWait(20);
        }
        QVERIFY2(render != 0 && bench.state() == QProcess::Running,
                 "the benchmark ended before its render began");
        QCOMPARE(::kill(benchPid, signal), 0);
        QVERIFY(bench.waitForFinished(60000));
        QCOMPARE(bench.exitStatus(), QProcess::CrashExit);
        QCOMPARE(bench.exitCode(), signal);
        // The tool has ended: the benchmark waited for it, or, ended itself, left it to this
        // process, where it must not run on to its end.
        int status = 0;
        pid_t reaped = 0;
        waited.restart();
        while (waited.elapsed() < 60000 && (reaped = ::waitpid(render, &status, WNOHANG)) == 0) {
            QTest::qWait(20);
        }
        if (reaped == render) {
            QVERIFY2(WIFSIGNALED(status), "sortsteps-render was not ended by a signal");
            QCOMPARE(WTERMSIG(status), signal == SIGKILL ? SIGTERM : signal);
        } else {
            QCOMPARE(reaped, pid_t(-1));
            QCOMPARE(ParentOf(render), pid_t(-1)); // gone
        }
        QFile log(logs.filePath("err"));
        QVERIFY(log.open(QIODevice::ReadOnly));
        QByteArray expected =
            "sortsteps-render: stopped by " + renderSignal.toUtf8() + ", nothing written is left\n";
        if (signal != SIGKILL) {
            expected += "sortsteps-bench: stopped by " + renderSignal.toUtf8() +
                        ", nothing written is left\n";
        }
        QCOMPARE(log.readAll(), expected);
        const QStringList left = Entries(tmp.path());
        if (signal == SIGKILL) {
            QCOMPARE(left.size(), 1);
            QVERIFY2(left[0].startsWith("sortsteps-bench-"), qPrintable(left.join(' ')));
        } else {
            QCOMPARE(left, QStringList());
        }
    }

    // Without a display: one line saying what to do, and status 1, as the window does.
    void noDisplaySaysSoInOneLine_data() {
        QTest::addColumn<QString>("platform");
        QTest::newRow("X11 without a display") << "xcb";
        QTest::newRow("default platform without a display") << "";
        QTest::newRow("unknown platform") << "no-such-platform";
    }
    void noDisplaySaysSoInOneLine() {
        QFETCH(QString, platform);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("DISPLAY");
        env.remove("WAYLAND_DISPLAY");
        env.remove("QT_QPA_PLATFORM");
        if (!platform.isEmpty()) {
            env.insert("QT_QPA_PLATFORM", platform);
        }
        QProcess bench;
        bench.setProcessEnvironment(env);
        bench.start(QStringLiteral(BENCH_EXE), {"--sort", "bubble", "--count", "10"});
        QVERIFY(bench.waitForFinished(30000));
        QCOMPARE(bench.exitStatus(), QProcess::NormalExit);
        QCOMPARE(bench.exitCode(), 1);
        QCOMPARE(bench.readAllStandardOutput(), QByteArray());
        const QByteArray err = bench.readAllStandardError();
        QCOMPARE(err.count('\n'), 1);
        QVERIFY2(err.startsWith("sortsteps-bench: no display could be opened;") &&
                     err.contains("QT_QPA_PLATFORM=offscreen"),
                 err.constData());
    }
};

QTEST_GUILESS_MAIN(TestBenchRun)
#include "tst_bench_run.moc"
