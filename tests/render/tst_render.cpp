// sortsteps-render against the real window: every frame it writes is the window's picture of
// that step, and its outputs, errors and usage behave as the tool promises.

#include "app/frm_sortmain.h"
#include "display/bar_layout.h"
#include "full_disk.h"
#include "sorting/listings.h"
#include "sorting/random_source.h"
#include "sorting/recording_steps.h"
#include "sorting/shapes.h"
#include "sorting/sort_table.h"
#include "tool_run.h"

#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace sortsteps;

namespace {

ToolRun RunTool(const QStringList& arguments,
                const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    return RunProgram(QStringLiteral(RENDER_EXE), arguments, environment);
}

QString ValueList(const Values& values) {
    QStringList items;
    for (std::size_t i = 1; i < values.size(); ++i) {
        items << QString::number(values[i]);
    }
    return items.join(',');
}

// The real window, started as the program starts it, with the sort's steps taken one by one:
// each wait for Next hands the window's picture of the step to a check, then grants the step.
// The window, with its array open to the test.
class OpenWindow : public frm_SortMain {
public:
    using frm_SortMain::FinishUndrawn;
    using frm_SortMain::frm_SortMain;
    Values& Array() { return state_.ValueArray; }
};

class WindowSteps {
public:
    // The window's generator starts from seed, as the program's does.
    explicit WindowSteps(QSize size, std::uint32_t seed = RandomSource::kDefaultSeed)
        : size_(size), random_(seed), window_({SortTable(), &random_, [this](int) { Wait(); }}) {
        window_.Load();
        // The picture is the design layout from the client area's origin, which needs a client
        // area larger than the offscreen screen.
        window_.showNormal();
        window_.setGeometry(QRect(QPoint(0, 0), size));
    }

    OpenWindow& Window() { return window_; }

    // With values: the window shows them in place of its own array, with the count and the
    // scroll bar as start-up with that count leaves them.
    // Small values are drawn taller, as start-up with them draws them.
    void Use(const Values& values) {
        window_.Ui().scr_NumElement->setValue(UpperBound(values) / 10);
        window_.Array() = values;
        window_.Graph().SetHeightScale(BarHeightScale(values, kGraphHeight));
        window_.RedrawGraph();
    }

    // Runs the sort; check gets each step from first on and the window's picture, and returns
    // false to stop.
    int Run(const std::string& sort, int first, std::function<bool(int, const QImage&)> check) {
        first_ = first;
        check_ = std::move(check);
        const auto& table = SortTable();
        for (std::size_t s = 0; s < table.size(); ++s) {
            if (table[s].name == sort) {
                window_.Ui().SortButtons[s]->click();
            }
        }
        return steps_;
    }

private:
    void Wait() {
        ++steps_;
        window_.Frames().Flush();
        if (steps_ >= first_ &&
            !check_(steps_, window_.grab(QRect(QPoint(0, 0), size_)).toImage())) {
            window_.FinishUndrawn();
            return;
        }
        window_.Ui().cmd_Next->click();
    }

