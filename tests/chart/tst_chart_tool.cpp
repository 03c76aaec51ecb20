// sortsteps-chart as a user runs it: the table against recordings of the same runs and against
// the trace tool, the step counts the sorts are known to take, the charts it writes, and bad
// usage.

#include "sorting/fill.h"
#include "sorting/random_source.h"
#include "sorting/recording_steps.h"
#include "sorting/sort_table.h"
#include "sorting/sorts.h"

#include "full_disk.h"
#include "tool_run.h"

#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QtTest>

#include <map>
#include <sys/stat.h>
#include <unistd.h>

using namespace sortsteps;

namespace {

using Result = ToolRun;

Result Run(const char* program, const QStringList& arguments) {
    return RunProgram(QString::fromUtf8(program), arguments);
}

using Table = std::map<std::pair<int, QString>, qulonglong>;

// The rows of a CSV written by the tool; fails the test on any malformed line.
Table ReadCsv(const QString& path, QStringList* order = nullptr,
              const QByteArray& measure = "steps") {
    // A file that cannot be opened, a wrong header or a bad row all give back an empty table,
    // which the callers notice by comparing its size with the number of rows they expect.
    QFile file(path);
    Table table;
    if (!file.open(QIODevice::ReadOnly)) {
        return table;
    }
    const QList<QByteArray> lines = file.readAll().split('\n');
    // Splitting a text that ends in a newline leaves an empty last piece, so a non-empty one means
    // that the last line was cut short. The header must name the measure asked for, which catches
    // a tool that writes the right figures under the wrong heading.
    if (lines.size() < 2 || lines.front() != "count,sort," + measure || !lines.back().isEmpty()) {
        return table;
    }
    // Skips the header and the empty last piece: 320 rows split into 322 pieces, and the loop runs
    // from 1 to 320.
    for (int l = 1; l + 1 < lines.size(); ++l) {
        const QList<QByteArray> cells = lines[l].split(',');
        bool countOk = false;
        bool stepsOk = false;
        // value() gives an empty array for a missing cell, where indexing would be out of bounds.
        // A short row thus reaches the size check below, and cells[1] is read only after that.
        const int count = cells.value(0).toInt(&countOk);
        const qulonglong steps = cells.value(2).toULongLong(&stepsOk);
        if (cells.size() != 3 || !countOk || !stepsOk) {
            return {};
        }
        // A repeated count and sort overwrites the earlier row, so duplicates show up as a table
        // smaller than expected.
        table[{count, QString::fromUtf8(cells[1])}] = steps;
        if (order != nullptr) {
            *order << QString::fromUtf8(lines[l]);
        }
    }
    return table;
}

// The same run recorded in this process: the array start-up shows with this count, from a
// generator started afresh, which then gives the quick sort its pivots.
qulonglong RecordedSteps(const QString& sort, int count, std::uint32_t seed) {
    // One generator serves both calls, and the array has to be drawn first. A second generator, or
    // the other order, would hand the quick sort different pivots and so a different step count.
    RandomSource random(seed);
    Values values = StartupArray(count, random);
    RecordingSteps recording;
    // The result of the lookup is used unchecked, so the name must be one that the table knows;
    // the callers take it from rows the tool has written.
    FindSort(sort.toStdString())->procedure(values, recording, random);
    return recording.StepCount();
}

// The steps sortsteps-trace reports in its Done record, or -1.
qlonglong TracedSteps(const QStringList& arguments) {
    // The Done record is the last line. Trimming removes the final newline, which would otherwise
    // leave an empty last piece. With no output at all the split still gives one empty piece, so
    // back() is valid and the parse yields an empty object, which ends in -1.
    const Result trace = Run(TRACE_EXE, arguments);
    const QList<QByteArray> lines = trace.out.trimmed().split('\n');
    const QJsonObject done = QJsonDocument::fromJson(lines.back()).object();
    if (trace.exitCode != 0 || done.value("call").toString() != "Done") {
        return -1;
    }
    return done.value("steps").toInteger();
}

// The closing record of sortsteps-trace --counts.
QJsonObject TracedCounts(const QStringList& arguments) {
    // For the trace tool --counts is a flag without a value, unlike the chart tool's option of the
    // same name. The exit status is not looked at here; the caller checks that the record calls
    // itself Counts.
    const Result trace = Run(TRACE_EXE, arguments + QStringList{"--counts"});
    const QList<QByteArray> lines = trace.out.trimmed().split('\n');
    return QJsonDocument::fromJson(lines.back()).object();
}

// An unreadable file and an empty one look the same, so a caller comparing two files should first
// make sure that one of them has content.
QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Each test starts the built program as a process of its own and judges it by exit status, output
// and the files it leaves. All of them share one temporary folder, which goes away with the
// object. Several tests write the same file name again for each row, so a file is to be read right
// after the run that made it.
class TestChartTool : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

