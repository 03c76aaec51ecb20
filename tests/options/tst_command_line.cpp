// The command-line conventions every program shares, and the array options built on them.

#include "options/command_line.h"
#include "sorting/fill.h"

#include <QtTest>

using namespace sortsteps;
using namespace sortsteps::options;

namespace {

// The words go over as UTF-8 and hold no program name, so the first one is already the first
// argument the parser sees.
std::vector<std::string> Args(const QStringList& words) {
    std::vector<std::string> args;
    for (const QString& w : words) {
        args.push_back(w.toStdString());
    }
    return args;
}

// The bool says whether the option takes a value: "--sort" without one is an error, and so is
// "--hide=yes".
const std::vector<AcceptedOption> kAccepted{{"sort", true}, {"hide", false}};

// "name=value" per option and "@word" per other argument, for comparing whole parses.
QStringList Describe(const ParsedCommandLine& parsed) {
    // Options come first and words after them, so the order between an option and a word is lost.
    // A flag has an empty value and reads "hide=", just as an option given an empty value would.
    QStringList out;
    for (const auto& [name, value] : parsed.options) {
        out << QString::fromStdString(name + "=" + value);
    }
    for (const std::string& word : parsed.positional) {
        out << QString::fromStdString("@" + word);
    }
    return out;
}

} // namespace

