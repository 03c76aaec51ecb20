// The benchmark's command line: which runs each set of options plans, every usage error, and
// how the program reports one.

#include "bench/bench_options.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

#include <cmath>

using sortsteps::bench::BenchPlan;
using sortsteps::bench::BenchRun;
using sortsteps::bench::ParseBenchOptions;

namespace {

// Splits a line at spaces and drops empty words, so "" gives an empty list, the case of a program
// started without options. There is no quoting: an argument that itself holds a space can't be
// written this way. The program's own name is not among the words, so ParseBenchOptions is given
// the options alone.
std::vector<std::string> Args(const QString& line) {
    std::vector<std::string> args;
    for (const QString& word : line.split(' ', Qt::SkipEmptyParts)) {
        args.push_back(word.toStdString());
    }
    return args;
}

// One run as "sort/count/show|hide/limit", the limit "end" when the sort runs to its end.
QStringList Describe(const std::vector<BenchRun>& runs) {
    QStringList out;
    for (const BenchRun& r : runs) {
        out << QStringLiteral("%1/%2/%3/%4")
                   .arg(QString::fromStdString(r.sort))
                   .arg(r.count)
                   .arg(r.showSteps ? "show" : "hide")
                   .arg(r.maxSteps ? QString::number(*r.maxSteps) : QStringLiteral("end"));
    }
    return out;
}

// Builds the expected runs of a plan that names no sort: "/30/show/2000" gives
// "simple/30/show/2000", "bubble/30/show/2000" and so on, eight in all. The order of the names
// counts, because the lists are compared item by item.
QStringList EverySort(const QString& rest) {
    QStringList out;
    for (const char* name :
         {"simple", "bubble", "bubble-exit", "selection", "insertion", "shell", "quick", "merge"}) {
        out << QString::fromLatin1(name) + rest;
    }
    return out;
}

} // namespace

// Qt Test calls each private slot as a test and takes its rows from the slot of the same name
// ending in _data. The tests of plans and errors call the parser in this process; the later ones
// start the built program and judge it by its exit code and output.
class TestBenchOptions : public QObject {
    Q_OBJECT
private slots:
    void plans_data() {
        QTest::addColumn<QString>("args");
        QTest::addColumn<QStringList>("runs");
        QTest::addColumn<bool>("render");
        // Only the bare command line adds a ninth run, simple hidden and without a limit. The rows
        // below show that giving a limit, a count or a sort drops it.
        QTest::newRow("no options")
            << "" << EverySort("/400/show/2000") + QStringList{"simple/400/hide/end"} << false;
        QTest::newRow("limit only") << "--max-steps 300" << EverySort("/400/show/300") << false;
        // The default limit of 2000 steps belongs to shown runs: a hidden run has none unless
        // --max-steps sets it, as the next row does.
        QTest::newRow("hidden runs to the end") << "--hide" << EverySort("/400/hide/end") << false;
        QTest::newRow("hidden with limit")
            << "--hide --max-steps 300" << EverySort("/400/hide/300") << false;
        QTest::newRow("count only") << "--count 30" << EverySort("/30/show/2000") << false;
        // The options come in an unusual order here, so the plan must not depend on their
        // position.
        QTest::newRow("one sort, all given") << "--max-steps 7 --show --count 10 --sort bubble-exit"
                                             << QStringList{"bubble-exit/10/show/7"} << false;
        QTest::newRow("sort by its caption")
            << "--sort Quick" << QStringList{"quick/400/show/2000"} << false;
        QTest::newRow("render, sort named in capitals")
            << "--render --sort BUBBLE-EXIT" << QStringList{"bubble-exit/400/show/end"} << true;
        QTest::newRow("one sort hidden")
            << "--sort merge --hide" << QStringList{"merge/400/hide/end"} << false;
        QTest::newRow("values after equals")
            << "--sort=quick --count=20 --max-steps=5" << QStringList{"quick/20/show/5"} << false;
        // Rendering differs from a plain run in two defaults: one sort instead of eight, and no
        // step limit although the steps are shown.
        QTest::newRow("render, Quick Sort at 400 by default")
            << "--render" << QStringList{"quick/400/show/end"} << true;
        QTest::newRow("render one sort and count")
            << "--render --sort merge --count 30" << QStringList{"merge/30/show/end"} << true;
    }
    void plans() {
        QFETCH(QString, args);
        QFETCH(QStringList, runs);
        QFETCH(bool, render);
        const BenchPlan plan = ParseBenchOptions(Args(args));
        // The error is compared first, so that a line that was wrongly refused fails with the
        // parser's own message instead of a mere difference in the runs.
        QCOMPARE(QString::fromStdString(plan.error), QString());
        QVERIFY(!plan.help);
        QCOMPARE(Describe(plan.runs), runs);
        QCOMPARE(plan.render, render);
    }

