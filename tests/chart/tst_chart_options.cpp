// The chart tool's command line: count lists and ranges, the sort list, the seed, the size and
// the output, with every kind of bad usage.

#include "chart/chart_options.h"
#include "chart/count_list.h"
#include "options/command_line.h"

#include <QtTest>

using namespace sortsteps;

namespace {

// QCOMPARE has its own overload for QList, so a mismatch reports the sizes or the first index that
// differs.
QList<int> ToList(const std::vector<int>& counts) {
    return QList<int>(counts.begin(), counts.end());
}

// Passes the length together with the pointer, so the conversion does not depend on a terminating
// zero. The entries are only read, and each pointer must be non-null.
QStringList Names(const std::vector<const SortEntry*>& sorts) {
    QStringList names;
    for (const SortEntry* sort : sorts) {
        names << QString::fromUtf8(sort->name.data(), static_cast<int>(sort->name.size()));
    }
    return names;
}

// The list holds only what follows the program name, so its first element is already an option or
// an argument.
ChartOptions Parse(const QStringList& arguments) {
    std::vector<std::string> list;
    for (const QString& argument : arguments) {
        list.push_back(argument.toStdString());
    }
    return ParseChartArguments(list);
}

} // namespace

// Qt Test runs each private slot as a test and pairs a slot with the one of the same name ending
// in _data, calling it once per row. A new case is therefore usually just a new row, and the
// checking slot stays as it is.
class TestChartOptions : public QObject {
    Q_OBJECT
private slots:
    void countLists_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QList<int>>("counts");
        QTest::newRow("one") << "50" << QList<int>{50};
        QTest::newRow("both limits") << "2,400" << QList<int>{2, 400};
        QTest::newRow("sorted, repeats dropped") << "300,20,300,2" << QList<int>{2, 20, 300};
        // The end of a range counts only if a step lands on it: 50, 53, 56 and 59 are taken, and
        // the next, 62, is past 60.
        QTest::newRow("range with step") << "50..60/3" << QList<int>{50, 53, 56, 59};
        QTest::newRow("range without step") << "7..10" << QList<int>{7, 8, 9, 10};
        QTest::newRow("range of one") << "9..9/5" << QList<int>{9};
        // The step does not fit a 32-bit int, yet it is good usage: the start is kept and the next
        // count would lie beyond 400. Adding such a step in int arithmetic would overflow.
        QTest::newRow("step beyond the range") << "2..400/99999999999999" << QList<int>{2};
        QTest::newRow("ranges and counts mixed")
            << "390..400/5,3,10..30/10" << QList<int>{3, 10, 20, 30, 390, 395, 400};
    }
    // The QVERIFY2 must stay ahead of the comparison: it leaves the function when there is no
    // value, so the optional is dereferenced only when it holds a list. Its message is the
    // parser's own error.
    void countLists() {
        QFETCH(QString, list);
        QFETCH(QList<int>, counts);
        std::string error;
        const auto parsed = ParseCountList(list.toStdString(), error);
        QVERIFY2(parsed.has_value(), error.c_str());
        QCOMPARE(ToList(*parsed), counts);
    }

    // Most messages are only fragments, as the check looks for them anywhere after the option's
    // name.
    void badCountLists_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << ""
                               << "\"\" is not a count";
        QTest::newRow("empty item") << "10,,20"
                                    << "\"\" is not a count";
        QTest::newRow("below") << "1"
                               << "1 is out of range 2 to 400";
        QTest::newRow("above") << "401"
                               << "401 is out of range 2 to 400";
        // Twenty digits exceed even an unsigned 64-bit integer, so the text is refused as a
        // number, whereas 401 is read and then found out of range.
        QTest::newRow("huge") << "99999999999999999999"
                              << "is not a count";
        // The value 5 would be in range; it is the sign that is refused.
        QTest::newRow("sign") << "+5"
                              << "\"+5\" is not a count";
        QTest::newRow("not a number") << "ten"
                                      << "\"ten\" is not a count";
        QTest::newRow("range beyond") << "0..10"
                                      << "goes beyond 2 to 400";
        QTest::newRow("range backwards") << "20..10"
                                         << "ends before it starts";
        // A step of 0 would never move on from 10, so it has to be refused before the range is
        // expanded.
        QTest::newRow("step 0") << "10..20/0"
                                << "a step of at least 1";
        QTest::newRow("open range") << "10.."
                                    << "\"10..\" is not a range";
        QTest::newRow("bad step") << "10..20/x"
                                  << "\"10..20/x\" is not a range";
    }
    // ParseCountList is handed only the list, yet its error must already begin with the option's
    // name, because callers pass the text on as it is.
    void badCountLists() {
        QFETCH(QString, list);
        QFETCH(QString, message);
        std::string error;
        QVERIFY(!ParseCountList(list.toStdString(), error).has_value());
        QVERIFY2(QString::fromStdString(error).startsWith("--counts: ") &&
                     QString::fromStdString(error).contains(message),
                 error.c_str());
    }

    // Only --out is given, so every other field must hold its default. The eight sorts here are
    // fewer than the twelve that the unknown sort message in badUsage_data offers: heap, cocktail,
    // comb and radix run only when asked for.
    void defaults() {
        const ChartOptions options = Parse({"--out", "growth.csv"});
        QCOMPARE(options.action, ChartOptions::Action::Run);
        QCOMPARE(ToList(options.counts), ToList(DefaultCounts()));
        QCOMPARE(options.counts.size(), std::size_t(40));
        QCOMPARE(options.counts.front(), 10);
        QCOMPARE(options.counts.back(), 400);
        // The extra parentheses keep the commas inside the braces from being read by the
        // preprocessor as further macro arguments.
        QCOMPARE(Names(options.sorts), (QStringList{"simple", "bubble", "bubble-exit", "selection",
                                                    "insertion", "shell", "quick", "merge"}));
        QCOMPARE(options.seed, RandomSource::kDefaultSeed);
        QVERIFY(!options.logAxes);
        QCOMPARE(options.format, ChartOptions::Format::Csv);
    }

    // Mixes the two ways to give a value, --name=value and --name value. The seed is the largest
    // that 32 bits hold, merge is named twice in different case and must appear once, and the
    // upper-case ending still selects SVG while the path keeps its spelling.
    void everyOption() {
        const ChartOptions options =
            Parse({"--counts=20..40/10", "--seed", "4294967295", "--sorts", "merge,Simple,MERGE",
                   "--log", "--size=640x480", "--out", "chart.SVG"});
        QCOMPARE(options.action, ChartOptions::Action::Run);
        QCOMPARE(ToList(options.counts), (QList<int>{20, 30, 40}));
        QCOMPARE(options.seed, 4294967295u);
        QCOMPARE(Names(options.sorts), (QStringList{"simple", "merge"})); // table order
        QVERIFY(options.logAxes);
        QCOMPARE(options.width, 640);
        QCOMPARE(options.height, 480);
        QCOMPARE(options.out, std::string("chart.SVG"));
        QCOMPARE(options.format, ChartOptions::Format::Svg);
        // 0 is a seed like any other and must not be taken for one that was not given.
        QCOMPARE(Parse({"--out=x.png", "--seed=0"}).format, ChartOptions::Format::Png);
        QCOMPARE(Parse({"--out=x.png", "--seed=0"}).seed, 0u);
    }

    void help() {
        // Help wins over the wrong output ending, although that comes first and would fail on its
        // own.
        QCOMPARE(Parse({"--out", "x.bmp", "--help"}).action, ChartOptions::Action::Help);
        const QString usage = QString::fromStdString(ChartUsage());
        QVERIFY(usage.startsWith("Usage: sortsteps-chart "));
        // The seed is described as every program describes it; the array options it does not take
        // are not described.
        QVERIFY(usage.contains(QString::fromStdString(options::ArrayOptionUsage("seed"))));
        QVERIFY(!usage.contains("--values"));
        // The space at the end matters: without it the text would also match --counts, which the
        // usage must contain.
        QVERIFY(!usage.contains("--count "));
        for (const char* option : {"--counts", "--seed", "--sorts", "--log", "--size", "--out"}) {
            QVERIFY2(usage.contains(option), option);
        }
    }

    // From the unknown option onwards each row carries a valid --out, so the mistake under test is
    // the only one and the error cannot be about a missing output.
    void badUsage_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("nothing") << QStringList{} << "no output given";
        QTest::newRow("empty output") << QStringList{"--out="} << "no output given";
        QTest::newRow("other format") << QStringList{"--out", "x.jpg"}
                                      << "--out: \"x.jpg\" does not end in .csv, .svg or .png";
        QTest::newRow("out without value") << QStringList{"--out"} << "--out needs a value";
        QTest::newRow("out twice")
            << QStringList{"--out=a.csv", "--out=b.csv"} << "--out given more than once";
        // One letter short of --counts: a shortened name is not accepted as the longer option.
        QTest::newRow("unknown option")
            << QStringList{"--out=a.csv", "--count", "50"} << "unknown option \"--count\"";
        QTest::newRow("values") << QStringList{"--out=a.csv", "--values=1,2"}
                                << "unknown option \"--values=1,2\"";
        QTest::newRow("argument") << QStringList{"--out=a.csv", "simple"}
                                  << "unexpected argument \"simple\"";
        QTest::newRow("log with value")
            << QStringList{"--out=a.csv", "--log=yes"} << "--log takes no value";
        QTest::newRow("log twice")
            << QStringList{"--out=a.csv", "--log", "--log"} << "--log given more than once";
        QTest::newRow("counts twice") << QStringList{"--out=a.csv", "--counts=5", "--counts=6"}
                                      << "--counts given more than once";
        QTest::newRow("bad counts") << QStringList{"--out=a.csv", "--counts=1..5"}
                                    << "--counts: the range 1..5 goes beyond 2 to 400";
        // The expected text lists the sorts in order, so renaming or reordering them breaks this
        // row. One added at the end would still pass, as badUsage compares only the beginning.
        QTest::newRow("unknown sort") << QStringList{"--out=a.csv", "--sorts=simple,bogo"}
                                      << "--sorts: unknown sort \"bogo\": use one of simple, "
                                         "bubble, bubble-exit, selection, insertion, shell, "
                                         "quick, merge, heap, cocktail, comb, radix";
        // The comma at the end leaves an empty name behind it, which is an error and is not
        // skipped.
        QTest::newRow("empty sort")
            << QStringList{"--out=a.csv", "--sorts=simple,"} << "--sorts: unknown sort \"\"";
        // The word after --seed is taken as its value even with a leading dash, so the complaint
        // is about the number and not about an unknown option.
        QTest::newRow("negative seed")
            << QStringList{"--out=a.csv", "--seed", "-1"}
            << "--seed must be a whole number from 0 to 4294967295, not \"-1\"";
        // One more than the largest seed; cut down to 32 bits it would pass as 0.
        QTest::newRow("seed too large") << QStringList{"--out=a.csv", "--seed=4294967296"}
                                        << "--seed must be a whole number from 0 to 4294967295, "
                                           "not \"4294967296\"";
        QTest::newRow("seed twice")
            << QStringList{"--out=a.csv", "--seed=1", "--seed=1"} << "--seed given more than once";
        // One pixel below the lower limit, with the other side valid; the next row goes one above
        // the upper limit on the other side.
        QTest::newRow("size small") << QStringList{"--out=a.png", "--size=199x300"}
                                    << "--size: each side must be 200 to 4000 pixels";
        QTest::newRow("size large") << QStringList{"--out=a.png", "--size=300x4001"}
                                    << "--size: each side must be 200 to 4000 pixels";
        QTest::newRow("size one side")
            << QStringList{"--out=a.png", "--size=300"} << "--size: \"300\" is not WIDTHxHEIGHT";
    }
    // The error must be a single line, since the tool prints it as one. The start is compared, so
    // a message may go on after the expected text.
    void badUsage() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const ChartOptions options = Parse(arguments);
        QCOMPARE(options.action, ChartOptions::Action::Fail);
        const QString error = QString::fromStdString(options.error);
        QVERIFY2(error.startsWith(message), qPrintable(error));
        QVERIFY(!error.contains('\n'));
    }
};

// Parsing needs no window system, so a plain QCoreApplication is enough and the test runs without
// a display.
QTEST_GUILESS_MAIN(TestChartOptions)
#include "tst_chart_options.moc"