    QSize size_;
    RandomSource random_;
    OpenWindow window_;
    std::function<bool(int, const QImage&)> check_;
    int first_ = 1;
    int steps_ = 0;
};

// The colours the window is laid out and drawn in: its background, the picture areas, the bars
// and lines, the texts and the buttons.
const QRgb kLayoutColours[] = {
    qRgb(0, 192, 192), qRgb(128, 255, 255), qRgb(68, 68, 240),   qRgb(255, 0, 0), qRgb(255, 255, 0),
    qRgb(0, 255, 0),   qRgb(0, 0, 255),     qRgb(255, 255, 255), qRgb(0, 192, 0), qRgb(0, 0, 192),
    qRgb(0, 0, 0),     qRgb(128, 128, 255), qRgb(255, 128, 128),
};

struct FrameDifference {
    int layoutColoursChanged = 0; // pixels of a layout colour in the window that the frame lost
    int worstChannel = 0;         // the largest difference of one channel of any other pixel
};

FrameDifference Compare(const QImage& frame, const QImage& window) {
    const QImage f = frame.convertToFormat(QImage::Format_RGB32);
    const QImage w = window.convertToFormat(QImage::Format_RGB32);
    FrameDifference d;
    for (int y = 0; y < w.height(); ++y) {
        const auto* fr = reinterpret_cast<const QRgb*>(f.constScanLine(y));
        const auto* wr = reinterpret_cast<const QRgb*>(w.constScanLine(y));
        for (int x = 0; x < w.width(); ++x) {
            if (fr[x] == wr[x]) {
                continue;
            }
            if (std::find(std::begin(kLayoutColours), std::end(kLayoutColours),
                          wr[x] | 0xff000000u) != std::end(kLayoutColours)) {
                ++d.layoutColoursChanged;
            }
            d.worstChannel = std::max({d.worstChannel, std::abs(qRed(fr[x]) - qRed(wr[x])),
                                       std::abs(qGreen(fr[x]) - qGreen(wr[x])),
                                       std::abs(qBlue(fr[x]) - qBlue(wr[x]))});
        }
    }
    return d;
}

// Pixels of a that differ from b inside area.
int DifferingPixels(const QImage& a, const QImage& b, const QRect& area) {
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    int differing = 0;
    for (int row = area.top(); row <= area.bottom(); ++row) {
        for (int column = area.left(); column <= area.right(); ++column) {
            differing += x.pixel(column, row) != y.pixel(column, row) ? 1 : 0;
        }
    }
    return differing;
}

// The names in a folder as bytes (QDir leaves out those that are not UTF-8).
QList<QByteArray> RawEntries(const QByteArray& folder) {
    QList<QByteArray> names;
    if (DIR* dir = ::opendir(folder.constData())) {
        while (const dirent* entry = ::readdir(dir)) {
            const QByteArray name(entry->d_name);
            if (name != "." && name != "..") {
                names << name;
            }
        }
        ::closedir(dir);
    }
    return names;
}

} // namespace

class TestRender : public QObject {
    Q_OBJECT
private slots:
    // A run that takes a second shows a progress line, and on a loaded machine any run may:
    // every run here has it put off for a day, and the check of the line itself asks for it
    // at once.
    void initTestCase() { qputenv("SORTSTEPS_RENDER_PROGRESS_MS", "86400000"); }

    void gifFramesAreTheWindowsSteps_data() {
        QTest::addColumn<QString>("sort");
        QTest::addColumn<int>("count"); // 0: the start-up array, without array options
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");       // 0: to the end
        QTest::addColumn<QString>("values"); // given to both; empty: what start-up drew
        QTest::addColumn<int>("seed");
        // First, while the generator is as the program starts it: the quick sort's pivots then
        // come from the same draws in the window and in the tool.
        QTest::newRow("quick, start-up array") << "quick" << 0 << 1 << 0 << QString() << 5489;
        // Another seed draws another array and other pivots from step 1 on: its first steps
        // show whether the tool's generator followed it.
        QTest::newRow("quick, start-up array from seed 7, steps 1 to 30")
            << "quick" << 0 << 1 << 30 << QString() << 7;
        QTest::newRow("bubble, 10 values") << "bubble" << 10 << 1 << 0 << QString() << 5489;
        QTest::newRow("bubble, bars under a pixel high")
            << "bubble" << 10 << 1 << 0 << "5,3,8,1,9,2,7,4,6,10" << 5489;
        QTest::newRow("merge, 30 values") << "merge" << 30 << 1 << 0 << QString() << 5489;
        QTest::newRow("shell, 400 values, steps 200 to 240")
            << "shell" << 400 << 200 << 240 << QString() << 5489;
        QTest::newRow("insertion, 20 values, from step 60")
            << "insertion" << 20 << 60 << 0 << QString() << 5489;
    }

    void gifFramesAreTheWindowsSteps() {
        QFETCH(QString, sort);
        QFETCH(int, count);
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(QString, values);
        QFETCH(int, seed);

        WindowSteps window(QSize(1009, 721), static_cast<std::uint32_t>(seed));
        frm_SortMain& w = window.Window();
        QStringList arguments{sort};
        if (seed != 5489) {
            arguments << "--seed" << QString::number(seed);
        }
        if (count > 0) {
            // The values given, or whatever array start-up drew for this count.
            w.Ui().scr_NumElement->setValue(count / 10);
            Values given{0};
            for (const QString& item : values.split(',', Qt::SkipEmptyParts)) {
                given.push_back(static_cast<Value>(item.toInt()));
            }
            window.Use(values.isEmpty() ? w.State().ValueArray : given);
            arguments << "--values" << ValueList(w.State().ValueArray);
        }
        arguments << "--first" << QString::number(first);
        if (last > 0) {
            arguments << "--last" << QString::number(last);
        }
        QTemporaryDir dir;
        const QString gif = dir.filePath("run.gif");
        const ToolRun run = RunTool(arguments << "--out" << gif);
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.out.isEmpty());