    void errors_data() {
        QTest::addColumn<QString>("args");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown option") << "--fast"
                                        << "unknown option \"--fast\"";
        QTest::newRow("stray word") << "simple"
                                    << "unexpected argument \"simple\"";
        // The list in the message has twelve names, four more than EverySort: heap, cocktail, comb
        // and radix can be asked for with --sort but are not part of the default plan.
        QTest::newRow("unknown sort")
            << "--sort bogo"
            << "--sort: unknown sort \"bogo\": use one of simple, bubble, bubble-exit, "
               "selection, insertion, shell, quick, merge, heap, cocktail, comb, radix";
        QTest::newRow("sort without name") << "--sort"
                                           << "--sort needs a value";
        QTest::newRow("count without number") << "--hide --count"
                                              << "--count needs a value";
        QTest::newRow("count below 10") << "--count 0"
                                        << "--count must be 10 to 400 in steps of 10, not \"0\"";
        QTest::newRow("count above 400") << "--count 410"
                                         << "--count must be 10 to 400 in steps of 10, not \"410\"";
        // 45 lies within 10 to 400, so this row fails on the step of 10 alone.
        QTest::newRow("count off the step")
            << "--count 45"
            << "--count must be 10 to 400 in steps of 10, not \"45\"";
        // The word after --count is taken as its value even when it begins with a dash; the error
        // is about the range, not about an unknown option "-10".
        QTest::newRow("count negative") << "--count -10"
                                        << "--count must be 10 to 400 in steps of 10, not \"-10\"";
        // The whole word must be a number: reading just the leading 40 would give a valid count
        // and hide the typing error.
        QTest::newRow("count with trailing text")
            << "--count 40x"
            << "--count must be 10 to 400 in steps of 10, not \"40x\"";
        QTest::newRow("limit zero")
            << "--max-steps 0"
            << "--max-steps must be a whole number of at least 1, not \"0\"";
        QTest::newRow("limit not a number")
            << "--max-steps many"
            << "--max-steps must be a whole number of at least 1, not \"many\"";
        QTest::newRow("limit without number") << "--max-steps"
                                              << "--max-steps needs a value";
        // Both values are valid by themselves; the repetition is the error, and neither the first
        // nor the last one wins.
        QTest::newRow("repeated option") << "--sort quick --sort shell"
                                         << "--sort given more than once";
        QTest::newRow("short help") << "-h"
                                    << "unknown option \"-h\"";
        QTest::newRow("show and hide") << "--show --hide"
                                       << "--show and --hide exclude each other";
        QTest::newRow("help with a value") << "--help=1"
                                           << "--help takes no value";
        QTest::newRow("render with a limit")
            << "--render --max-steps 5"
            << "--render draws every step: --show, --hide and --max-steps do not apply";
    }
    void errors() {
        QFETCH(QString, args);
        QFETCH(QString, message);
        const BenchPlan plan = ParseBenchOptions(Args(args));
        QCOMPARE(QString::fromStdString(plan.error), message);
        // A refused line must leave no runs behind, not even those of the options read before the
        // error.
        QVERIFY(plan.runs.empty());
    }