// Qt Test runs each slot once for every row its _data partner adds, and hands the columns over
// through QFETCH by name and type. A new row therefore needs no new code, but a renamed column
// must change in both slots.
class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    void parses_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QStringList>("parsed");
        QTest::newRow("nothing") << QStringList{} << QStringList{};
        QTest::newRow("value as next argument")
            << QStringList{"--sort", "quick"} << QStringList{"sort=quick"};
        QTest::newRow("value after equals")
            << QStringList{"--sort=quick"} << QStringList{"sort=quick"};
        // An empty value after the equals sign is still a value; only "--sort" as the last word,
        // with nothing after it, lacks one.
        QTest::newRow("empty value after equals") << QStringList{"--sort="} << QStringList{"sort="};
        // An option that takes a value takes the next word whatever it looks like, so "--hide" is
        // consumed here and does not also appear as a flag.
        QTest::newRow("value that looks like an option")
            << QStringList{"--sort", "--hide"} << QStringList{"sort=--hide"};
        // A lone "-" is an ordinary word, while "-h" among the errors below is an unknown option.
        QTest::newRow("flag and words in any order")
            << QStringList{"a", "--hide", "-", "b"} << QStringList{"hide=", "@a", "@-", "@b"};
    }
    void parses() {
        QFETCH(QStringList, args);
        QFETCH(QStringList, parsed);
        const ParsedCommandLine result = ParseCommandLine(Args(args), kAccepted);
        // The error is compared before the parse, so a failing row shows the parser's own message
        // and not just a differing list.
        QCOMPARE(QString::fromStdString(result.error), QString());
        QVERIFY(!result.help);
        QCOMPARE(Describe(result), parsed);
    }

    void errors_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("error");
        QTest::newRow("unknown option") << QStringList{"--fast"} << "unknown option \"--fast\"";
        // The message quotes the whole word as typed, including the part after the equals sign.
        QTest::newRow("unknown with value")
            << QStringList{"--fast=1"} << "unknown option \"--fast=1\"";
        QTest::newRow("short option") << QStringList{"-h"} << "unknown option \"-h\"";
        QTest::newRow("missing value") << QStringList{"--sort"} << "--sort needs a value";
        QTest::newRow("value given to a flag")
            << QStringList{"--hide=yes"} << "--hide takes no value";
        // Both spellings count as the same option: "--sort a" followed by "--sort=b" is a repeat
        // and not a replacement.
        QTest::newRow("repeated, both forms")
            << QStringList{"--sort", "a", "--sort=b"} << "--sort given more than once";
        QTest::newRow("repeated flag")
            << QStringList{"--hide", "--hide"} << "--hide given more than once";
        // Help is missing from kAccepted and yet known: the parser handles it for every program,
        // as a flag that refuses even an empty value.
        QTest::newRow("help with a value") << QStringList{"--help=1"} << "--help takes no value";
        QTest::newRow("help with an empty value")
            << QStringList{"--help="} << "--help takes no value";
        // The argument has 100002 characters. The 34 kept at the start are the two dashes and 32
        // x, the 34 at the end are all x.
        QTest::newRow("long unknown option cut")
            << QStringList{"--" + QString(100000, 'x')}
            << "unknown option \"--" + QString(32, 'x') + "..." + QString(34, 'x') + "\"";
    }
    void errors() {
        QFETCH(QStringList, args);
        QFETCH(QString, error);
        const ParsedCommandLine result = ParseCommandLine(Args(args), kAccepted);
        QCOMPARE(QString::fromStdString(result.error), error);
        QVERIFY(!result.help);
    }

    void help_wins_anywhere() {
        // "--fast" alone would be an error, so the parser must not stop at the first fault but
        // look on for help, and then report no error at all. The "x" serves as the value of
        // "--sort", which leaves "--help" a word of its own.
        const ParsedCommandLine result =
            ParseCommandLine(Args({"--fast", "--sort", "x", "--help"}), kAccepted);
        QVERIFY(result.help);
        QVERIFY(result.error.empty());
    }

    void escapes_control_characters_data() {
        // The columns are bytes and not QString, because several rows are not valid UTF-8 and
        // would be changed by a conversion.
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("escaped");
        QTest::newRow("plain and UTF-8 kept")
            << QByteArray("quick \xc3\xa9") << QByteArray("quick \xc3\xa9");
        QTest::newRow("newline, return, tab")
            << QByteArray("a\nb\rc\td") << QByteArray("a\\nb\\rc\\td");
        QTest::newRow("terminal escape sequence")
            << QByteArray("\x1b[31mred") << QByteArray("\\e[31mred");
        QTest::newRow("other controls and DEL")
            << QByteArray("\x01\x7f", 2) << QByteArray("\\x01\\x7F");
        // The length is given because the constructor would otherwise stop at the NUL and the row
        // would test just "a".
        QTest::newRow("NUL") << QByteArray("a\0b", 3) << QByteArray("a\\x00b");
        // Doubling keeps the result unambiguous: a newline comes out as one backslash and n, while
        // a backslash and n in the text come out as two backslashes and n.
        QTest::newRow("backslash doubled") << QByteArray("a\\nb") << QByteArray("a\\\\nb");
        QTest::newRow("bytes that are no UTF-8")
            << QByteArray("a\xff\xfe.gif") << QByteArray("a\\xFF\\xFE.gif");
        // E2 82 begins a three-byte character that the x breaks off, so both bytes are escaped and
        // the x stays. The complete E2 82 AC after the space passes unchanged.
        QTest::newRow("cut-off sequence, then text")
            << QByteArray("\xe2\x82x \xe2\x82\xac") << QByteArray("\\xE2\\x82x \xe2\x82\xac");
        // Both sequences have the shape of UTF-8 but are forbidden by it, so a decoder that checks
        // only lead and continuation bytes would let them through.
        QTest::newRow("overlong slash and a surrogate")
            << QByteArray("\xc0\xaf \xed\xa0\x80") << QByteArray("\\xC0\\xAF \\xED\\xA0\\x80");
        // C2 9B is valid UTF-8 for U+009B, a control that some terminals take as the start of a
        // sequence, so being valid is not enough to be kept. The literal is split because a hex
        // escape takes every hex digit that follows and would swallow the 2.
        QTest::newRow("C1 control") << QByteArray("\xc2\x9b"
                                                  "2J")
                                    << QByteArray("\\xC2\\x9B"
                                                  "2J");
    }
    void escapes_control_characters() {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, escaped);
        // The view is built with its size, so the row with a NUL reaches the function whole.
        const std::string result = EscapeControls(std::string_view(text.constData(), text.size()));
        QCOMPARE(QByteArray::fromStdString(result), escaped);
    }

    // A long argument keeps its start and end; a character is never cut in two.
    void quoted_argument_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("shown");
        const QByteArray euro = "\xe2\x82\xac";
        QTest::newRow("short") << QByteArray("heap") << QByteArray("\"heap\"");
        QTest::newRow("empty") << QByteArray() << QByteArray("\"\"");
        // The limit is 72 characters, and this row and the next stand on either side of it.
        QTest::newRow("72 characters kept")
            << QByteArray(72, 'a') << "\"" + QByteArray(72, 'a') + "\"";
        // A cut keeps 34 characters at each end around three dots, 71 in all. Of these 73, two a,
        // the b and two c are lost.
        QTest::newRow("73 characters cut")
            << QByteArray(36, 'a') + 'b' + QByteArray(36, 'c')
            << "\"" + QByteArray(34, 'a') + "..." + QByteArray(34, 'c') + "\"";
        // These are 216 bytes, which shows that the limit counts characters and not bytes.
        QTest::newRow("72 characters of three bytes kept")
            << euro.repeated(72) << "\"" + euro.repeated(72) + "\"";
        QTest::newRow("multi-byte characters cut whole")
            << euro.repeated(100) << "\"" + euro.repeated(34) + "..." + euro.repeated(34) + "\"";
        // The bytes come back as they went in: this function shortens and quotes, and does not
        // escape.
        QTest::newRow("bytes that are no UTF-8 count one each")
            << QByteArray(100, '\xff')
            << "\"" + QByteArray(34, '\xff') + "..." + QByteArray(34, '\xff') + "\"";
    }
    void quoted_argument() {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, shown);
        QCOMPARE(QByteArray::fromStdString(QuotedArgument(text.toStdString())), shown);
    }

    void array_option_errors_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("error");
        QTest::newRow("not a number")
            << QStringList{"--values", "1,x2"} << "--values: \"x2\" is not a number";
        QTest::newRow("empty item")
            << QStringList{"--values=1,,3"} << "--values: \"\" is not a number";
        QTest::newRow("above the graph")
            << QStringList{"--values=1,6376"} << "--values: 6376 is out of range 0 to 6375";
        QTest::newRow("one value")
            << QStringList{"--values=5"} << "--values: 1 value given, 2 to 400 needed";
        QTest::newRow("no values")
            << QStringList{"--values", ""} << "--values: no values given, 2 to 400 needed";
        // The item has 100001 characters, so the 34 kept at its end are 33 sevens and the x. The
        // valid 1 before it shows that the message names the faulty item and not the whole list.
        QTest::newRow("long item cut")
            << QStringList{"--values=1," + QString(100000, '7') + "x"}
            << "--values: \"" + QString(34, '7') + "..." + QString(33, '7') + "x\" is not a number";
        // A number too long for any integer type is still reported as out of range, not as no
        // number. It is cut like a quoted argument but stands without quotes.
        QTest::newRow("long number cut") << QStringList{"--values=1," + QString(100000, '9')}
                                         << "--values: " + QString(34, '9') + "..." +
                                                QString(34, '9') + " is out of range 0 to 6375";
        // 45 lies within the limits and fails on the step alone; the next three rows are multiples
        // of ten and fail on the limits alone.
        QTest::newRow("count not a step") << QStringList{"--count", "45"}
                                          << "--count must be 10 to 400 in steps of 10, not \"45\"";
        QTest::newRow("count zero")
            << QStringList{"--count=0"} << "--count must be 10 to 400 in steps of 10, not \"0\"";
        QTest::newRow("count above") << QStringList{"--count=410"}
                                     << "--count must be 10 to 400 in steps of 10, not \"410\"";
        QTest::newRow("count negative") << QStringList{"--count=-10"}
                                        << "--count must be 10 to 400 in steps of 10, not \"-10\"";
        QTest::newRow("values and count") << QStringList{"--values=1,2", "--count=10"}
                                          << "--values and --count exclude each other";
        // This is 2 to the power of 32, one more than the largest seed accepted.
        QTest::newRow("seed too large")
            << QStringList{"--seed=4294967296"}
            << "--seed must be a whole number from 0 to 4294967295, not \"4294967296\"";
        // The value would be in range, but a seed is digits only, so even a plus sign is refused.
        QTest::newRow("seed signed")
            << QStringList{"--seed=+1"}
            << "--seed must be a whole number from 0 to 4294967295, not \"+1\"";
    }
    void array_option_errors() {
        QFETCH(QStringList, args);
        QFETCH(QString, error);
        const ParsedCommandLine parsed = ParseCommandLine(Args(args), ArrayOptionList());
        // The parser must accept these lines, since it knows options but not their values. The
        // fault is left for ReadArrayOptions to find, which then returns nothing and fills the
        // message.
        QCOMPARE(QString::fromStdString(parsed.error), QString());
        std::string message;
        QVERIFY(!ReadArrayOptions(parsed, message));
        QCOMPARE(QString::fromStdString(message), error);
    }

    // The start-up array is the second of two fills: the scaled draws count+1 to 2 count of the
    // seeded generator, which the array's construction leaves where the window leaves it.
    void array_for_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("count");
        QTest::addColumn<quint32>("seed");
        QTest::newRow("nothing given") << QStringList{} << 50 << quint32(5489);
        QTest::newRow("count 10") << QStringList{"--count=10"} << 10 << quint32(5489);
        QTest::newRow("count 400, seed 0")
            << QStringList{"--count", "400", "--seed", "0"} << 400 << quint32(0);
        QTest::newRow("largest seed")
            << QStringList{"--seed=4294967295"} << 50 << quint32(4294967295u);
    }
    void array_for() {
        QFETCH(QStringList, args);
        QFETCH(int, count);
        QFETCH(quint32, seed);
        std::string error;
        const std::optional<ArrayOptions> options =
            ReadArrayOptions(ParseCommandLine(Args(args), ArrayOptionList()), error);
        // QVERIFY2 leaves the slot when it fails, so the options are dereferenced below only when
        // there are some.
        QVERIFY2(options, error.c_str());
        QCOMPARE(options->Seed(), seed);

        RandomSource random(options->Seed());
        const Values values = ArrayFor(*options, random);
        RandomSource expected(seed);
        // This skips the first fill. With a count of 10, draws 1 to 10 are thrown away and draws
        // 11 to 20 must be elements 1 to 10.
        for (int i = 0; i < count; ++i) {
            expected.Next();
        }
        QCOMPARE(UpperBound(values), count);
        // The values begin at index 1; element 0 is a place holder that stays 0.
        QCOMPARE(values[0], Value{0});
        for (int i = 1; i <= count; ++i) {
            QCOMPARE(values[i], ScaledValue(kGraphHeight, expected.Next()));
        }
        // Exactly two fills are drawn, 100 numbers for a count of 50. One draw more or less would
        // shift everything taken from this generator afterwards.
        QCOMPARE(random.Draws(), std::uint64_t(2 * count));
    }

    void given_values_draw_nothing() {
        std::string error;
        const std::optional<ArrayOptions> options = ReadArrayOptions(
            ParseCommandLine(Args({"--values", "6375,0,7", "--seed=3"}), ArrayOptionList()), error);
        QVERIFY2(options, error.c_str());
        RandomSource random(options->Seed());
        // The list holds both ends of the allowed range, and the reader's array gets the leading 0
        // that the user does not type.
        QCOMPARE(ArrayFor(*options, random), (Values{0, 6375, 0, 7}));
        QCOMPARE(random.Draws(), std::uint64_t{0});
        // The seed still counts although the array needs none: the generator stands at the first
        // draw of seed 3.
        QCOMPARE(random.Next(), RandomSource(3).Next());
    }

    // The head every sort tool reads: what comes first among several faults is what a user is
    // told, and a tool's own options pass through.
    void sort_command_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("outcome");
        // The list of names is taken from the code, so a new sort does not break the rows that
        // quote it.
        const QString names = QString::fromStdString(SortNames());
        QTest::newRow("sort, array and own option")
            << QStringList{"--hide", "quick", "--count=20"} << "run quick count 20 hide";
        QTest::newRow("sort alone") << QStringList{"merge"} << "run merge";
        QTest::newRow("caption") << QStringList{"Quick"} << "run quick";
        QTest::newRow("caption of two words") << QStringList{"Bubble Exit"} << "run bubble-exit";
        QTest::newRow("name in any case") << QStringList{"BUBBLE-EXIT"} << "run bubble-exit";
        // The short caption and the name are accepted in the rows above, the longer title is not.
        QTest::newRow("title refused")
            << QStringList{"Quick Sort"} << "fail unknown sort \"Quick Sort\": use one of " + names;
        QTest::newRow("help wins over every fault")
            << QStringList{"bogo", "--fast", "--count", "5", "--help"} << "help";
        // The sort comes first on the line, yet the option is reported: faults are ranked by kind
        // and not by position. The rows from here on give the order as options, then the sort,
        // then the array.
        QTest::newRow("a malformed option before the sort")
            << QStringList{"bogo", "--fast"} << "fail unknown option \"--fast\"";
        QTest::newRow("own option malformed")
            << QStringList{"quick", "--hide=1"} << "fail --hide takes no value";
        QTest::newRow("the sort before the array")
            << QStringList{"bogo", "--count", "5"}
            << "fail unknown sort \"bogo\": use one of " + names;
        QTest::newRow("no sort") << QStringList{"--count", "20"}
                                 << "fail no sort given: use one of " + names;
        QTest::newRow("two sorts") << QStringList{"quick", "merge"}
                                   << "fail unexpected argument \"merge\": only one sort can run";
        QTest::newRow("bad array") << QStringList{"quick", "--count", "5"}
                                   << "fail --count must be 10 to 400 in steps of 10, not \"5\"";
    }
    void sort_command() {
        QFETCH(QStringList, args);
        QFETCH(QString, outcome);
        ParsedCommandLine parsed;
        SortCommand command;
        // Only the tool's own option is passed in; "--count" works in the rows because
        // ReadSortCommand accepts the array options by itself.
        const bool goOn = ReadSortCommand(Args(args), {{"hide", false}}, parsed, command);
        QString seen;
        switch (command.action) {
        case SortCommand::Action::Run:
            seen = "run " + QString::fromUtf8(command.sort->name.data(), command.sort->name.size());
            if (command.array.count) {
                seen += QString(" count %1").arg(*command.array.count);
            }
            // The own option is read from the parse, since the command carries only the sort, the
            // array and the outcome.
            if (parsed.Has("hide")) {
                seen += " hide";
            }
            break;
        case SortCommand::Action::Help:
            seen = "help";
            break;
        case SortCommand::Action::Fail:
            seen = "fail " + QString::fromStdString(command.error);
            break;
        }
        QCOMPARE(seen, outcome);
        // Help and failure both return false, so a caller that gets false must look at the action
        // to tell them apart.
        QCOMPARE(goOn, command.action == SortCommand::Action::Run);
    }

    // --shape, where a program takes it, fills both of start-up's fills in its shape; random
    // is exactly the array without it.
    void shape_option_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("count");
        // The shape travels through the table as an int and is cast back to Shape in the test.
        QTest::addColumn<int>("shape");
        QTest::addColumn<quint32>("seed");
        QTest::newRow("random") << QStringList{"--shape=random"} << 50 << int(Shape::Random)
                                << quint32(5489);
        QTest::newRow("ascending, count 20") << QStringList{"--shape", "ascending", "--count", "20"}
                                             << 20 << int(Shape::Ascending) << quint32(5489);
        QTest::newRow("descending")
            << QStringList{"--shape=descending"} << 50 << int(Shape::Descending) << quint32(5489);
        QTest::newRow("nearly sorted, seed 7") << QStringList{"--seed=7", "--shape=nearly-sorted"}
                                               << 50 << int(Shape::NearlySorted) << quint32(7);
        QTest::newRow("few distinct, count 400")
            << QStringList{"--shape=few-distinct", "--count=400"} << 400 << int(Shape::FewDistinct)
            << quint32(5489);
    }
    void shape_option() {
        QFETCH(QStringList, args);
        QFETCH(int, count);
        QFETCH(int, shape);
        QFETCH(quint32, seed);
        std::vector<AcceptedOption> accepted = ArrayOptionList();
        // The shape is not part of ArrayOptionList, so a program that wants it has to add it
        // before parsing.
        accepted.push_back(ShapeOption());
        std::string error;
        const std::optional<ArrayOptions> options =
            ReadArrayOptions(ParseCommandLine(Args(args), accepted), error);
        QVERIFY2(options, error.c_str());
        QCOMPARE(options->shape, std::optional<Shape>(static_cast<Shape>(shape)));
        RandomSource random(options->Seed());
        const Values values = ArrayFor(*options, random);
        RandomSource expected(seed);
        QCOMPARE(values, StartupArray(count, static_cast<Shape>(shape), expected));
        // Equal values are not enough: the generator must also have moved equally far, or later
        // draws would differ.
        QCOMPARE(random.Draws(), expected.Draws());
        if (shape == int(Shape::Random)) {
            RandomSource plain(seed);
            QCOMPARE(values, StartupArray(count, plain));
        }
    }

    void shape_option_errors_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("error");
        const QString names = "random, ascending, descending, nearly-sorted, few-distinct";
        QTest::newRow("unknown") << QStringList{"--shape=sorted"}
                                 << "--shape must be one of " + names + ", not \"sorted\"";
        // Shape names must match in case, unlike the sort names, where "BUBBLE-EXIT" is accepted.
        QTest::newRow("capitals") << QStringList{"--shape", "Ascending"}
                                  << "--shape must be one of " + names + ", not \"Ascending\"";
        QTest::newRow("empty") << QStringList{"--shape="}
                               << "--shape must be one of " + names + ", not \"\"";
        QTest::newRow("with values") << QStringList{"--values=3,1", "--shape=ascending"}
                                     << "--values and --shape exclude each other";
    }
    void shape_option_errors() {
        QFETCH(QStringList, args);
        QFETCH(QString, error);
        std::vector<AcceptedOption> accepted = ArrayOptionList();
        accepted.push_back(ShapeOption());
        const ParsedCommandLine parsed = ParseCommandLine(Args(args), accepted);
        // As with the other array options, an unknown shape passes the parser and is refused by
        // the reader.
        QCOMPARE(QString::fromStdString(parsed.error), QString());
        std::string message;
        QVERIFY(!ReadArrayOptions(parsed, message));
        QCOMPARE(QString::fromStdString(message), error);
        // A program that does not take it says so.
        QVERIFY(!ParseCommandLine(Args({"--shape=random"}), ArrayOptionList()).error.empty());
    }
};

// No application object is created, which is enough here because the tests work on strings and
// arrays and need no event loop.
QTEST_APPLESS_MAIN(TestCommandLine)
#include "tst_command_line.moc"
