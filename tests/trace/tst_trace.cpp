// sortsteps-trace as a user runs it: its records against an in-process recording of the same
// run, the exact line format, the start-up array and generator state, and every usage error.

#include "sorting/counted_run.h"
#include "sorting/fill.h"
#include "sorting/listings.h"
#include "sorting/random_source.h"
#include "sorting/recording_steps.h"
#include "sorting/rounding.h"
#include "sorting/sort_table.h"
#include "sorting/sorts.h"
#include "tool_run.h"
#include "trace/json_lines_steps.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

#include <set>

using namespace sortsteps;

namespace {

using Result = ToolRun;

// TRACE_EXE must be a string literal defined by the build, since QStringLiteral takes nothing
// else. The result carries the exit code and the two output streams apart, so a test can demand
// that one of them is empty.
Result RunTrace(const QStringList& arguments) {
    return RunProgram(QStringLiteral(TRACE_EXE), arguments);
}

// QJsonObject keeps its keys sorted, so two objects with the same members give the same text:
// {"b":1,"a":2} and {"a":2,"b":1} both become {"a":2,"b":1}. Key order is therefore invisible to
// comparisons made through this, and recordLines() checks it on the raw bytes instead.
QString Normalized(const QJsonObject& object) {
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// Each output line parsed on its own, in a form that compares equal whatever the key order.
QStringList ParsedLines(const QByteArray& out, QString* error) {
    QStringList lines;
    // Splitting "a\nb\n" gives "a", "b" and an empty piece, so an empty last piece means that the
    // output ended with a newline. Empty output passes this test too and yields no lines; the
    // comparison with the expected records then fails, as those hold at least the Done record.
    QList<QByteArray> raw = out.split('\n');
    if (raw.isEmpty() || !raw.back().isEmpty()) {
        *error = QStringLiteral("output does not end with a newline");
        return lines;
    }
    // Just the piece after the final newline goes. A blank line further up stays in the list and
    // is reported as not being a JSON object.
    raw.removeLast();
    for (const QByteArray& line : raw) {
        QJsonParseError parseError;
        const QJsonDocument document = QJsonDocument::fromJson(line, &parseError);
        if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
            *error = QStringLiteral("not a JSON object: ") + QString::fromUtf8(line);
            // The lines read so far are returned along with the error, so a caller has to look at
            // the error before it uses the list.
            return lines;
        }
        lines << Normalized(document.object());
    }
    return lines;
}

// Values counts its elements from 1 and index 0 is a filler, so the loop starts at 1. The vector
// {0, 3, 1, 2} gives [3,1,2], and a vector with nothing but the filler gives an empty array.
QJsonArray ValuesArray(const Values& values) {
    QJsonArray array;
    for (std::size_t i = 1; i < values.size(); ++i) {
        array.append(values[i]);
    }
    return array;
}

// The records the tool should print for this run.
QStringList ExpectedRecords(const QString& sort, Values values, RandomSource& generator) {
    // The recorders whose Calls() are read in these tests are built with true; those asked just
    // for StepCount() or ShownSteps() are built without it.
    RecordingSteps recording(true);
    // The sort works in place on this function's own copy of the array, which is what makes the
    // Done record at the end hold the sorted values. The generator is the caller's and goes on
    // from where it stands, so it must already have made the draws for a start-up array. The name
    // has to be one that FindSort resolves, as its result is dereferenced at once.
    FindSort(sort.toStdString())->procedure(values, recording, generator);
    QStringList records;
    // The order follows the index into a legend's rows: 0 is red, 1 yellow, 2 green and 3 blue.
    static const char* const kRows[] = {"red", "yellow", "green", "blue"};
    for (const auto& call : recording.Calls()) {
        QJsonObject object;
        if (const auto* legend = std::get_if<RecordingSteps::LegendCall>(&call)) {
            object["call"] = "SetLegend";
            for (int row = 0; row < 4; ++row) {
                // A row that is not set leaves its key out. A call that sets no row at all becomes
                // {"call":"SetLegend"}, the form recordLines() expects near the end of a run.
                if (legend->rows[row]) {
                    object[kRows[row]] = QString::fromStdString(*legend->rows[row]);
                }
            }
        } else if (const auto* text = std::get_if<RecordingSteps::TextCall>(&call)) {
            object["call"] = "ShowStepText";
            object["lines"] = QJsonArray{QString::fromStdString(text->lines[0]),
                                         QString::fromStdString(text->lines[1]),
                                         QString::fromStdString(text->lines[2])};
        } else {
            const auto& step = std::get<RecordingSteps::StepCall>(call);
            const GraphMarks& m = step.marks;
            object["call"] = "UpdateGraph";
            // These six marks are written in every step, with -1 standing for a mark that is not
            // in use. The five below are left out when they have no value.
            object["ISplit1"] = m.ISplit1;
            object["ISplit2"] = m.ISplit2;
            object["IRed"] = m.IRed;
            object["IYellow"] = m.IYellow;
            object["IGreen"] = m.IGreen;
            object["iHide"] = m.iHide;
            const std::pair<const char*, std::optional<int>> optional[] = {{"IStart", m.IStart},
                                                                           {"IStep", m.IStep},
                                                                           {"ILeft", m.ILeft},
                                                                           {"IMiddle", m.IMiddle},
                                                                           {"IRight", m.IRight}};
            for (const auto& [key, value] : optional) {
                // The key is missing rather than null, so a tool that printed null here would fail
                // the comparison.
                if (value) {
                    object[key] = *value;
                }
            }
            object["values"] = ValuesArray(step.values);
        }
        records << Normalized(object);
    }
    // StepCount() counts the graph updates alone, not the legend and text calls: bubble sort of
    // 3,1,2 ends with "steps":5 although its output has more lines than that.
    QJsonObject done{{"call", "Done"},
                     {"steps", static_cast<int>(recording.StepCount())},
                     {"values", ValuesArray(values)}};
    records << Normalized(done);
    return records;
}

// What the window shows after start-up; generator then stands after the 100 start-up draws.
Values StartupValues(RandomSource& generator) {
    return StartupArray(kStartupElements, generator);
}

Values FromList(const QString& list) {
    // The filler at index 0 puts the first item of the list at index 1, where the sorts expect it.
    // Splitting an empty string still gives one item, which would be read as the value 0, so
    // callers with an empty list build the start-up array instead of coming here.
    Values values{0};
    for (const QString& item : list.split(',')) {
        values.push_back(static_cast<Value>(item.toInt()));
    }
    return values;
}

// The remainder keeps each number within 0 to 6375, the range the tool accepts for --values. With
// first 17 and step 2711 the list runs 17, 2728, 5439 and then 1774, because 8150 - 6376 = 1774.
QString NumberList(int count, int first, int step) {
    QStringList items;
    for (int i = 0; i < count; ++i) {
        items << QString::number((first + i * step) % 6376);
    }
    return items.join(',');
}

// The bars an UpdateGraph record marks: red, yellow, green or a merge's section bounds, inside
// 1 to count.
std::set<int> MarkedBars(const QJsonObject& record, int count) {
    std::set<int> bars;
    for (const char* key : {"IRed", "IYellow", "IGreen", "ILeft", "IMiddle", "IRight"}) {
        // A key that the record lacks reads as -1, the same as an unused mark, and the range test
        // drops both. The set merges marks that share a bar: ILeft 1, IMiddle 1 and IRight 2 give
        // {1, 2}. iHide is not among the keys, so a hidden bar does not count as marked.
        const int e = record.value(key).toInt(-1);
        if (e >= 1 && e <= count) {
            bars.insert(e);
        }
    }
    return bars;
}

// Every number in a text such as "elements 2, 5 and 9".
std::set<int> NumbersIn(const QString& text) {
    std::set<int> numbers;
    static const QRegularExpression number("\\d+");
    // A text without digits gives an empty set. That includes the null text of a regular
    // expression group that took no part in the match, which is how a question without given
    // elements arrives here.
    for (const auto& match : number.globalMatch(text)) {
        numbers.insert(match.captured().toInt());
    }
    return numbers;
}

} // namespace