    // The program itself: a usage error is one line on stderr and status 2 before any window
    // exists; --help prints the usage and succeeds.
    void program_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<bool>("usageOnStdout");
        QTest::newRow("bad count") << QStringList{"--count", "5"} << 2 << false;
        QTest::newRow("unknown option") << QStringList{"--sort", "simple", "--x"} << 2 << false;
        // The name holds an escape sequence and a line break. Echoed as they are, they would split
        // the one-line message and reach the terminal as commands.
        QTest::newRow("control characters in a sort name")
            << QStringList{"--sort", "a\x1b[2J\nb"} << 2 << false;
        QTest::newRow("help") << QStringList{"--help"} << 0 << true;
    }
    void program() {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(bool, usageOnStdout);
        QProcess process;
        // The arguments go to the program as a list, without a shell or Args in between, so the
        // control characters arrive unchanged.
        process.start(QStringLiteral(BENCH_EXE), args);
        QVERIFY(process.waitForFinished(30000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), exitCode);
        const QByteArray out = process.readAllStandardOutput();
        const QByteArray err = process.readAllStandardError();
        if (usageOnStdout) {
            QVERIFY(out.startsWith("Usage: sortsteps-bench"));
            QVERIFY(err.isEmpty());
        } else {
            QVERIFY(out.isEmpty());
            QCOMPARE(err.count('\n'), 1);
            QVERIFY(err.startsWith("sortsteps-bench: "));
            // The final line break, the one counted above, is left out of the check. The cast
            // matters where char is signed: a UTF-8 byte of 0x80 or more would be negative there
            // and pass for a control character.
            for (const char c : err.chopped(1)) {
                QVERIFY2(static_cast<unsigned char>(c) >= 0x20 && c != 0x7f, err.constData());
            }
        }
    }

    // The render benchmark prints its GIF's size and speed, and, where gifsicle is installed,
    // what gifsicle -O3 (lossless) makes of the same file, which the tool's own GIF does not
    // exceed for this run.
    void renderSizeBesideGifsicle() {
        QProcess process;
        process.start(QStringLiteral(BENCH_EXE), {"--render", "--sort", "bubble", "--count", "10"});
        QVERIFY(process.waitForFinished(120000));
        QCOMPARE(process.exitCode(), 0);
        // The output has to be a single JSON object. Anything else parses to an empty object,
        // whose missing values read as "" and 0, so the checks below fail.
        const QJsonObject line =
            QJsonDocument::fromJson(process.readAllStandardOutput().trimmed()).object();
        QCOMPARE(line.value("render").toString(), QStringLiteral("bubble"));
        QVERIFY(line.value("frames").toInt() > 10);
        QVERIFY(line.value("frames_per_s").toDouble() > 0);
        const double bytes = line.value("bytes").toDouble();
        QVERIFY(bytes > 0);
        if (QStandardPaths::findExecutable("gifsicle").isEmpty()) {
            // Without gifsicle the key must be absent, not zero, and the test ends as skipped
            // after the checks that need no comparison.
            QVERIFY(!line.contains("gifsicle_O3_bytes"));
            QSKIP("gifsicle is not installed: no size to compare with");
        }
        const double gifsicle = line.value("gifsicle_O3_bytes").toDouble();
        QVERIFY(gifsicle > 0);
        QVERIFY2(bytes <= gifsicle, qPrintable(QString("%1 > %2").arg(bytes).arg(gifsicle)));
        // The program prints the ratio to four decimals, so the expected value is rounded
        // likewise: 1000 bytes against 3000 give 0.3333. QCOMPARE allows doubles only a tiny
        // relative difference, and the unrounded quotient would generally fail.
        QCOMPARE(line.value("bytes_to_gifsicle").toDouble(),
                 std::round(bytes / gifsicle * 1e4) / 1e4);
    }
};

// This main creates no application object. None is needed here, since the tests wait for their
// processes with blocking calls and run no event loop.
QTEST_APPLESS_MAIN(TestBenchOptions)
#include "tst_bench_options.moc"