        QImageReader reader(gif);
        QVERIFY(reader.canRead());
        QCOMPARE(reader.size(), QSize(1009, 721));
        const QRect exact[] = {w.Ui().Picture1->geometry(),    w.Ui().Picture2->geometry(),
                               w.Ui().lin_exred->geometry(),   w.Ui().lin_exyellow->geometry(),
                               w.Ui().lin_exgreen->geometry(), w.Ui().lin_exblue->geometry()};
        int frames = 0;
        int layoutColoursChanged = 0;
        int worstChannel = 0;
        const int steps =
            window.Run(sort.toStdString(), first, [&](int step, const QImage& picture) {
                const QImage frame = reader.read();
                if (frame.isNull()) {
                    return false;
                }
                ++frames;
                for (const QRect& area : exact) {
                    if (DifferingPixels(frame, picture, area) != 0) {
                        qWarning() << "step" << step << "differs in" << area;
                        return false;
                    }
                }
                const FrameDifference d = Compare(frame, picture);
                layoutColoursChanged += d.layoutColoursChanged;
                worstChannel = std::max(worstChannel, d.worstChannel);
                return last == 0 || step < last;
            });
        const int expected = (last > 0 ? last : steps) - first + 1;
        QCOMPARE(frames, expected);
        QVERIFY(reader.read().isNull()); // no frame beyond the range
        // The layout's colours are exact everywhere; only the shades of anti-aliased text,
        // more than one colour table holds, may come out a little off.
        QCOMPARE(layoutColoursChanged, 0);
        QVERIFY2(worstChannel <= 24, qPrintable(QString::number(worstChannel)));
    }

    // The lossless forms are the window's picture exactly, text included.
    void pngFolderAndSingleStep() {
        WindowSteps window(QSize(1009, 721));
        frm_SortMain& w = window.Window();
        w.Ui().scr_NumElement->setValue(2);
        window.Use(w.State().ValueArray);
        const QString values = ValueList(w.State().ValueArray);
        QTemporaryDir dir;
        const QString folder = dir.filePath("steps/");
        QCOMPARE(RunTool({"selection", "--values", values, "--first", "8", "--last", "12", "--out",
                          folder})
                     .exitCode,
                 0);
        const QString single = dir.filePath("step.png");
        QCOMPARE(
            RunTool({"selection", "--values", values, "--first", "10", "--out", single}).exitCode,
            0);
        // Named by step number, as many digits as the run's steps have.
        const QStringList names = QDir(folder).entryList(QDir::Files, QDir::Name);
        QCOMPARE(names, QStringList({"008.png", "009.png", "010.png", "011.png", "012.png"}));

        int compared = 0;
        window.Run("selection", 8, [&](int step, const QImage& picture) {
            const QImage png(
                QDir(folder).filePath(QStringLiteral("%1.png").arg(step, 3, 10, QLatin1Char('0'))));
            if (png.convertToFormat(QImage::Format_RGB32) !=
                picture.convertToFormat(QImage::Format_RGB32)) {
                qWarning() << "step" << step << "differs";
                return false;
            }
            if (step == 10 && QImage(single) != png) {
                qWarning() << "the single PNG differs from its step in the folder";
                return false;
            }
            ++compared;
            return step < 12;
        });
        QCOMPARE(compared, 5);
    }

    // A shaped array reaches the window as the list of its values would; random is the array
    // without --shape.
    void shapedArrayIsItsValues_data() {
        QTest::addColumn<QString>("shape");
        QTest::addColumn<QString>("sort");
        QTest::addColumn<QString>("step");
        QTest::newRow("descending") << "descending"
                                    << "insertion"
                                    << "30";
        QTest::newRow("nearly sorted") << "nearly-sorted"
                                       << "bubble-exit"
                                       << "3";
        QTest::newRow("random") << "random"
                                << "quick"
                                << "4";
    }
    void shapedArrayIsItsValues() {
        QFETCH(QString, shape);
        QFETCH(QString, sort);
        QFETCH(QString, step);
        RandomSource random(11);
        const Values values = StartupArray(20, *FindShape(shape.toStdString()), random);
        QTemporaryDir dir;
        const QString shaped = dir.filePath("shaped.png");
        const QString given = dir.filePath("given.png");
        QCOMPARE(RunTool({sort, "--shape", shape, "--count=20", "--seed=11", "--first", step,
                          "--out", shaped})
                     .exitCode,
                 0);
        const QStringList array = shape == "random"
                                      ? QStringList{"--count=20", "--seed=11"}
                                      : QStringList{"--values", ValueList(values), "--seed=11"};
        QCOMPARE(RunTool(QStringList{sort, "--first", step, "--out", given} + array).exitCode, 0);
        const QImage picture(shaped);
        QVERIFY(!picture.isNull());
        QCOMPARE(picture, QImage(given));
    }

    void gifDelaysAndLoop() {
        QTemporaryDir dir;
        const QString gif = dir.filePath("run.gif");
        QCOMPARE(RunTool({"bubble", "--values", "3000,2000,1000", "--delay", "120", "--out", gif})
                     .exitCode,
                 0);
        QImageReader reader(gif);
        std::vector<int> delays;
        while (!reader.read().isNull()) {
            delays.push_back(reader.nextImageDelay());
        }
        // Bubble Sort of three values: two comparisons and a pass end, then one and a pass end.
        QCOMPARE(delays, (std::vector<int>{120, 120, 120, 120, 3000}));
        QCOMPARE(reader.loopCount(), -1); // for ever
    }

    void badUsage_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        const QString out = "--out=x.gif";
        QTest::newRow("no sort") << QStringList{out} << "no sort given";
        QTest::newRow("unknown sort") << QStringList{"bogo", out} << "unknown sort \"bogo\"";
        QTest::newRow("two sorts") << QStringList{"quick", "merge", out} << "unexpected argument";
        QTest::newRow("unknown option")
            << QStringList{"quick", "--speed", "2", out} << "unknown option \"--speed\"";
        QTest::newRow("no output") << QStringList{"quick"} << "no output given";
        QTest::newRow("unknown output")
            << QStringList{"quick", "--out", "x.mp4"} << "must end in .gif, .png or /";
        QTest::newRow("bad value")
            << QStringList{"quick", "--values", "1,x", out} << "\"x\" is not a number";
        QTest::newRow("bad count") << QStringList{"quick", "--count", "15", out} << "--count";
        QTest::newRow("values and count")
            << QStringList{"quick", "--values", "1,2", "--count", "20", out}
            << "exclude each other";
        QTest::newRow("bad seed") << QStringList{"quick", "--seed", "-1", out} << "--seed";
        QTest::newRow("step 0") << QStringList{"quick", "--first", "0", out} << "--first";
        QTest::newRow("last before first")
            << QStringList{"quick", "--first", "5", "--last", "4", out} << "comes before";
        QTest::newRow("first beyond the run")
            << QStringList{"bubble", "--values", "2,1", "--first", "3", out}
            << "--first 3: the run has 2 steps";
        QTest::newRow("negative delay") << QStringList{"quick", "--delay", "-1", out} << "--delay";
        QTest::newRow("png without --first")
            << QStringList{"quick", "--out", "x.png"} << "a PNG holds one step";
        QTest::newRow("png with --last")
            << QStringList{"quick", "--first", "1", "--last", "2", "--out", "x.png"}
            << "a PNG holds one step";
        QTest::newRow("unknown shape")
            << QStringList{"quick", "--shape", "sorted", out} << "--shape must be one of random,";
        QTest::newRow("shape and values")
            << QStringList{"quick", "--shape=ascending", "--values=2,1", out}
            << "--values and --shape exclude each other";
        // The shapes' best and worst cases, as the run's length.
        QTest::newRow("beyond bubble-exit ascending")
            << QStringList{"bubble-exit", "--shape=ascending", "--first", "51", out}
            << "--first 51: the run has 50 steps";
        QTest::newRow("beyond insertion descending")
            << QStringList{"insertion", "--shape=descending", "--last", "1422", out}
            << "--last 1422: the run has 1421 steps";
        QTest::newRow("option twice")
            << QStringList{"quick", "--delay", "1", "--delay=2", out} << "given more than once";
        QTest::newRow("help with a value")
            << QStringList{"quick", "--help=", out} << "--help takes no value";
        QTest::newRow("no values")
            << QStringList{"quick", "--values", "", out} << "--values: no values given";
        QTest::newRow("long output name cut")
            << QStringList{"quick", "--out", QString(100000, 'o') + ".mp4"}
            << "o..." + QString(30, 'o') + ".mp4\": the name must end in";
    }

    void badUsage() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        QTemporaryDir dir;
        QProcess process;
        process.setWorkingDirectory(dir.path());
        process.start(QStringLiteral(RENDER_EXE), arguments);
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitCode(), 2);
        QVERIFY(process.readAllStandardOutput().isEmpty());
        const QString err = QString::fromUtf8(process.readAllStandardError());
        QVERIFY2(err.startsWith("sortsteps-render: ") && err.count('\n') == 1 &&
                     err.endsWith('\n') && err.contains(message) && err.size() < 300,
                 qPrintable(err));
        QVERIFY(QDir(dir.path()).isEmpty());
    }

    void unwritableOutput_data() {
        QTest::addColumn<QString>("out"); // in the test's folder, which holds a folder "taken.gif"
        QTest::newRow("gif in a missing folder") << "missing/run.gif";
        QTest::newRow("gif over a folder") << "taken.gif";
        QTest::newRow("png in a missing folder") << "missing/step.png";
        QTest::newRow("folder under a file") << "file/steps/";
    }

    void unwritableOutput() {
        QFETCH(QString, out);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("taken.gif"));
        QFile file(dir.filePath("file"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        const QString path = dir.filePath(out);
        const ToolRun run =
            RunTool({"merge", "--values", "5,4,3,2,1", "--first", "1", "--out", path});
        QCOMPARE(run.exitCode, 1);
        QVERIFY(run.out.isEmpty());
        QVERIFY2(run.err.contains(path.toUtf8()), run.err.constData());
        // Nothing new: the folder holds what the test put there, and the folder "taken.gif" is
        // still empty.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList({"file", "taken.gif"}));
        QVERIFY(QDir(dir.filePath("taken.gif")).isEmpty());
    }

    // A full disk: one line naming the file and the system's reason, and nothing of the run
    // left, neither a folder it made nor a file it added to one there was; a file of an
    // earlier run stays as it was.
    void fullDiskLeavesNothing_data() {
        QTest::addColumn<QString>("out");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<int>("roomKb");
        QTest::addColumn<bool>("existing"); // the folder "steps" is there, with an old 01.png
        const QStringList all{"bubble", "--count", "10"};
        QTest::newRow("gif") << "run.gif" << all << 60 << false;
        QTest::newRow("png") << "step.png" << QStringList{"bubble", "--first", "5"} << 0 << false;
        QTest::newRow("new folder") << "steps/" << all << 60 << false;
        QTest::newRow("new folders, nested") << "new/steps/" << all << 60 << false;
        QTest::newRow("existing folder") << "steps/" << all << 60 << true;
    }
    void fullDiskLeavesNothing() {
        QFETCH(QString, out);
        QFETCH(QStringList, steps);
        QFETCH(int, roomKb);
        QFETCH(bool, existing);
        const FullDisk disk(300, roomKb * 1024);
        if (!disk.Mounted()) {
            QSKIP(qPrintable(disk.Why()));
        }
        if (existing) {
            QVERIFY(QDir(disk.Path()).mkdir("steps"));
            QFile old(disk.FilePath("steps/01.png"));
            QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
        }
        const QString path = disk.FilePath(out);
        const ToolRun run = RunTool(steps + QStringList{"--out", path});
        QCOMPARE(run.exitCode, 1);
        const QString err = QString::fromUtf8(run.err);
        QVERIFY2(err.startsWith("sortsteps-render: cannot write " + path) &&
                     err.endsWith(": No space left on device\n") && err.count('\n') == 1,
                 qPrintable(err));
        QCOMPARE(disk.Entries(), existing ? QStringList{"steps"} : QStringList{});
        if (existing) {
            QCOMPARE(QDir(disk.FilePath("steps"))
                         .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                     QStringList{"01.png"});
            QFile old(disk.FilePath("steps/01.png"));
            QVERIFY(old.open(QIODevice::ReadOnly));
            QCOMPARE(old.readAll(), QByteArray("old"));
        }
    }

    // Any signal that would end the tool, in the middle of a run, ends it by that signal with
    // one line and removes what it wrote: a folder it made, the files it added to one that was
    // there, the GIF it began. A fault's signal sent by another process is a request like any.
    void interruptedRunLeavesNothing_data() {
        QTest::addColumn<int>("signal");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("out");
        QTest::addColumn<bool>("existing"); // the folder is there, with a file of its own
        QTest::newRow("SIGINT, new folder") << int(SIGINT) << "SIGINT"
                                            << "steps/" << false;
        QTest::newRow("SIGTERM, new nested folders") << int(SIGTERM) << "SIGTERM"
                                                     << "new/steps/" << false;
        QTest::newRow("SIGINT, existing folder") << int(SIGINT) << "SIGINT"
                                                 << "steps/" << true;
        QTest::newRow("SIGTERM, gif") << int(SIGTERM) << "SIGTERM"
                                      << "run.gif" << false;
        QTest::newRow("SIGHUP, new folder") << int(SIGHUP) << "SIGHUP"
                                            << "steps/" << false;
        QTest::newRow("SIGHUP, gif") << int(SIGHUP) << "SIGHUP"
                                     << "run.gif" << false;
        QTest::newRow("SIGPIPE, existing folder") << int(SIGPIPE) << "SIGPIPE"
                                                  << "steps/" << true;
        QTest::newRow("SIGQUIT, new nested folders") << int(SIGQUIT) << "SIGQUIT"
                                                     << "new/steps/" << false;
        QTest::newRow("SIGUSR1, new folder") << int(SIGUSR1) << "SIGUSR1"
                                             << "steps/" << false;
        QTest::newRow("SIGUSR2, gif") << int(SIGUSR2) << "SIGUSR2"
                                      << "run.gif" << false;
        QTest::newRow("SIGALRM, new folder") << int(SIGALRM) << "SIGALRM"
                                             << "steps/" << false;
        QTest::newRow("SIGRTMIN+1, new folder") << int(SIGRTMIN + 1) << "SIGRTMIN+1"
                                                << "steps/" << false;
        QTest::newRow("SIGSEGV by kill, existing folder") << int(SIGSEGV) << "SIGSEGV"
                                                          << "steps/" << true;
    }
    void interruptedRunLeavesNothing() {
        QFETCH(int, signal);
        QFETCH(QString, name);
        QFETCH(QString, out);
        QFETCH(bool, existing);
        QTemporaryDir dir;
        const QString folder = dir.filePath(out.endsWith('/') ? out : QString());
        if (existing) {
            QVERIFY(QDir().mkpath(folder));
            QFile own(QDir(folder).filePath("notes.txt"));
            QVERIFY(own.open(QIODevice::WriteOnly));
        }
        const auto entries = [&dir] {
            QStringList all;
            QDirIterator it(dir.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                            QDirIterator::Subdirectories);
            while (it.hasNext()) {
                all << it.next().mid(dir.path().size() + 1);
            }
            all.sort();
            return all;
        };
        const QStringList before = entries();
        QProcess process;
        process.start(QStringLiteral(RENDER_EXE),
                      {"quick", "--count", "400", "--out", dir.filePath(out)});
        QVERIFY(process.waitForStarted());
        // Until it has written a good part: pictures in the folder (under their temporary
        // names), or a GIF well under way, which its progress does not show here.
        QElapsedTimer waited;
        waited.start();
        while (
            waited.elapsed() < 60000 &&
            (out.endsWith('/') ? entries().size() < before.size() + 20 : waited.elapsed() < 1500)) {
            QTest::qWait(20);
        }
        QVERIFY2(process.state() == QProcess::Running, "the run ended before the signal");
        QCOMPARE(::kill(pid_t(process.processId()), signal), 0);
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitStatus(), QProcess::CrashExit);
        QCOMPARE(process.exitCode(), signal); // for a crash, Qt gives the signal that ended it
        QCOMPARE(
            QString::fromUtf8(process.readAllStandardError()),
            QStringLiteral("sortsteps-render: stopped by %1, nothing written is left\n").arg(name));
        QCOMPARE(entries(), before);
    }

    // A signal ignored by whoever started the tool (nohup, a script's background job) stays
    // ignored: the run goes on to its end.
    void ignoredSignalStaysIgnored() {
        QTemporaryDir dir;
        QProcess process;
        process.setChildProcessModifier([] { std::signal(SIGHUP, SIG_IGN); });
        process.start(QStringLiteral(RENDER_EXE),
                      {"quick", "--count", "100", "--out", dir.filePath("steps/")});
        QVERIFY(process.waitForStarted());
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 60000 && process.state() == QProcess::Running &&
               QDir(dir.filePath("steps")).entryList(QDir::Files | QDir::Hidden).size() < 20) {
            QTest::qWait(20);
        }
        QVERIFY2(process.state() == QProcess::Running, "the run ended before the signal");
        QCOMPARE(::kill(pid_t(process.processId()), SIGHUP), 0);
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 0);
        const QStringList files = QDir(dir.filePath("steps")).entryList(QDir::Files | QDir::Hidden);
        QVERIFY(files.size() > 20);
        QCOMPARE(files.filter(QRegularExpression("^[0-9]+\\.png$")).size(), files.size());
    }

    // A file name is bytes: names that are not UTF-8 are written as given, and messages show
    // their bytes escaped.
    void fileNamesAreTheBytesGiven_data() {
        QTest::addColumn<QByteArray>("out");
        QTest::addColumn<QList<QByteArray>>("steps");
        QTest::addColumn<QByteArray>("file"); // the file that must exist afterwards
        const QList<QByteArray> bubble{"bubble", "--values", "3,2,1"};
        QTest::newRow("gif") << QByteArray("run-\xff.gif") << bubble << QByteArray("run-\xff.gif");
        QTest::newRow("png") << QByteArray("step-\xfe\xff.png")
                             << QList<QByteArray>{"bubble", "--values", "3,2,1", "--first", "2"}
                             << QByteArray("step-\xfe\xff.png");
        QTest::newRow("folder") << QByteArray("steps-\xc3(/") << bubble
                                << QByteArray("steps-\xc3(/1.png");
    }
    void fileNamesAreTheBytesGiven() {
        QFETCH(QByteArray, out);
        QFETCH(QList<QByteArray>, steps);
        QFETCH(QByteArray, file);
        QTemporaryDir dir;
        const QByteArray base = QFile::encodeName(dir.path()) + "/";
        const ByteRun run =
            RunWithBytes(RENDER_EXE, steps + QList<QByteArray>{"--out", base + out});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.err, QByteArray());
        struct stat status {};
        QCOMPARE(::stat((base + file).constData(), &status), 0);
        QVERIFY(S_ISREG(status.st_mode) && status.st_size > 0);
        // Nothing else, such as the name with U+FFFD in place of the bytes; and Qt could not
        // remove the names, so the test does.
        QCOMPARE(RawEntries(base), QList<QByteArray>{file.split('/').front()});
        if (out.endsWith('/')) {
            for (const char* name : {"1.png", "2.png", "3.png", "4.png", "5.png"}) {
                ::unlink((base + out + name).constData());
            }
            QCOMPARE(::rmdir((base + out).constData()), 0);
        } else {
            QCOMPARE(::unlink((base + file).constData()), 0);
        }

        // Under a file that is no folder, with bytes that are no text in its name.
        const QByteArray notFolder = base + "file-\xff";
        const int fd = ::open(notFolder.constData(), O_WRONLY | O_CREAT, 0644);
        QVERIFY(fd >= 0);
        ::close(fd);
        const ByteRun failed =
            RunWithBytes(RENDER_EXE, steps + QList<QByteArray>{"--out", notFolder + "/" + out});
        QCOMPARE(failed.exitCode, 1);
        QVERIFY2(failed.err.startsWith("sortsteps-render: cannot write " + base + "file-\\xFF/") &&
                     failed.err.count('\n') == 1,
                 failed.err.constData());
        QCOMPARE(RawEntries(base), QList<QByteArray>{"file-\xff"});
        ::unlink(notFolder.constData());
    }

    // Without a runtime folder from the session, the tool prints nothing of Qt's and leaves
    // no folder of its own behind.
    void noRuntimeFolderPrintsNothing() {
        QTemporaryDir dir;
        QTemporaryDir tmp;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove("XDG_RUNTIME_DIR");
        environment.insert("TMPDIR", tmp.path());
        const ToolRun run =
            RunTool({"merge", "--values", "3,2,1", "--out", dir.filePath("run.gif")}, environment);
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(QString::fromUtf8(run.err), QString());
        QVERIFY(QFileInfo(dir.filePath("run.gif")).size() > 0);
        QVERIFY(QDir(tmp.path()).isEmpty());
    }

    // --panel draws the lesson panel beside the window, which is the same picture as without
    // it: the step's line lit where the listing puts it, in the GIF too.
    void panelBesideTheWindow() {
        const QStringList run{"insertion", "--values", "300,100,200", "--first"};
        Values values{0, 300, 100, 200};
        RandomSource random;
        RecordingSteps recording;
        FindSort("insertion")->procedure(values, recording, random);
        const auto steps = recording.ShownSteps();
        QTemporaryDir dir;
        for (const int step : {2, 9}) {
            const QString plain = dir.filePath("plain.png");
            const QString panel = dir.filePath("panel.png");
            QCOMPARE(RunTool(run + QStringList{QString::number(step), "--out", plain}).exitCode, 0);
            QCOMPARE(RunTool(run + QStringList{QString::number(step), "--panel", "--out", panel})
                         .exitCode,
                     0);
            const QImage without = QImage(plain).convertToFormat(QImage::Format_RGB32);
            const QImage with = QImage(panel).convertToFormat(QImage::Format_RGB32);
            // The panel, 6600 x 11900 twips from 120 down, reaches below the layout.
            QCOMPARE(with.size(), QSize(1457, 801));
            QCOMPARE(with.copy(QRect(QPoint(0, 0), without.size())), without);
            // The lit band's top: the panel's top, the listing's and the rows before the line.
            int litTop = -1;
            for (int y = 0; y < with.height() && litTop < 0; ++y) {
                if (with.pixel(1300, y) == qRgb(255, 255, 0)) {
                    litTop = y;
                }
            }
            const int line = steps[static_cast<std::size_t>(step) - 1].line;
            QVERIFY(line > 0);
            LessonPanel expected(
                nullptr, [](const std::string&, std::string&) { return std::optional<Values>(); });
            expected.Show(LessonView{"Insertion Sort", ListingOf("insertion"), line, {}, {}});
            const double bandTop = 120 / 15.0 + expected.LineBand(line, QSize(440, 793)).top();
            QVERIFY2(std::abs(litTop - bandTop) <= 1,
                     qPrintable(QString("line %1 lit from row %2").arg(line).arg(litTop)));
        }
        const QString gif = dir.filePath("run.gif");
        QCOMPARE(
            RunTool({"quick", "--count", "60", "--last", "5", "--panel", "--out", gif}).exitCode,
            0);
        QImageReader reader(gif);
        QCOMPARE(reader.imageCount(), 5);
        QCOMPARE(reader.read().size(), QSize(1457, 801));
    }

    // Without a platform chosen and without any display, the tool draws offscreen by itself,
    // at the design's pixels whatever scaling the desktop asks for.
    void runsWithoutADisplay() {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
            environment.remove(name);
        }
        environment.insert("QT_SCALE_FACTOR", "2");
        environment.insert("QT_FONT_DPI", "120");
        QTemporaryDir dir;
        const QString png = dir.filePath("step.png");
        const ToolRun run =
            RunTool({"quick", "--values", "9,8,7", "--first", "2", "--out", png}, environment);
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(QImage(png).size(), QSize(1009, 721));
    }

    // A run longer than the progress delay (a second, made 0 here so that a short run does on
    // any machine) reports on standard error, which is no terminal here, in one line at the
    // end: steps done of how many, the file's size, the time and the rate.
    void longRunEndsWithOneProgressLine() {
        QTemporaryDir dir;
        const QString gif = dir.filePath("run.gif");
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("SORTSTEPS_RENDER_PROGRESS_MS", "0");
        const ToolRun run = RunTool({"shell", "--count", "10", "--out", gif}, environment);
        QCOMPARE(run.exitCode, 0);
        const QString err = QString::fromUtf8(run.err);
        static const QRegularExpression line(
            R"(^sortsteps-render: (\d+) of (\d+) steps, ([\d.]+) (bytes|KB|MB), [\d.]+ s, \d+ frames/s\n$)");
        const QRegularExpressionMatch match = line.match(err);
        QVERIFY2(match.hasMatch(), qPrintable(err));
        QCOMPARE(match.captured(1), match.captured(2));
        // The size is the finished file's.
        const qint64 bytes = QFileInfo(gif).size();
        QVERIFY(bytes > 1024 && bytes < 1024 * 1024);
        QCOMPARE(match.captured(4), QStringLiteral("KB"));
        QCOMPARE(match.captured(3), QString::number(bytes / 1024.0, 'f', 1));
    }
};

QTEST_MAIN(TestRender)
#include "tst_render.moc"