    // Only puts the path together; nothing is created, which the tests for files that must not
    // exist rely on.
    QString Path(const QString& name) const { return dir_.filePath(name); }

private slots:
    // Given nothing but an output, the tool takes 40 counts and 8 sorts, so 320 rows. The map
    // holds distinct pairs and the list holds lines; both being 320 shows that no pair is
    // repeated.
    void defaultTableHasEveryCountAndSort() {
        const Result result = Run(CHART_EXE, {"--out", Path("growth.csv")});
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.out, QByteArray());
        QStringList order;
        const Table table = ReadCsv(Path("growth.csv"), &order);
        QCOMPARE(table.size(), std::size_t(320));
        QCOMPARE(order.size(), 320);
        // Count order, then table order.
        QCOMPARE(order[0], QString("10,simple,90"));
        // With eight sorts to a count, row 7 is the last for 10 and row 8 the first for 20.
        QVERIFY(order[7].startsWith("10,merge,"));
        QVERIFY(order[8].startsWith("20,simple,"));
        QCOMPARE(order[319], QString("400,merge,798"));

        // At count 50 the arrays are those of start-up itself.
        for (const SortEntry& entry : ButtonSorts()) {
            const QString name = QString::fromUtf8(entry.name.data(), int(entry.name.size()));
            // The trace tool gets only the sort's name here and so uses its own default count and
            // seed. The cast is needed because QCOMPARE wants both sides of one type, and
            // TracedSteps is signed to have room for its -1.
            QCOMPARE(qlonglong(table.at({50, name})), TracedSteps({name}));
        }
    }

    // The trace tool makes the same arrays from --count and --seed.
    void stepsMatchTheTraceTool_data() {
        QTest::addColumn<QString>("seed");
        QTest::addColumn<bool>("everySort");
        QTest::newRow("fixed state") << "5489" << false;
        QTest::newRow("seed 77") << "77" << false;
        // The rows before this one leave --sorts out and so cover only the default sorts; this one
        // names every sort in the table.
        QTest::newRow("every sort, seed 77") << "77" << true;
    }
    void stepsMatchTheTraceTool() {
        QFETCH(QString, seed);
        QFETCH(bool, everySort);
        QStringList args{"--counts", "10,120", "--seed", seed, "--out", Path("traced.csv")};
        if (everySort) {
            // --sorts takes its names separated by commas alone, so the spaces in the list are
            // removed.
            args << "--sorts" << QString::fromStdString(SortNames()).remove(' ');
        }
        const Result result = Run(CHART_EXE, args);
        QCOMPARE(result.exitCode, 0);
        const Table table = ReadCsv(Path("traced.csv"));
        QCOMPARE(table.size(), 2 * (everySort ? kSortCount : kButtonSorts));
        // A key is the count and then the sort, while the trace tool takes the sort first. Each
        // row costs one run of that tool, which is why only two counts are used.
        for (const auto& [key, steps] : table) {
            QCOMPARE(qlonglong(steps), TracedSteps({key.second, "--count",
                                                    QString::number(key.first), "--seed", seed}));
        }
    }

    void stepsMatchRecordedRuns_data() {
        QTest::addColumn<QStringList>("seed");
        QTest::addColumn<std::uint32_t>("engineSeed");
        // No option is given, yet the recording is seeded with 5489, so this row also pins the
        // seed that the tool uses when none is named.
        QTest::newRow("fixed state") << QStringList{} << std::uint32_t(5489);
        QTest::newRow("seed 0") << QStringList{"--seed", "0"} << std::uint32_t(0);
        QTest::newRow("seed 123456789")
            << QStringList{"--seed=123456789"} << std::uint32_t(123456789);
    }
    void stepsMatchRecordedRuns() {
        QFETCH(QStringList, seed);
        QFETCH(std::uint32_t, engineSeed);
        // The range gives 130 and 265, which makes six counts with the four before it, and 48 rows
        // with the eight default sorts. 2 is the smallest count allowed.
        const Result result = Run(CHART_EXE, QStringList{"--counts", "2,3,10,37,130..265/135"} +
                                                 seed + QStringList{"--out", Path("seeded.csv")});
        QCOMPARE(result.exitCode, 0);
        const Table table = ReadCsv(Path("seeded.csv"));
        QCOMPARE(table.size(), std::size_t(6 * 8));
        for (const auto& [key, steps] : table) {
            QCOMPARE(steps, RecordedSteps(key.second, key.first, engineSeed));
        }
    }

    void knownStepCounts_data() {
        QTest::addColumn<QString>("sort");
        QTest::addColumn<int>("count");
        QTest::addColumn<qulonglong>("steps");
        // n(n - 1) for Simple Sort, n(n - 1)/2 + n - 1 for Bubble and Selection Sort,
        // 2(n - 1) for Merge Sort, and Shell Sort's one step per element of every pass.
        QTest::newRow("simple 400") << "simple" << 400 << qulonglong(159600);
        QTest::newRow("simple 10") << "simple" << 10 << qulonglong(90);
        // 400 * 399 / 2 is 79800, and the 399 added to it give 80199.
        QTest::newRow("bubble 400") << "bubble" << 400 << qulonglong(80199);
        // 130 * 129 / 2 is 8385, and 129 more give 8514.
        QTest::newRow("selection 130") << "selection" << 130 << qulonglong(8514);
        QTest::newRow("merge 400") << "merge" << 400 << qulonglong(798);
        QTest::newRow("merge 2") << "merge" << 2 << qulonglong(2);
        QTest::newRow("shell 400") << "shell" << 400 << qulonglong(6 * 400 - 543);
        QTest::newRow("shell 10") << "shell" << 10 << qulonglong(15);
    }
    void knownStepCounts() {
        QFETCH(QString, sort);
        QFETCH(int, count);
        QFETCH(qulonglong, steps);
        // Two seeds give two different arrays but must give the same figure, because the step
        // counts of these sorts depend on the number of elements alone. A sort whose steps vary
        // with the values does not belong in this table.
        for (const char* seed : {"5489", "77"}) {
            const Result result = Run(CHART_EXE, {"--counts", QString::number(count), "--sorts",
                                                  sort, "--seed", seed, "--out", Path("one.csv")});
            QCOMPARE(result.exitCode, 0);
            const Table table = ReadCsv(Path("one.csv"));
            QCOMPARE(table.size(), std::size_t(1));
            QCOMPARE(table.at({count, sort}), steps);
        }
    }

    // Every measure of every shape is what sortsteps-trace --counts says of the same run.
    void measuresMatchTheTraceTool_data() {
        QTest::addColumn<QString>("shape");
        for (const char* shape :
             {"random", "ascending", "descending", "nearly-sorted", "few-distinct"}) {
            QTest::newRow(shape) << shape;
        }
    }
    void measuresMatchTheTraceTool() {
        QFETCH(QString, shape);
        std::map<QString, Table> tables;
        // The steps run names its measure too, so all four tables are made by the same kind of
        // command. The file name carries shape and measure, so no run overwrites another's.
        for (const QString measure : {"steps", "comparisons", "exchanges", "moves"}) {
            const QString out = Path(shape + "-" + measure + ".csv");
            const Result result = Run(CHART_EXE, {"--counts", "10,50", "--shape", shape,
                                                  "--measure", measure, "--out", out});
            QCOMPARE(result.exitCode, 0);
            // Passing the measure on makes ReadCsv insist that the header names it.
            tables[measure] = ReadCsv(out, nullptr, measure.toUtf8());
            QCOMPARE(tables[measure].size(), std::size_t(2 * 8));
        }
        // The keys of the steps table stand for all four tables. One run of the trace tool reports
        // every measure, so 16 runs are enough to check 64 figures.
        for (const auto& [key, steps] : tables["steps"]) {
            const QJsonObject counts =
                TracedCounts({key.second, "--count", QString::number(key.first), "--shape", shape});
            // Has to come before the figures: a record of another kind would lack the fields, and
            // a missing field reads as 0.
            QCOMPARE(counts.value("call").toString(), QString("Counts"));
            for (const auto& [measure, table] : tables) {
                // The record's fields bear the same names as the values of --measure, so one
                // string serves for both. at() throws on a key that a table lacks, where indexing
                // would quietly add a 0.
                QCOMPARE(qlonglong(table.at(key)), counts.value(measure).toInteger());
            }
        }
    }

    // Counts that depend on n alone, and the shapes' best and worst cases.
    void knownMeasures_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("sort");
        QTest::addColumn<int>("count");
        QTest::addColumn<qulonglong>("figure");
        QTest::newRow("simple comparisons 10")
            << QStringList{"--measure=comparisons"} << "simple" << 10 << qulonglong(81);
        // One comparison for each pair, 400 * 399 / 2. The 80199 steps of the same sort and count
        // are 399 more.
        QTest::newRow("bubble comparisons 400")
            << QStringList{"--measure=comparisons"} << "bubble" << 400 << qulonglong(79800);
        QTest::newRow("selection exchanges 130")
            << QStringList{"--measure=exchanges"} << "selection" << 130 << qulonglong(129);
        // 50 * 49 / 2 is 1225, and 49 more give 1274.
        QTest::newRow("insertion moves, descending 50")
            << QStringList{"--measure=moves", "--shape=descending"} << "insertion" << 50
            << qulonglong(1274);
        // On an array already in order the sort stops early, so the figure is just 50. The
        // descending row below takes 1275 steps, or 50 * 51 / 2, which shows that the shape really
        // reaches the sort.
        QTest::newRow("bubble-exit steps, ascending 50")
            << QStringList{"--shape=ascending"} << "bubble-exit" << 50 << qulonglong(50);
        QTest::newRow("bubble-exit steps, descending 50")
            << QStringList{"--shape=descending"} << "bubble-exit" << 50 << qulonglong(1275);
        QTest::newRow("insertion steps, ascending 50")
            << QStringList{"--shape=ascending"} << "insertion" << 50 << qulonglong(245);
        QTest::newRow("insertion steps, descending 50")
            << QStringList{"--shape=descending"} << "insertion" << 50 << qulonglong(1421);
        // The pivots come from the generator, and no seed is given, so this figure and the next
        // hold only for the default seed. A change to that seed, or to how pivots are drawn,
        // alters them even when the sort is still right.
        QTest::newRow("quick steps, ascending 50")
            << QStringList{"--shape=ascending"} << "quick" << 50 << qulonglong(108);
        QTest::newRow("quick steps, descending 50")
            << QStringList{"--shape=descending"} << "quick" << 50 << qulonglong(141);
    }
    void knownMeasures() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, sort);
        QFETCH(int, count);
        QFETCH(qulonglong, figure);
        const Result result =
            Run(CHART_EXE, arguments + QStringList{"--counts", QString::number(count), "--sorts",
                                                   sort, "--out", Path("known.csv")});
        QCOMPARE(result.exitCode, 0);
        // ReadCsv needs the measure for the header, so it is picked out of the row's own
        // arguments; 10 is the length of "--measure=". A row must use that form, since a measure
        // given as a separate word would not be found here.
        QString measure = "steps";
        for (const QString& argument : arguments) {
            if (argument.startsWith("--measure=")) {
                measure = argument.mid(10);
            }
        }
        const Table table = ReadCsv(Path("known.csv"), nullptr, measure.toUtf8());
        QCOMPARE(table.size(), std::size_t(1));
        QCOMPARE(table.at({count, sort}), figure);
    }

    // The defaults, given: the same bytes as without them; another measure names itself.
    void defaultsGivenChangeNothing() {
        // Six counts keep these runs short while still giving the chart lines to draw.
        const QStringList counts{"--counts", "10..60/10"};
        QVERIFY(Run(CHART_EXE, counts + QStringList{"--out", Path("plain.svg")}).exitCode == 0);
        QVERIFY(Run(CHART_EXE, counts + QStringList{"--measure", "steps", "--shape", "random",
                                                    "--out", Path("given.svg")})
                    .exitCode == 0);
        QVERIFY(Run(CHART_EXE, counts + QStringList{"--out", Path("plain.csv")}).exitCode == 0);
        QVERIFY(Run(CHART_EXE, counts + QStringList{"--measure=steps", "--shape=random", "--out",
                                                    Path("given.csv")})
                    .exitCode == 0);
        // Contents gives an empty array for a missing file, so without this check two missing
        // files would compare as equal.
        QVERIFY(!Contents(Path("plain.svg")).isEmpty());
        // Comparing bytes works only as long as the chart holds nothing that changes from run to
        // run, such as the time it was made.
        QCOMPARE(Contents(Path("given.svg")), Contents(Path("plain.svg")));
        QCOMPARE(Contents(Path("given.csv")), Contents(Path("plain.csv")));

        QVERIFY(Run(CHART_EXE,
                    counts + QStringList{"--measure=exchanges", "--out", Path("exchanges.svg")})
                    .exitCode == 0);
        const QByteArray svg = Contents(Path("exchanges.svg"));
        QVERIFY(svg.contains("Exchanges of each sort against the element count"));
        // The capital letter counts: this looks for any title or label still worded for the
        // default measure.
        QVERIFY(!svg.contains("Steps"));
    }

    void chartsOfTheAskedSize_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QSize>("size");
        // With no --size both formats must come out at 960 by 600; the rows with a size of their
        // own also switch the axes.
        QTest::newRow("png") << "chart.png" << QStringList{} << QSize(960, 600);
        QTest::newRow("png log, own size")
            << "chart.png" << QStringList{"--log", "--size=1200x700"} << QSize(1200, 700);
        QTest::newRow("svg") << "chart.svg" << QStringList{} << QSize(960, 600);
        QTest::newRow("svg log, own size")
            << "chart.svg" << QStringList{"--log", "--size=640x480"} << QSize(640, 480);
    }
    void chartsOfTheAskedSize() {
        QFETCH(QString, file);
        QFETCH(QStringList, options);
        QFETCH(QSize, size);
        // Two rows share each file name. Without this, a run that wrote nothing could pass on the
        // chart left by the row before.
        QFile::remove(Path(file));
        // No platform set: the tool picks one that needs no display.
        QProcess process;
        // Starts from the full environment and takes out only the display settings, so whatever
        // else the program needs to start, such as library paths, stays in place.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove("QT_QPA_PLATFORM");
        environment.remove("DISPLAY");
        environment.remove("WAYLAND_DISPLAY");
        process.setProcessEnvironment(environment);
        // The list comes to 2, 10, 140, 270 and 400, which takes in both ends of the allowed
        // range.
        process.start(CHART_EXE,
                      options + QStringList{"--counts=2,10..400/130", "--out", Path(file)});
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitCode(), 0);

        if (file.endsWith(".png")) {
            // An image that cannot be loaded is null and has size 0 by 0, so the comparison below
            // also covers a missing or damaged file.
            const QImage image(Path(file));
            QCOMPARE(image.size(), size);
            // Far more than a blank page's colours: lines, marks, labels.
            QSet<QRgb> colours;
            // Every third pixel each way is enough and saves most of the work: 960 by 600 gives
            // 320 * 200, or 64000 samples.
            for (int y = 0; y < image.height(); y += 3) {
                for (int x = 0; x < image.width(); x += 3) {
                    colours.insert(image.pixel(x, y));
                }
            }
            QVERIFY2(colours.size() > 50, qPrintable(QString::number(colours.size())));
        } else {
            QSvgRenderer renderer(Path(file));
            QVERIFY(renderer.isValid());
            QCOMPARE(renderer.viewBox(), QRect(QPoint(0, 0), size));
            QFile svg(Path(file));
            QVERIFY(svg.open(QIODevice::ReadOnly));
            const QString text = QString::fromUtf8(svg.readAll());
            // Its width and height in millimetres are the asked pixels at 96 per inch.
            const QRegularExpression dimensions(
                QStringLiteral(R"(<svg width="([0-9.]+)mm" height="([0-9.]+)mm")"));
            const QRegularExpressionMatch match = dimensions.match(text);
            QVERIFY(match.hasMatch());
            // 960 pixels are 254 mm, and 254 / 25.4 * 96 leads back to 960. Rounding absorbs the
            // decimals that the file cuts off, as with 640 pixels, which are 169.333... mm.
            QCOMPARE(qRound(match.captured(1).toDouble() / 25.4 * 96), size.width());
            QCOMPARE(qRound(match.captured(2).toDouble() / 25.4 * 96), size.height());
            // Each default sort must be labelled exactly once. The count is of plain substrings,
            // so it relies on no title being contained in another text of the chart, another
            // sort's title included.
            for (const SortEntry& entry : ButtonSorts()) {
                QCOMPARE(text.count(QString::fromUtf8(entry.title.data(), int(entry.title.size()))),
                         1);
            }
            QVERIFY(text.contains("N * N"));
            QVERIFY(text.contains("N Lg(N)"));
            // Every text is placed by its anchor, so that it stays in place in another font:
            // the title by its middle at the middle of the image.
            const QRegularExpression element(QStringLiteral("<text\\b[^>]*>"));
            // The loop checks nothing if the pattern finds no text at all, so the elements are
            // counted and the total compared afterwards.
            int texts = 0;
            for (const QRegularExpressionMatch& t : element.globalMatch(text)) {
                QVERIFY2(t.captured().contains(QRegularExpression(
                             QStringLiteral(R"re(text-anchor="(start|middle|end)")re"))),
                         qPrintable(t.captured()));
                ++texts;
            }
            // At least 13 texts: one title for each of the eight sorts, the two N formulas looked
            // for above, and three more.
            QVERIFY(texts >= 8 + 2 + 3);
            // Finds the title by its opening words, which belong to the default measure. The
            // pattern expects x as the first attribute and the anchor somewhere after it, so
            // writing the attributes in another order would break the match.
            const QRegularExpressionMatch title =
                QRegularExpression(
                    QStringLiteral(
                        R"re(<text x="([\d.]+)"[^>]*text-anchor="middle"[^>]*>Steps of each)re"))
                    .match(text);
            QVERIFY(title.hasMatch());
            // Half of 960 is 480. QCOMPARE compares doubles with a small tolerance, so the decimal
            // text need not give back the exact value.
            QCOMPARE(title.captured(1).toDouble(), size.width() / 2.0);
        }
    }

    void badUsageWritesNothing_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("unknown sort")
            << QStringList{"--sorts=bogo"} << QByteArray("--sorts: unknown sort \"bogo\"");
        QTest::newRow("count out of range")
            << QStringList{"--counts=401"} << QByteArray("--counts: 401 is out of range");
        QTest::newRow("unknown measure")
            << QStringList{"--measure=swaps"}
            << QByteArray("--measure must be one of steps, comparisons, exchanges, moves, not "
                          "\"swaps\"");
        QTest::newRow("unknown shape")
            << QStringList{"--shape=sorted"} << QByteArray("--shape must be one of random,");
        QTest::newRow("shape twice") << QStringList{"--shape=random", "--shape=random"}
                                     << QByteArray("--shape given more than once");
        // A line feed and a control byte inside the value must come out as visible escapes.
        // Printed raw, the line feed would split the message in two and fail the newline count in
        // badUsageWritesNothing.
        QTest::newRow("control characters escaped")
            << QStringList{QString("--sorts=a\nb\x01")}
            << QByteArray("--sorts: unknown sort \"a\\nb\\x01\"");
    }
    void badUsageWritesNothing() {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, message);
        // No other test writes this name, so if the file exists at the end, one of these runs has
        // made it.
        const QString out = Path("bad.csv");
        // The output is valid and comes last, which leaves the row's own argument as the only
        // mistake.
        const Result result = Run(CHART_EXE, arguments + QStringList{"--out", out});
        // 2 stands for bad usage, as opposed to the 1 that unwritableFileFails expects when a run
        // could not save its chart.
        QCOMPARE(result.exitCode, 2);
        QCOMPARE(result.out, QByteArray());
        QVERIFY2(result.err.startsWith("sortsteps-chart: " + message), result.err.constData());
        // Exactly one newline, and by the next check it is the last character: the message is one
        // complete line.
        QCOMPARE(result.err.count('\n'), 1);
        QVERIFY(result.err.endsWith('\n'));
        QVERIFY(!QFile::exists(out));
    }

    // The arguments are good and only the folder is missing. The tool must report that without
    // creating the folder.
    void unwritableFileFails() {
        const QString out = Path("missing/folder/growth.csv");
        const Result result = Run(CHART_EXE, {"--counts=10", "--out", out});
        QCOMPARE(result.exitCode, 1);
        QVERIFY2(result.err.startsWith("sortsteps-chart: cannot write "), result.err.constData());
        QVERIFY(!QFile::exists(out));
    }

    // A full disk fails every format the same way: one line naming the file and the system's
    // reason, exit status 1, and nothing left on the disk.
    void fullDiskFailsWithTheReason_data() {
        QTest::addColumn<QString>("file");
        QTest::newRow("csv") << "growth.csv";
        QTest::newRow("svg") << "growth.svg";
        QTest::newRow("png") << "growth.png";
    }
    void fullDiskFailsWithTheReason() {
        QFETCH(QString, file);
        const FullDisk disk;
        // Where the small disk cannot be set up the test is skipped with the reason, so a machine
        // without that ability does not count as a failure.
        if (!disk.Mounted()) {
            QSKIP(qPrintable(disk.Why()));
        }
        const QString out = disk.FilePath(file);
        // Few counts: a run of over a second would add its progress line.
        const Result result = Run(CHART_EXE, {"--counts=10..100/10", "--out", out});
        QCOMPARE(result.exitCode, 1);
        QCOMPARE(result.out, QByteArray());
        // The whole output is compared, so a second line, such as a warning from a library, fails
        // the test as well.
        QCOMPARE(QString::fromUtf8(result.err),
                 "sortsteps-chart: cannot write " + out + ": No space left on device\n");
        // Not even a partly written or temporary file may stay behind after the failure.
        QCOMPARE(disk.Entries(), QStringList());
    }

    // A file name is bytes: one that is not UTF-8 is written as given, and a message shows
    // its bytes escaped.
    void fileNameIsTheBytesGiven() {
        const QByteArray folder = QFile::encodeName(dir_.path());
        // The bytes FF and FE cannot occur in UTF-8. A QString would replace them, which is why
        // this test keeps names as QByteArray and starts the tool through RunWithBytes.
        const QByteArray name = folder + "/growth-\xff\xfe.csv";
        ByteRun run = RunWithBytes(CHART_EXE, {"--counts=10", "--out", name});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.err, QByteArray());
        struct stat status {};
        // Asks the system directly, because QFile takes a QString and would look for a different
        // name.
        QCOMPARE(::stat(name.constData(), &status), 0);
        QVERIFY(status.st_size > 0);
        QVERIFY(!QFile::exists(QFile::decodeName(name))); // the name with U+FFFD in its place
        ::unlink(name.constData());                       // which Qt could not remove

        // The folder does not exist, so the run fails and has to print the name: FF is shown as
        // \xFF and the escape character as \e, which keeps raw bytes away from the terminal.
        run = RunWithBytes(CHART_EXE, {"--counts=10", "--out", folder + "/missing-\xff\x1b/g.svg"});
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.err, "sortsteps-chart: cannot write " + folder +
                              "/missing-\\xFF\\e/g.svg: No such file or directory\n");
    }

    // Without a runtime folder from the session, a chart run prints nothing of Qt's and
    // leaves no folder of its own behind.
    void noRuntimeFolderPrintsNothing_data() {
        QTest::addColumn<QString>("file");
        QTest::newRow("svg") << "quiet.svg";
        QTest::newRow("png") << "quiet.png";
    }
    void noRuntimeFolderPrintsNothing() {
        QFETCH(QString, file);
        QTemporaryDir tmp;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Without this variable Qt warns on the error stream and makes a runtime folder under the
        // temporary directory. Pointing TMPDIR at a fresh, empty folder lets the last check see
        // anything left there.
        environment.remove("XDG_RUNTIME_DIR");
        environment.insert("TMPDIR", tmp.path());
        const Result result =
            RunProgram(CHART_EXE, {"--counts=10,20", "--out", Path(file)}, environment);
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(QString::fromUtf8(result.err), QString());
        // Shows that the chart was really written; a silent run that did nothing would pass the
        // other checks.
        QVERIFY(QFileInfo(Path(file)).size() > 0);
        QVERIFY(QDir(tmp.path()).isEmpty());
    }

    // Help that was asked for is a success: it goes to standard output with status 0, while the
    // messages for bad usage go to the error stream.
    void help() {
        const Result result = Run(CHART_EXE, {"--help"});
        QCOMPARE(result.exitCode, 0);
        QVERIFY(result.out.startsWith("Usage: sortsteps-chart "));
        QCOMPARE(result.err, QByteArray());
    }
};

// Unlike the test of the options, this one loads SVG documents with text through QSvgRenderer, and
// Qt's fonts need a GUI application object.
QTEST_MAIN(TestChartTool)
#include "tst_chart_tool.moc"