// Qt Test calls the private slots, running a test once for each row of the slot with the same name
// and the ending _data. The class has no fields, so no test depends on another or on their order.
// Apart from jsonStringEscapes(), which calls JsonString() directly, the tests start the tool as a
// separate process and compare its exit code and output with values fixed here or worked out in
// process.
class TestTrace : public QObject {
    Q_OBJECT
private slots:
    void jsonStringEscapes_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("literal");
        QTest::newRow("plain") << QByteArray("Pass 1") << QByteArray("\"Pass 1\"");
        QTest::newRow("empty") << QByteArray("") << QByteArray("\"\"");
        QTest::newRow("quote and backslash")
            << QByteArray("a\"b\\c") << QByteArray("\"a\\\"b\\\\c\"");
        QTest::newRow("short escapes")
            << QByteArray("\n\t\r\b\f") << QByteArray("\"\\n\\t\\r\\b\\f\"");
        // A \x escape in C++ takes as many hexadecimal digits as follow it, so the text relies on
        // y not being one. With a letter from a to f there, the escape would swallow it and the
        // bytes would differ.
        QTest::newRow("other control")
            << QByteArray("x\x01\x1fy") << QByteArray("\"x\\u0001\\u001fy\"");
        QTest::newRow("utf-8 unchanged")
            << QByteArray("gr\xc3\xbcn") << QByteArray("\"gr\xc3\xbcn\"");
    }
    void jsonStringEscapes() {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, literal);
        const std::string quoted = JsonString(text.toStdString());
        QCOMPARE(QByteArray::fromStdString(quoted), literal);
        // and a JSON reader gets the text back
        const QJsonDocument document = QJsonDocument::fromJson("[" + literal + "]");
        // The literal is wrapped in an array because QJsonDocument reads an array or an object at
        // the top level, not a bare string.
        QCOMPARE(document.array().at(0).toString(), QString::fromUtf8(text));
    }

    // The rows cover each sort of the table on one short list, then start-up arrays, long lists
    // and seeds. A sort added to the table gets its row without a change here.
    void recordsFollowTheRun_data() {
        QTest::addColumn<QString>("sort");
        QTest::addColumn<QString>("values"); // empty: the start-up array
        QTest::addColumn<int>("count");      // of the start-up array; 0: --count left out
        // A 64-bit type is needed to hold -1 for "left out" beside the whole range of 32-bit
        // seeds, the largest of which, 4294967295, has a row below.
        QTest::addColumn<qint64>("seed");    // -1: --seed left out
        // The list holds 3 twice and both ends of the accepted range, 0 and 6375, so ties and
        // extreme values pass through each of the sorts.
        const QString fixture = "5,3,8,3,0,6375,1,2,9,4";
        for (const SortEntry& entry : SortTable()) {
            const QString name = QString::fromUtf8(entry.name.data(), entry.name.size());
            // The name is handed to a %s, so the names in the table have to be backed by
            // zero-terminated text.
            QTest::addRow("%s given", entry.name.data()) << name << fixture << 0 << qint64(-1);
        }
        // The window draws these bars taller; the trace gives them as they are.
        QTest::newRow("bubble given small numbers") << "bubble"
                                                    << "5,3,8,1" << 0 << qint64(-1);
        QTest::newRow("bubble-exit start-up") << "bubble-exit" << QString() << 0 << qint64(-1);
        QTest::newRow("quick start-up") << "quick" << QString() << 0 << qint64(-1);
        QTest::newRow("merge start-up") << "merge" << QString() << 0 << qint64(-1);
        // 400 is the most values the tool accepts; badUsage_data() has the row for 401.
        QTest::newRow("quick 400 given") << "quick" << NumberList(400, 17, 2711) << 0 << qint64(-1);
        QTest::newRow("shell 400 given") << "shell" << NumberList(400, 5, 977) << 0 << qint64(-1);
        QTest::newRow("quick start-up of 20, seeded")
            << "quick" << QString() << 20 << qint64(12345);
        QTest::newRow("quick given, seeded") << "quick" << fixture << 0 << qint64(4294967295);
        QTest::newRow("merge start-up of 400") << "merge" << QString() << 400 << qint64(-1);
    }
    void recordsFollowTheRun() {
        QFETCH(QString, sort);
        QFETCH(QString, values);
        QFETCH(int, count);
        QFETCH(qint64, seed);
        // A fresh generator, as the tool's.
        RandomSource generator(seed < 0 ? RandomSource::kDefaultSeed
                                        : static_cast<std::uint32_t>(seed));
        // The order of draws must be the tool's own: a start-up array is drawn first, and the sort
        // then takes its pivots from the same generator. With given values nothing is drawn before
        // the sort. Building a second generator for the sort would repeat the first draws and give
        // quick sort other pivots.
        const Values input = !values.isEmpty() ? FromList(values)
                             : count > 0       ? StartupArray(count, generator)
                                               : StartupValues(generator);
        QStringList arguments{sort};
        if (!values.isEmpty()) {
            arguments << "--values" << values;
        }
        if (count > 0) {
            // Here the value is joined with an equals sign, while --values and --seed pass theirs
            // as a separate argument, so both spellings are put to use.
            arguments << QString("--count=%1").arg(count);
        }
        if (seed >= 0) {
            arguments << "--seed" << QString::number(seed);
        }
        const Result result = RunTrace(arguments);
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.err, QByteArray());
        QString error;
        const QStringList records = ParsedLines(result.out, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // ExpectedRecords() runs the sort on the generator as the array left it and moves it on,
        // so it can be called just once per generator.
        QCOMPARE(records, ExpectedRecords(sort, input, generator));
    }

    // The exact text of the records: compact, keys in their documented order, optional keys
    // only when given.
    void recordLines() {
        // The raw lines are compared here, since parsing would hide the key order and any extra
        // spaces. The first three lines are the legend, the text of the first step and its graph;
        // the step shows the array before the exchange, hence [3,1,2].
        const Result bubble = RunTrace({"bubble", "--values", "3,1,2"});
        const QList<QByteArray> lines = bubble.out.split('\n');
        QCOMPARE(
            lines.at(0),
            QByteArray(
                R"({"call":"SetLegend","red":"Current Element","green":"to be compared with"})"));
        QCOMPARE(
            lines.at(1),
            QByteArray(
                R"({"call":"ShowStepText","lines":["Pass 1","Comparing Elements 3 and 2",""]})"));
        QCOMPARE(
            lines.at(2),
            QByteArray(
                R"({"call":"UpdateGraph","ISplit1":1,"ISplit2":-1,"IRed":3,"IYellow":-1,"IGreen":2,"iHide":-1,"values":[3,1,2]})"));
        // The output ends with a newline, so the last piece of the split is empty. The Done record
        // is the second from the end and the call that clears the legend the third.
        QCOMPARE(lines.at(lines.size() - 3), QByteArray(R"({"call":"SetLegend"})"));
        // Five steps for three values: pass 1 has two comparisons and a closing step, pass 2 one
        // comparison and a closing step.
        QCOMPARE(lines.at(lines.size() - 2),
                 QByteArray(R"({"call":"Done","steps":5,"values":[1,2,3]})"));

        // Merging two values shows the section twice, first as two halves with IMiddle, then
        // merged and without it. The newline in the searched text makes sure that the values are
        // the last key of the record.
        const Result merge = RunTrace({"merge", "--values", "2,1"});
        QVERIFY(merge.out.contains(
            R"({"call":"UpdateGraph","ISplit1":1,"ISplit2":2,"IRed":-1,"IYellow":-1,"IGreen":-1,"iHide":-1,"ILeft":1,"IMiddle":1,"IRight":2,"values":[2,1]})"
            "\n"));
        QVERIFY(merge.out.contains(R"("iHide":-1,"ILeft":1,"IRight":2,"values":[1,2]})"
                                   "\n"));
        // The shell sort record has IStart and IStep in the place where merge sort has its section
        // bounds, between iHide and the values.
        const Result shell = RunTrace({"shell", "--values", "2,1"});
        QVERIFY(shell.out.contains(R"("iHide":-1,"IStart":2,"IStep":1,"values":[2,1]})"
                                   "\n"));
    }

    // Without --values the array is the second start-up fill, and the first pivot is drawn
    // from the 101st value.
    void startupArrayAndGenerator() {
        RandomSource generator;
        const Values startup = StartupValues(generator);
        // This draw has to come after the start-up array has been made, as the tool draws its
        // first pivot from that point on.
        const float r101 = generator.Next();
        const Result result = RunTrace({"quick"});
        QCOMPARE(result.exitCode, 0);
        const QList<QByteArray> lines = result.out.split('\n');
        // Index 2 is the first graph record, after the legend and the text; the check of "call"
        // below fails if the sort opens in another way.
        const QJsonObject first = QJsonDocument::fromJson(lines.at(2)).object();
        QCOMPARE(first["call"].toString(), QString("UpdateGraph"));
        QCOMPARE(first["values"].toArray(), ValuesArray(startup));
        // The pivot is picked from bars 1 to 50, so the draw is scaled by 50 - 1 = 49, rounded and
        // added to 1. A draw of 0.5 gives 24.5, which rounds half to even to 24, so bar 25. The
        // product is taken in double so that it is not rounded to float first, which could tip a
        // value close to a half the other way.
        QCOMPARE(first["IRed"].toInt(), 1 + int(RoundHalfEven(49 * double(r101))));
    }

    void helpPrintsUsage() {
        const Result result = RunTrace({"--help"});
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.err, QByteArray());
        QVERIFY(result.out.startsWith("Usage: sortsteps-trace SORT "));
        for (const char* option :
             {"--values", "--count", "--seed", "--text", "--predict-key", "--help"}) {
            QVERIFY(result.out.contains(option));
        }
        // The names come from the table, so the help text has to mention a newly added sort before
        // this passes again.
        for (const SortEntry& entry : SortTable()) {
            QVERIFY(result.out.contains(QByteArray(entry.name.data(), entry.name.size())));
        }
    }

    void acceptsTheBoundsOfValues_data() {
        QTest::addColumn<QString>("values");
        // Two values are the fewest accepted, and these two are also the ends of the value range.
        QTest::newRow("extreme values, two of them") << "6375,0";
        // Adding 6374 modulo 6376 is the same as taking away 2, so the list is 6375, 6373, 6371
        // and so on down to 5577: the most values allowed, all different and in descending order.
        QTest::newRow("400 values") << NumberList(400, 6375, 6374);
    }
    void acceptsTheBoundsOfValues() {
        QFETCH(QString, values);
        const Result result = RunTrace({"merge", "--values", values});
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.err, QByteArray());
        Values sorted = FromList(values);
        // Sorting starts after the filler at index 0. If that 0 took part, a list holding a real 0
        // would still come out right, but any other smallest value would depend on the filler
        // being the least.
        std::sort(sorted.begin() + 1, sorted.end());
        const QList<QByteArray> lines = result.out.trimmed().split('\n');
        const QJsonObject done = QJsonDocument::fromJson(lines.back()).object();
        QCOMPARE(done["call"].toString(), QString("Done"));
        // Merging n values down to one section takes n - 1 merges, and each is shown twice, before
        // and after. Two values give 2 steps and 400 values give 798.
        QCOMPARE(done["steps"].toInt(), 2 * (UpperBound(sorted) - 1));
        QCOMPARE(done["values"].toArray(), ValuesArray(sorted));
    }

    // Each row pairs a command line with a part of the message that has to name the offending
    // item. The rules common to all usage errors are checked once in badUsage().
    void badUsage_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("names"); // a part of the message
        QTest::newRow("no arguments") << QStringList{} << "no sort";
        QTest::newRow("unknown sort") << QStringList{"bogo"} << "bogo";
        QTest::newRow("two sorts") << QStringList{"bubble", "merge"} << "merge";
        QTest::newRow("unknown option") << QStringList{"bubble", "--fast"} << "--fast";
        QTest::newRow("missing list") << QStringList{"bubble", "--values"} << "--values";
        QTest::newRow("not a number") << QStringList{"bubble", "--values", "1,x2,3"} << "x2";
        QTest::newRow("empty item") << QStringList{"bubble", "--values", "1,,3"} << "not a number";
        // The comma at the end leaves an empty last item, which is refused like an empty item in
        // the middle instead of being dropped.
        QTest::newRow("trailing comma")
            << QStringList{"bubble", "--values", "1,2,"} << "not a number";
        QTest::newRow("too large") << QStringList{"bubble", "--values", "1,6376"} << "6376";
        QTest::newRow("negative") << QStringList{"bubble", "--values", "-1,5"} << "-1";
        QTest::newRow("beyond 64 bits")
            << QStringList{"bubble", "--values", "1,99999999999999999999999"} << "out of range";
        QTest::newRow("one value") << QStringList{"bubble", "--values", "5"} << "1 value";
        QTest::newRow("401 values")
            << QStringList{"bubble", "--values", NumberList(401, 1, 1)} << "401";
        QTest::newRow("values twice")
            << QStringList{"bubble", "--values", "1,2", "--values", "2,1"} << "more than once";
        // The count has to be one of the tool's steps: 10, 20, 30 and 400 are accepted elsewhere
        // in these tests, while 15 is refused even though it lies between them.
        QTest::newRow("count not a step") << QStringList{"bubble", "--count", "15"} << "15";
        QTest::newRow("count with values")
            << QStringList{"bubble", "--count=10", "--values=1,2"} << "exclude each other";
        // One more than the largest 32-bit seed, which recordsFollowTheRun_data() passes as a
        // valid one.
        QTest::newRow("seed beyond 32 bits")
            << QStringList{"quick", "--seed=4294967296"} << "4294967296";
        QTest::newRow("unknown shape") << QStringList{"quick", "--shape=sorted"} << "sorted";
        QTest::newRow("shape with values")
            << QStringList{"quick", "--shape=ascending", "--values=1,2"} << "exclude each other";
        QTest::newRow("counts with a value") << QStringList{"quick", "--counts=1"} << "no value";
        QTest::newRow("predict key with a value")
            << QStringList{"quick", "--predict-key=1"} << "no value";
        QTest::newRow("predict key as text") << QStringList{"quick", "--text", "--predict-key"}
                                             << "--predict-key and --text exclude each other";
        QTest::newRow("predict key with lines") << QStringList{"merge", "--predict-key", "--lines"}
                                                << "--predict-key and --lines exclude each other";
        QTest::newRow("predict key with counts")
            << QStringList{"bubble", "--predict-key", "--values=2,1", "--counts"}
            << "--predict-key and --counts exclude each other";
        QTest::newRow("newline in the sort") << QStringList{"quick\nmerge"} << "quick\\nmerge";
        // The argument holds a real escape byte, which the message has to show as the two visible
        // characters \e. Printed raw, it would clear the terminal of the user who reads the error.
        QTest::newRow("terminal escape in an option")
            << QStringList{"quick", "--\x1b[2Jx"} << "--\\e[2Jx";
        QTest::newRow("help with a value")
            << QStringList{"quick", "--help=1"} << "--help takes no value";
        QTest::newRow("no values")
            << QStringList{"quick", "--values="} << "--values: no values given, 2 to 400 needed";
        QTest::newRow("long sort name cut")
            << QStringList{QString(100000, 'q')} << "unknown sort \"qqq";
        // The number is cut in the middle, with both ends kept around the dots, so the message
        // stays short and still shows what was given.
        QTest::newRow("long value cut")
            << QStringList{"quick", "--values", "1," + QString(100000, '5')} << "555...555";
    }
    void badUsage() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, names);
        const Result result = RunTrace(arguments);
        // A usage error exits with 2 and leaves standard output empty, so a script that reads the
        // records does not take a message for data.
        QCOMPARE(result.exitCode, 2);
        QCOMPARE(result.out, QByteArray());
        QVERIFY(result.err.endsWith('\n'));
        // Together with the check that the text ends in a newline, a count of one means that the
        // message is a single line. An argument with a newline in it must therefore be escaped in
        // the message.
        QCOMPARE(result.err.count('\n'), 1);
        for (const char c : result.err.chopped(1)) {
            // Where char is signed, the bytes of a UTF-8 character beyond ASCII are negative and
            // would fail the comparison with 0x20, so they are made unsigned first. 0x7f is the
            // delete character, the one control code above the space in ASCII.
            QVERIFY2(static_cast<unsigned char>(c) >= 0x20 && c != 0x7f, result.err.constData());
        }
        QVERIFY2(QString::fromUtf8(result.err).contains(names), result.err.constData());
        // The two rows with arguments of 100000 characters are the ones that put this limit to the
        // test.
        QVERIFY2(result.err.size() < 300, "a usage error repeats a long argument whole");
    }

    // A sort is named by its name or its button's caption, in any case.
    void sortNamedByCaption_data() {
        QTest::addColumn<QString>("named");
        QTest::addColumn<QString>("name");
        QTest::newRow("caption") << "Bubble Exit"
                                 << "bubble-exit";
        QTest::newRow("caption, one word") << "Quick"
                                           << "quick";
        QTest::newRow("name in capitals") << "MERGE"
                                          << "merge";
    }
    // Both spellings run on the same start-up array of 10, so the outputs must agree byte for
    // byte.
    void sortNamedByCaption() {
        QFETCH(QString, named);
        QFETCH(QString, name);
        const Result byCaption = RunTrace({named, "--count", "10"});
        const Result byName = RunTrace({name, "--count", "10"});
        QCOMPARE(byCaption.exitCode, 0);
        QCOMPARE(byCaption.err, QByteArray());
        // Without this, two runs that both printed nothing would count as equal.
        QVERIFY(!byCaption.out.isEmpty());
        QCOMPARE(byCaption.out, byName.out);
    }

    // The transcript of a short run, whole, as a reader sees it.
    void transcriptReadsAsTheRunNarrates() {
        // Steps show the bars before their exchange. Step 1 compares 1000 with 2000 and swaps
        // them, so in step 2 bar 2 holds 1000; swapping it with 3000 puts the smallest value in
        // front, and step 3 moves the split line to before bar 2. Pass 2 then has just bars 3 and
        // 2 left to compare.
        const Result result = RunTrace({"bubble", "--values", "3000,2000,1000", "--text"});
        QCOMPARE(result.exitCode, 0);
        QVERIFY(result.err.isEmpty());
        // The raw string goes into the comparison exactly as it stands, so its lines have to stay
        // at the left margin. An empty text line is four spaces and a bar with nothing after it; a
        // space added there would fail the test.
        QCOMPARE(QString::fromUtf8(result.out),
                 QStringLiteral(R"(Bubble Sort of 3 values: 3000 2000 1000
Bars are named by index, with their value in brackets.

Legend:
    red: "Current Element"
    green: "to be compared with"

Step 1
    | Pass 1
    | Comparing Elements 3 and 2
    |
    red: 3 (1000)
    green: 2 (2000)
    split lines: before bar 1

Step 2
    | Pass 1
    | Comparing Elements 2 and 1
    |
    red: 2 (1000)
    green: 1 (3000)
    split lines: before bar 1

Step 3
    |
    |
    |
    split lines: before bar 2

Step 4
    | Pass 2
    | Comparing Elements 3 and 2
    |
    red: 3 (2000)
    green: 2 (3000)
    split lines: before bar 2

Step 5
    |
    |
    |
    split lines: before bar 3

Legend: cleared

Done after 5 steps: 1000 2000 3000
)"));
    }

    // Every colouring mode and the legend changes, block by block against a recording.
    void transcriptBlocksFollowTheRecording_data() {
        QTest::addColumn<QString>("sort");
        // Clearing the legend counts as writing it, because "Legend: cleared" begins with
        // "Legend:" as well and is cut down to the same marker below.
        QTest::addColumn<int>("legends"); // times the legend is written
        QTest::newRow("insertion: hidden bar, split right of the last") << "insertion" << 2;
        QTest::newRow("shell: gapped chains") << "shell" << 2;
        QTest::newRow("merge: sections, the same legend set per section") << "merge" << 1;
    }
    // The test rebuilds the transcript from a recording made in process, turning the marks of each
    // step into lists of coloured bars by its own rules, and compares the blocks in order. The
    // colours are thus checked against the marks and not against the tool's own code for them.
    void transcriptBlocksFollowTheRecording() {
        QFETCH(QString, sort);
        QFETCH(int, legends);
        const QString list = "5,3,8,3,0,6375,1,2,9,4";
        const Result result = RunTrace({sort, "--values", list, "--text"});
        QCOMPARE(result.exitCode, 0);

        Values values = FromList(list);
        RecordingSteps recording(true);
        RandomSource random;
        // None of the rows names quick sort, and the array is given, so a fresh generator with no
        // draws behind it matches the tool's.
        FindSort(sort.toStdString())->procedure(values, recording, random);

        // The expected text of each call, in order: a block per step, the legend when it
        // changes.
        QStringList expected;
        LegendRows legend{"", "", "", ""};
        StepLines lines;
        int step = 0;
        // A bar is written as its index with its value in brackets, such as "3 (1000)".
        const auto bars = [](const Values& v, const std::vector<int>& indices) {
            QStringList items;
            for (int i : indices) {
                items << QStringLiteral("%1 (%2)").arg(i).arg(v[i]);
            }
            return items.join(", ");
        };
        for (const auto& call : recording.Calls()) {
            if (const auto* set = std::get_if<RecordingSteps::LegendCall>(&call)) {
                // The legend last written is kept, so a sort that sets the same rows again before
                // each section adds no further block. That is why merge sort expects one legend.
                if (set->rows != legend) {
                    legend = set->rows;
                    expected << "Legend:";
                }
            } else if (const auto* text = std::get_if<RecordingSteps::TextCall>(&call)) {
                // The text stays in force until the next text call, so a step takes the lines that
                // were set last before it.
                lines = text->lines;
            } else {
                const auto& shown = std::get<RecordingSteps::StepCall>(call);
                QString block = QStringLiteral("Step %1\n").arg(++step);
                for (const std::string& line : lines) {
                    // An empty line becomes a lone bar without a space after it. It is not blank,
                    // so the split on blank lines further down cannot cut a step in two.
                    block +=
                        QString::fromStdString(line.empty() ? "    |" : "    | " + line) + "\n";
                }
                const GraphMarks& m = shown.marks;
                const int n = UpperBound(shown.values);
                std::vector<int> red, yellow, green, hidden;
                // Going through the bars from the left gives each colour its indices in ascending
                // order, as the transcript lists them. A step is read in one of three ways: as a
                // section if ILeft is set, else as a chain if IStart is set, else by its single
                // marks.
                for (int i = 1; i <= n; ++i) {
                    if (m.ILeft) { // a section: its halves, or the whole of it merged
                        // A section of bars 1 to 4 with IMiddle 2 has bars 1 and 2 yellow and 3
                        // and 4 green; once merged it has no IMiddle and the four bars are red.
                        // IRight has to be set whenever ILeft is.
                        if (i >= *m.ILeft && i <= *m.IRight) {
                            (!m.IMiddle ? red : i <= *m.IMiddle ? yellow : green).push_back(i);
                        }
                    } else if (m.IStart) { // the chain through IStart
                        // A bar is in the chain if it lies a whole number of gaps away from
                        // IStart. With 10 bars, IStart 5 and IStep 4, the chain is 1, 5 and 9: bar
                        // 1 is green, 5 red and 9 yellow. The hidden bar is tested first, so it
                        // takes no colour even if it is IStart itself.
                        if (i % *m.IStep == *m.IStart % *m.IStep) {
                            (i == m.iHide     ? hidden
                             : i < *m.IStart  ? green
                             : i == *m.IStart ? red
                                              : yellow)
                                .push_back(i);
                        }
                    } else if (i == m.IRed) {
                        // Bars are numbered from 1, so an unused mark of -1 matches none. If two
                        // marks name the same bar, the first one tested decides, with red before
                        // yellow, green and hidden.
                        red.push_back(i);
                    } else if (i == m.IYellow) {
                        yellow.push_back(i);
                    } else if (i == m.IGreen) {
                        green.push_back(i);
                    } else if (i == m.iHide) {
                        hidden.push_back(i);
                    }
                }
                // The order of this list is the order of the lines in the block; a colour without
                // bars gets no line.
                const std::pair<const char*, const std::vector<int>*> colours[] = {
                    {"red", &red}, {"yellow", &yellow}, {"green", &green}, {"hidden", &hidden}};
                for (const auto& [name, indices] : colours) {
                    if (!indices->empty()) {
                        block +=
                            QStringLiteral("    %1: %2\n").arg(name, bars(shown.values, *indices));
                    }
                }
                QStringList splits;
                // ISplit1 is a line to the left of a bar. At n + 1 there is no such bar, so the
                // line is named by the last one: with 10 bars, 11 reads "after bar 10".
                if (m.ISplit1 != -1) {
                    splits << (m.ISplit1 == n + 1 ? QStringLiteral("after bar %1").arg(n)
                                                  : QStringLiteral("before bar %1").arg(m.ISplit1));
                }
                // ISplit2 lies to the right of its bar, so it needs no special case at the last
                // bar.
                if (m.ISplit2 != -1) {
                    splits << QStringLiteral("after bar %1").arg(m.ISplit2);
                }
                if (!splits.isEmpty()) {
                    block += "    split lines: " + splits.join(", ") + "\n";
                }
                expected << block;
            }
        }

        // The blocks of the output, without the legend rows under each "Legend:".
        QStringList actual;
        const QStringList paragraphs = QString::fromUtf8(result.out).split("\n\n");
        // The first paragraph is the heading with its note and the last one is the Done line, so
        // neither is a block of a call. The split also removed the newline that closes each block,
        // which is put back before the comparison.
        for (int p = 1; p < paragraphs.size() - 1; ++p) {
            const QString& paragraph = paragraphs[p];
            actual << (paragraph.startsWith("Legend:") ? QStringLiteral("Legend:")
                                                       : paragraph + "\n");
        }
        QCOMPARE(actual, expected);
        // The comparison above cannot tell whether a legend was repeated in both lists, so the
        // number of legends is checked against a fixed figure as well.
        QCOMPARE(expected.count("Legend:"), legends);
    }

    // --counts adds one closing line and changes nothing before it.
    void countsCloseTheRun_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<QByteArray>("line");
        // Pass 1 compares 2 with 1 and 1 with 3, exchanging the second; pass 2 exchanges 3, 2.
        QTest::newRow("bubble")
            << QStringList{"bubble", "--values", "3,1,2"}
            << QByteArray(R"({"call":"Counts","steps":5,"comparisons":3,"exchanges":2,"moves":0})")
            << QByteArray("Counted: 3 comparisons, 2 exchanges, 0 moves");
        // Every pass exchanges, also of an element with itself.
        QTest::newRow("selection")
            << QStringList{"selection", "--values", "1,2,3"}
            << QByteArray(R"({"call":"Counts","steps":5,"comparisons":3,"exchanges":2,"moves":0})")
            << QByteArray("Counted: 3 comparisons, 2 exchanges, 0 moves");
        // Two sections of two, then the whole: 1 + 1 + 2 comparisons, 2 + 2 + 4 values back.
        QTest::newRow("merge")
            << QStringList{"merge", "--values", "4,3,2,1"}
            << QByteArray(R"({"call":"Counts","steps":6,"comparisons":4,"exchanges":0,"moves":8})")
            << QByteArray("Counted: 4 comparisons, 0 exchanges, 8 moves");
        // One comparison has to read "1 comparison", without the plural ending.
        QTest::newRow("merge of two")
            << QStringList{"merge", "--values", "2,1"}
            << QByteArray(R"({"call":"Counts","steps":2,"comparisons":1,"exchanges":0,"moves":2})")
            << QByteArray("Counted: 1 comparison, 0 exchanges, 2 moves");
        // Each element runs down to the front: n(n - 1)/2 comparisons and shifts, n - 1 slots.
        QTest::newRow("insertion, descending 50")
            << QStringList{"insertion", "--shape", "descending"}
            << QByteArray(
                   R"({"call":"Counts","steps":1421,"comparisons":1225,"exchanges":0,"moves":1274})")
            << QByteArray("Counted: 1225 comparisons, 0 exchanges, 1274 moves");
        // One pass without an exchange ends the sort: 50 - 1 = 49 comparisons, and one step more
        // than that.
        QTest::newRow("bubble-exit, ascending 50")
            << QStringList{"bubble-exit", "--shape", "ascending"}
            << QByteArray(
                   R"({"call":"Counts","steps":50,"comparisons":49,"exchanges":0,"moves":0})")
            << QByteArray("Counted: 49 comparisons, 0 exchanges, 0 moves");
    }
    // Each row runs in both formats, with and without --counts. Building the expected output from
    // the plain one shows at once that the closing line is right and that nothing before it has
    // changed.
    void countsCloseTheRun() {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, record);
        QFETCH(QByteArray, line);
        for (const bool text : {false, true}) {
            const QStringList plainArguments = text ? arguments + QStringList{"--text"} : arguments;
            const Result plain = RunTrace(plainArguments);
            const Result counted = RunTrace(plainArguments + QStringList{"--counts"});
            QCOMPARE(plain.exitCode, 0);
            QCOMPARE(counted.exitCode, 0);
            QCOMPARE(counted.err, QByteArray());
            QCOMPARE(counted.out, plain.out + (text ? line : record) + '\n');
        }
    }

    // The tool's counts are the sort's own, also where the pivots decide them.
    void countsOfQuickSort() {
        RandomSource generator;
        Values values = StartupValues(generator);
        RecordingSteps recording;
        SortCounter counter;
        // The array was drawn from this generator, and the sort carries on with it as the tool
        // does. The number of comparisons depends on the pivots, so a fresh generator would give
        // other counts.
        FindSort("quick")->counted(values, recording, generator, counter);
        const Result result = RunTrace({"quick", "--counts"});
        const QList<QByteArray> lines = result.out.split('\n');
        QCOMPARE(
            lines.at(lines.size() - 2),
            QString(R"({"call":"Counts","steps":%1,"comparisons":%2,"exchanges":%3,"moves":0})")
                .arg(recording.StepCount())
                .arg(counter.Counts().comparisons)
                .arg(counter.Counts().exchanges)
                .toUtf8());
    }

    // --shape random is the array without it, byte for byte; the other shapes show the best
    // and worst cases.
    void shapes_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("steps"); // 0: the same output as without --shape
        QTest::newRow("random") << QStringList{"quick", "--shape=random"} << 0;
        QTest::newRow("random, count 30, seed 4")
            << QStringList{"quick", "--count=30", "--seed=4", "--shape", "random"} << 0;
        QTest::newRow("bubble-exit ascending")
            << QStringList{"bubble-exit", "--shape=ascending"} << 50;
        // A descending array needs all 50 * 49 / 2 = 1225 comparisons, and 50 further steps make
        // 1275.
        QTest::newRow("bubble-exit descending")
            << QStringList{"bubble-exit", "--shape=descending"} << 1275;
        // The steps of insertion sort grow with its comparisons: 49 for an ascending array and
        // 1225 for a descending one, a difference of 1176, which is also 1421 - 245.
        QTest::newRow("insertion ascending")
            << QStringList{"insertion", "--shape=ascending"} << 245;
        QTest::newRow("insertion descending")
            << QStringList{"insertion", "--shape=descending"} << 1421;
        QTest::newRow("quick ascending") << QStringList{"quick", "--shape=ascending"} << 108;
        QTest::newRow("quick descending") << QStringList{"quick", "--shape=descending"} << 141;
    }
    void shapes() {
        QFETCH(QStringList, arguments);
        QFETCH(int, steps);
        const Result result = RunTrace(arguments);
        QCOMPARE(result.exitCode, 0);
        if (steps == 0) {
            QStringList without = arguments;
            // This takes out both "--shape=random" and a lone "--shape"; the next line removes the
            // value that followed the lone form. What is left, such as quick --count=30 --seed=4,
            // is the same run without a shape.
            without.removeIf([](const QString& a) { return a.startsWith("--shape"); });
            without.removeAll("random");
            QCOMPARE(result.out, RunTrace(without).out);
            return;
        }
        const QList<QByteArray> lines = result.out.split('\n');
        const QJsonObject done = QJsonDocument::fromJson(lines.at(lines.size() - 2)).object();
        QCOMPARE(done["call"].toString(), QString("Done"));
        QCOMPARE(done["steps"].toInt(), steps);
    }

    // --lines names each step's listing line, the line the sort itself named, and with --counts
    // its counts so far; without them removed, the output is the plain one byte for byte.
    void linesNameEachStep_data() {
        QTest::addColumn<QString>("sort");
        QTest::addColumn<QString>("values"); // empty: the start-up array
        QTest::newRow("quick, start-up") << "quick"
                                         << "";
        QTest::newRow("insertion") << "insertion"
                                   << "3,1,2,2,9,0";
        QTest::newRow("merge") << "merge"
                               << "5,4,3,2,1";
        QTest::newRow("bubble-exit") << "bubble-exit"
                                     << "1,2,4,3";
        // Shell Sort moves its last element after its last step, which must show it.
        QTest::newRow("shell, start-up") << "shell"
                                         << "";
    }
    // The expected lines and counts come from two runs in process, the tool's output from three
    // runs in each format: plain, with --lines, and with --lines and --counts. Taking the
    // additions out again has to lead back from the fullest output to the plain one.
    void linesNameEachStep() {
        QFETCH(QString, sort);
        QFETCH(QString, values);
        RandomSource generator;
        Values array = values.isEmpty() ? StartupValues(generator) : FromList(values);
        const SortEntry& entry = *FindSort(sort.toStdString());
        // The procedure below runs on the same array and generator, so this run has to leave both
        // as they were. Otherwise the two runs would draw different pivots and the counts would
        // belong to other steps than the lines.
        const CountedRun counted(entry, array, generator);
        RecordingSteps recording;
        entry.procedure(array, recording, generator);
        const auto shown = recording.ShownSteps();
        const Listing listing = ListingOf(entry.name);

        QStringList arguments{sort};
        if (!values.isEmpty()) {
            arguments << "--values" << values;
        }
        for (const bool text : {false, true}) {
            const QStringList format = text ? arguments + QStringList{"--text"} : arguments;
            const Result plain = RunTrace(format);
            const Result lined = RunTrace(format + QStringList{"--lines"});
            const Result both = RunTrace(format + QStringList{"--lines", "--counts"});
            QCOMPARE(lined.exitCode, 0);
            QCOMPARE(both.exitCode, 0);
            QCOMPARE(both.err, QByteArray());

            QByteArray stripped; // the output with what --lines adds taken out
            QByteArray strippedBoth;
            std::size_t step = 0;
            if (text) {
                // The listing comes once, numbered, after the heading.
                QString expectedListing = "\nListing:\n";
                // Listing lines are numbered from 1 and right-aligned to six places, so the first
                // one reads "     1  " followed by its source.
                for (std::size_t k = 0; k < listing.size(); ++k) {
                    expectedListing +=
                        QString("%1  %2\n")
                            .arg(k + 1, 6)
                            .arg(QString::fromUtf8(listing[k].data(), int(listing[k].size())));
                }
                QVERIFY(QString::fromUtf8(lined.out).contains(expectedListing));
                stripped = lined.out;
                stripped.replace(expectedListing.toUtf8(), "");
                QList<QByteArray> kept;
                for (const QByteArray& line : stripped.split('\n')) {
                    if (line.startsWith("    line ")) {
                        const int number = line.mid(9, line.indexOf(':') - 9).toInt();
                        QVERIFY(step < shown.size());
                        QCOMPARE(number, shown[step].line);
                        // The number counts from 1 and the listing from 0. It has just been
                        // compared with the recorded line, so it is a line of the listing by the
                        // time it is used as an index.
                        const std::string_view source = listing[std::size_t(number) - 1];
                        // The transcript shows the source line without its indentation, so the
                        // listing's line is trimmed before the ends are compared.
                        QVERIFY(
                            line.endsWith(QByteArray(source.data(), int(source.size())).trimmed()));
                        ++step;
                    } else {
                        kept << line;
                    }
                }
                stripped = kept.join('\n');
                // Each step's counts so far follow its line.
                QList<QByteArray> keptBoth;
                std::size_t countedStep = 0;
                for (const QByteArray& line : both.out.split('\n')) {
                    if (line.startsWith("    so far: ")) {
                        const SortCounts at = counted.At(countedStep++).sort;
                        // The word is matched without its plural ending, so the same check serves
                        // "1 comparison" and "3 comparisons".
                        QVERIFY2(
                            line.startsWith(
                                QString("    so far: %1 comparison").arg(at.comparisons).toUtf8()),
                            line.constData());
                        // The comma and space in front keep a count from matching the tail of a
                        // longer one: ", 2 exchange" is not found in ", 12 exchanges".
                        QVERIFY(line.contains(QString(", %1 exchange").arg(at.exchanges).toUtf8()));
                        QVERIFY(line.endsWith(QString(", %1 move%2")
                                                  .arg(at.moves)
                                                  .arg(at.moves == 1 ? "" : "s")
                                                  .toUtf8()));
                    } else {
                        keptBoth << line;
                    }
                }
                // Had the tool left out the counts of a step, the loop above would simply have
                // read fewer lines; the total shows it.
                QCOMPARE(countedStep, shown.size());
                strippedBoth = keptBoth.join('\n');
                // The closing line is --counts' own.
                const Result closing = RunTrace(format + QStringList{"--counts"});
                // What --counts adds to a plain run is the part of its output beyond the length of
                // the plain one. Adding that to the output with --lines gives the output with
                // both, once the lines of counts so far are out.
                QCOMPARE(strippedBoth, lined.out + closing.out.mid(plain.out.size()));
            } else {
                const auto lines = [](const QByteArray& out) { return out.split('\n'); };
                const QList<QByteArray> plainLines = lines(plain.out);
                const QList<QByteArray> linedLines = lines(lined.out);
                const QList<QByteArray> bothLines = lines(both.out);
                QCOMPARE(linedLines.size(), plainLines.size());
                QCOMPARE(bothLines.size(), plainLines.size() + 1); // and the closing record
                // The last turn compares the empty pieces after the final newline, which read as
                // empty objects and so agree. In the output with both options that place holds the
                // closing record, which is not looked at here.
                for (int i = 0; i < plainLines.size(); ++i) {
                    QJsonObject withLine = QJsonDocument::fromJson(linedLines[i]).object();
                    QJsonObject withCounts = QJsonDocument::fromJson(bothLines[i]).object();
                    if (withLine.value("call") == QStringLiteral("UpdateGraph")) {
                        QVERIFY(step < shown.size());
                        QCOMPARE(withLine["line"].toInt(), shown[step].line);
                        const RunCounts at = counted.At(step);
                        QCOMPARE(withCounts["comparisons"].toInteger(),
                                 qint64(at.sort.comparisons));
                        QCOMPARE(withCounts["exchanges"].toInteger(), qint64(at.sort.exchanges));
                        QCOMPARE(withCounts["moves"].toInteger(), qint64(at.sort.moves));
                        // With the three counts gone the record must equal the one with just a
                        // line, which shows that --counts added nothing else. The line is then
                        // removed too, and the rest is compared with the plain record.
                        for (const char* key : {"comparisons", "exchanges", "moves"}) {
                            withCounts.remove(key);
                        }
                        QCOMPARE(withCounts, withLine);
                        withLine.remove("line");
                        ++step;
                    }
                    QCOMPARE(Normalized(withLine),
                             Normalized(QJsonDocument::fromJson(plainLines[i]).object()));
                }
                // The records have been compared one by one already, so there is no text to strip
                // and the check shared with the other format is simply met.
                stripped = plain.out;
            }
            // A step without a line would not show up in the loops above, which go by the lines
            // they find. For shell sort this also covers the closing step after the last move.
            QCOMPARE(step, shown.size());
            QCOMPARE(stripped, plain.out);
        }
    }

    // The handout key of short runs, whole, as a teacher prints it.
    void predictKeyReadsAsAHandout_data() {
        QTest::addColumn<QString>("sort");
        QTest::addColumn<QString>("values");
        QTest::addColumn<QString>("key");
        const QString told = "Bars are named by index; each question is asked while the step "
                             "before it shows.\n";
        // Steps 1 and 4 have no question. The first is on screen before anything can be asked, and
        // a step that marks no new bar has nothing to ask. The numbers in the key are those of the
        // steps, so they may skip.
        QTest::newRow("quick, 4 values")
            << "quick"
            << "3000,1000,2000,500"
            << "Quick Sort of 4 values, 6 questions: 3000 1000 2000 500\n" + told +
                   "\n"
                   "Step 2  Which element will be marked next?  Element 4.\n"
                   "Step 3  Which 2 elements will be marked with element 4?  Elements 1 and 3.\n"
                   "Step 5  Which element will be marked next?  Element 3.\n"
                   "Step 6  Which element will be marked next?  Element 1.\n"
                   "Step 7  Which element will be marked next?  Element 2.\n"
                   "Step 8  Which element will be marked next?  Element 1.\n";
        QTest::newRow("one question") << "quick"
                                      << "2,1"
                                      << "Quick Sort of 2 values, 1 question: 2 1\n" + told +
                                             "\n"
                                             "Step 3  Which element will be marked next?  "
                                             "Element 1.\n";
        // Two values need a single comparison, which is the first step, so no question remains.
        // The key is then the heading alone, without the blank line that comes before questions.
        QTest::newRow("no question") << "bubble"
                                     << "2,1"
                                     << "Bubble Sort of 2 values, 0 questions: 2 1\n" + told;
    }
    void predictKeyReadsAsAHandout() {
        QFETCH(QString, sort);
        QFETCH(QString, values);
        QFETCH(QString, key);
        const Result result = RunTrace({sort, "--values", values, "--predict-key"});
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.err, QByteArray());
        QCOMPARE(QString::fromUtf8(result.out), key);
    }

    // The key asks about the steps the trace prints: each line names a step (numbered from 1,
    // as the window's title numbers the step on screen) whose marked bars are its given ones and
    // its answer, the given ones marked already by the step before; every step that marks a
    // bar anew has a line; the head line names the sort, the array and the number of lines.
    void predictKeyMatchesTheTrace_data() {
        QTest::addColumn<QString>("sort");
        QTest::addColumn<QStringList>("array");
        // The arrays include ties, as in few-distinct and the three 10s of the given list. An
        // empty argument list stands for the start-up array of 50.
        const std::pair<const char*, QStringList> arrays[] = {
            {"random 10", {"--count", "10"}},
            {"random 50", {}},
            {"descending 20", {"--count=20", "--shape=descending"}},
            {"few-distinct 30", {"--count=30", "--shape=few-distinct", "--seed=7"}},
            {"values", {"--values", "3000,10,4500,10,6375,0,2222,1500,10"}}};
        for (const SortEntry& entry : SortTable()) {
            const QString name = QString::fromUtf8(entry.name.data(), entry.name.size());
            for (const auto& [what, array] : arrays) {
                QTest::addRow("%s %s", entry.name.data(), what) << name << array;
            }
        }
    }
    void predictKeyMatchesTheTrace() {
        QFETCH(QString, sort);
        QFETCH(QStringList, array);
        // The three runs take the same arguments, and the tool starts from the same seed each
        // time, so they show one and the same run in three formats.
        const Result trace = RunTrace(QStringList{sort} + array);
        const Result text = RunTrace(QStringList{sort} + array + QStringList{"--text"});
        const Result key = RunTrace(QStringList{sort} + array + QStringList{"--predict-key"});
        QCOMPARE(key.exitCode, 0);
        QCOMPARE(key.err, QByteArray());
        QVERIFY(key.out.endsWith('\n'));

        std::vector<QJsonObject> steps;
        for (const QByteArray& line : trace.out.trimmed().split('\n')) {
            const QJsonObject record = QJsonDocument::fromJson(line).object();
            if (record["call"] == "UpdateGraph") {
                steps.push_back(record);
            }
        }
        QVERIFY(steps.size() > 1);
        const int count = int(steps.front()["values"].toArray().size());

        // The head line: the transcript's, with the number of questions.
        const QStringList lines = QString::fromUtf8(key.out).chopped(1).split('\n');
        const QRegularExpression headLine("^(.+) of (\\d+) values, (\\d+) questions?: ([\\d ]+)$");
        const QRegularExpressionMatch head = headLine.match(lines.front());
        QVERIFY2(head.hasMatch(), qPrintable(lines.front()));
        const QString shown = QString::fromUtf8(text.out.left(text.out.indexOf('\n')));
        // The number of questions is the one thing the key adds to the transcript's heading;
        // putting the other parts together again must give that heading exactly.
        QCOMPARE(head.captured(1) + " of " + head.captured(2) + " values: " + head.captured(4),
                 shown);
        QCOMPARE(head.captured(1).toStdString(), FindSort(sort.toStdString())->title);
        QCOMPARE(head.captured(2).toInt(), count);

        // The groups are the step, the number of elements asked for, the elements given and the
        // answer. "Step 3  Which 2 elements will be marked with element 4?  Elements 1 and 3."
        // gives 3, 2, "element 4" and "Elements 1 and 3". The second group is empty in a question
        // about one element, the third in one that ends with "next".
        const QRegularExpression questionLine(
            "^Step (\\d+)  Which (?:element|(\\d+) elements) will [a-z ]+,? "
            "(?:next|with (elements? [\\d, and]+))\\?  (Elements? [\\d, and]+)\\.$");
        std::map<int, QRegularExpressionMatch> asked; // by step, from 1
        int last = 0;
        // The questions start at index 3, after the heading, the note and the blank line.
        for (qsizetype i = 3; i < lines.size(); ++i) {
            const QRegularExpressionMatch match = questionLine.match(lines[i]);
            QVERIFY2(match.hasMatch(), qPrintable(lines[i]));
            const int step = match.captured(1).toInt();
            QVERIFY2(step > last, qPrintable(lines[i])); // each step once, in order
            last = step;
            asked.emplace(step, match);
        }
        QCOMPARE(qsizetype(asked.size()), head.captured(3).toInt());
        QCOMPARE(lines.size() > 1 ? lines[2] : QString(), QString()); // the gap before them
        QVERIFY(!asked.empty());
        QVERIFY(asked.begin()->first >= 2); // the first step is on screen before any question
        QVERIFY(asked.rbegin()->first <= int(steps.size()));

        // The vector counts from 0 and the steps from 1, so steps[k] is step k + 1. Starting at 1
        // gives each step a predecessor to compare with.
        for (std::size_t k = 1; k < steps.size(); ++k) {
            const std::set<int> was = MarkedBars(steps[k - 1], count);
            const std::set<int> now = MarkedBars(steps[k], count);
            const int number = int(k) + 1;
            const auto line = asked.find(number);
            if (line == asked.end()) {
                // A step may go without a question just when its marked bars were all marked in
                // the step before. A step that marks nothing passes as well, since the empty set
                // is part of any set.
                QVERIFY2(
                    std::includes(was.begin(), was.end(), now.begin(), now.end()),
                    qPrintable(QString("step %1 marks a bar anew and asks nothing").arg(number)));
                continue;
            }
            const std::set<int> given = NumbersIn(line->second.captured(3));
            const std::set<int> answer = NumbersIn(line->second.captured(4));
            const QString n = line->second.captured(2);
            // A question about one element does not state a number, so an empty group counts as 1.
            QCOMPARE(n.isEmpty() ? 1 : n.toInt(), int(answer.size()));
            QVERIFY(!answer.empty());
            std::set<int> all = given;
            all.insert(answer.begin(), answer.end());
            // The sizes add up only if no bar is both given and asked for. Given {4} and answer
            // {1, 3} make {1, 3, 4}: 1 + 2 = 3.
            QCOMPARE(all.size(), given.size() + answer.size());
            QCOMPARE(all, now);
            // A given bar must be on show already, or the question would reveal part of the next
            // step.
            QVERIFY(std::includes(was.begin(), was.end(), given.begin(), given.end()));
        }
    }

    // The default output is JSON Lines whatever --text does.
    void textIsOptIn() {
        const Result json = RunTrace({"merge", "--values", "4,3,2,1"});
        const Result text = RunTrace({"merge", "--values", "4,3,2,1", "--text"});
        QVERIFY(json.out.startsWith("{\"call\":\"SetLegend\""));
        QVERIFY(text.out.startsWith("Merge Sort of 4 values: 4 3 2 1\n"));
        // Giving an option twice is a usage error even when it takes no value and the second one
        // would change nothing.
        QCOMPARE(RunTrace({"merge", "--text", "--text"}).exitCode, 2);
    }
};

// This main runs the tests without creating an application object. The moc file has to be included
// below it because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_APPLESS_MAIN(TestTrace)
#include "tst_trace.moc"
