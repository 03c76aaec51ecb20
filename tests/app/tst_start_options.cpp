// The window's command line: every option as start-up uses it, and every bad usage refused
// with one line on standard error and status 2, before any window opens.

#include "app/start_command.h"
#include "layout/window_table.h"
#include "options/command_line.h"
#include "sorting/fill.h"
#include "sorting/random_source.h"
#include "sorting/shapes.h"
#include "window_fixture.h"

#include <QProcess>

using namespace testing;

// Argument lists go through ParseStartArguments, and the result is checked in the returned
// StartCommand, in a window loaded with its options, or by running the program itself. Window
// tests mostly use the scripted sorts of FakeSorts and replace the sleep between steps, so that
// clicks made inside a wait drive a run. Expected arrays come from a second RandomSource that
// makes the same draws as the shared one, so the number and order of draws matter. The metatype is
// declared so that a whole argument list can be a column of a data table.
Q_DECLARE_METATYPE(std::vector<std::string>)

namespace {

// Stops the whole test program when a command line expected to be good is refused. QVERIFY and
// QCOMPARE cannot serve here: on failure they return without a value, and this function has to
// return one.
StartOptions Parsed(const std::vector<std::string>& args) {
    const StartCommand command = ParseStartArguments(args);
    if (command.action != StartCommand::Action::Run) {
        qFatal("not run: %s", command.error.c_str());
    }
    return command.options;
}

} // namespace

class TestStartOptions : public QObject, public FakeSorts {
    Q_OBJECT

    std::unique_ptr<frm_SortMain> w;
    // The sleep function set in StartWindow reads this member at each wait, so a test may fill in
    // the actions before the window exists.
    SleepScript sleeps;

    // The generator is renewed first, so that draws count from zero and match a fresh
    // RandomSource. The sleep is replaced before Load because Load itself runs the sort named in
    // the options, and its waits need the scripted clicks.
    void StartWindow(const StartOptions& options) {
        SharedRandom() = RandomSource();
        w = std::make_unique<frm_SortMain>(Services());
        SetSleep([this](int ms) { sleeps(ms); });
        w->Load(options);
    }

private slots:
    // Puts the script and the sleeps back to their defaults before each test and each data row, so
    // that step counts and callbacks of one row do not reach the next.
    void init() {
        Script() = FakeSortScript{};
        sleeps = SleepScript{};
    }
    void cleanup() { w.reset(); }

    // A lesson names its sort by the tool's name or by its button's caption, in any case.
    void sortNamedByNameOrCaption_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("title"); // empty: refused
        QTest::newRow("tool name") << "bubble-exit"
                                   << "Bubble Exit Sort";
        QTest::newRow("caption") << "Bubble Exit"
                                 << "Bubble Exit Sort";
        QTest::newRow("caption, one word") << "Quick"
                                           << "Quick Sort";
        QTest::newRow("any case") << "iNSERTION"
                                  << "Insertion Sort";
        // One space or one hyphen between the words is accepted, but runs of spaces are not
        // reduced to one, so this caption is refused.
        QTest::newRow("two spaces") << "Bubble  Exit"
                                    << "";
        // The title shown during a run is not a name: the added word "Sort" makes it unknown.
        QTest::newRow("title") << "Quick Sort"
                               << "";
        QTest::newRow("caption with a hyphen") << "BUBBLE-exit"
                                               << "Bubble Exit Sort";
    }
    void sortNamedByNameOrCaption() {
        QFETCH(QString, name);
        QFETCH(QString, title);
        const StartCommand c = ParseStartArguments({"--sort", name.toStdString()});
        // For a refused name only the start of the message is compared, as the rest lists the
        // known sorts; badUsage checks the full text.
        if (title.isEmpty()) {
            QCOMPARE(c.action, StartCommand::Action::Fail);
            QVERIFY(QString::fromStdString(c.error).startsWith("--sort: unknown sort"));
        } else {
            // A failed comparison leaves the test here, before the sort pointer of a refused
            // command could be followed.
            QCOMPARE(c.action, StartCommand::Action::Run);
            // The length is passed along, so the conversion does not depend on a null after the
            // characters.
            QCOMPARE(QString::fromUtf8(c.options.sort->title.data(),
                                       static_cast<int>(c.options.sort->title.size())),
                     title);
        }
    }

    // Every button's caption, as it stands on the button, names the sort the button starts.
    void everyButtonCaptionNamesItsSort() {
        // The captions come from the table of button looks, so a caption changed there must still
        // be one the parser knows, and must still lead to the sort of the same entry.
        for (const look::ButtonLook& button : look::kSortButtons) {
            const StartCommand c = ParseStartArguments({"--sort", std::string(button.caption)});
            QCOMPARE(c.action, StartCommand::Action::Run);
            QCOMPARE(c.options.sort->name, button.sort);
        }
    }

    // --shape fills start-up's two fills, and every Fill after them, in its shape; random is
    // the window's own fill.
    void shapeShapesEveryFill_data() {
        QTest::addColumn<QString>("name");
        // The rows come from the list of shapes itself, so a shape added to it is tested without a
        // change here.
        for (const ShapeName& shape : ShapeNames()) {
            QTest::newRow(shape.name.data()) << QString::fromUtf8(shape.name.data());
        }
    }
    void shapeShapesEveryFill() {
        QFETCH(QString, name);
        const StartCommand c = ParseStartArguments({"--count=30", "--shape", name.toStdString()});
        QCOMPARE(c.action, StartCommand::Action::Run);
        const Shape shape = *FindShape(name.toStdString());
        QCOMPARE(c.options.array.shape, std::optional<Shape>(shape));
        StartWindow(c.options);
        // Starts in the same state as the generator renewed in StartWindow. StartupArray moves it
        // past both start-up fills, so the FillShape below continues where the window's own Fill
        // does.
        RandomSource fresh;
        QCOMPARE(w->State().ValueArray, StartupArray(30, shape, fresh));
        Click(w->Ui().cmd_Fill);
        // 30 values need 31 places, because place 0 is kept at 0 and the values start at 1.
        Values third(31, 0);
        FillShape(third, shape, 6375, fresh);
        QCOMPARE(w->State().ValueArray, third);
        // Equal arrays would not show a surplus draw made after the last fill; equal draw counts
        // do.
        QCOMPARE(SharedRandom().Draws(), fresh.Draws());
    }

    // Bubble Exit Sort on an ascending array stops after its first pass: 50 steps at 50.
    void ascendingBubbleExitTakesOnePass() {
        StartOptions options;
        options.array.shape = Shape::Ascending;
        // StartWindow is not used here, as it builds the window on the scripted sorts. This test
        // needs the real table, and a sleep that clicks Finish at any wait.
        SharedRandom() = RandomSource();
        w = std::make_unique<frm_SortMain>(Services(&SortTable()));
        SetSleep([this](int) { Click(w->Ui().cmd_Finish); });
        w->Load(options);
        Click(w->Ui().cmd_BubbleStop);
        // No count was given, so the array has 50 values. A second pass would take the number of
        // steps beyond 50.
        QCOMPARE(w->Browser().LastRun().steps, std::size_t{50});
    }

    void goodOptions() {
        const StartOptions none = Parsed({});
        // Options not given stay unset rather than zero, which keeps them apart from a given zero
        // such as the seed 0 below.
        QVERIFY(!none.array.count && !none.array.seed && !none.array.values);
        QVERIFY(none.sort == nullptr);
        QCOMPARE(none.zoom, ZoomChoice{});

        // Both ways of writing a value, after a space and after an equals sign, are mixed in one
        // command line. The seed is the largest that 32 bits hold.
        const StartOptions all =
            Parsed({"--count", "400", "--seed=4294967295", "--sort", "bubble-exit", "--zoom=fit"});
        QCOMPARE(*all.array.count, 400);
        QCOMPARE(*all.array.seed, 4294967295u);
        QCOMPARE(all.sort->title, std::string_view("Bubble Exit Sort"));
        QVERIFY(all.zoom.fit);

        const StartOptions lesson = Parsed({"--values=0,6375,3", "--zoom", "275", "--seed", "0"});
        // The parsed list gets the unused place 0 in front, so the three values 0,6375,3 become
        // four entries. They include both ends of the allowed range.
        QCOMPARE(*lesson.array.values, (Values{0, 0, 6375, 3}));
        QCOMPARE(lesson.zoom.percent, 275);
        QCOMPARE(*lesson.array.seed, 0u);
        QCOMPARE(*Parsed({"--count=10"}).array.count, 10);

        QCOMPARE(none.palette, PaletteId::Default);
        QVERIFY(!none.sound);
        const StartOptions access = Parsed({"--sound", "--palette=colour-blind"});
        QCOMPARE(access.palette, PaletteId::ColourBlind);
        QVERIFY(access.sound);
        QCOMPARE(Parsed({"--palette", "default"}).palette, PaletteId::Default);
    }

    void panelOption() {
        QVERIFY(!Parsed({}).panel);
        // The sort after the flag shows that the flag does not take the next argument as its
        // value; if it did, "quick" would be left over as an unexpected argument and Parsed would
        // stop the program.
        QVERIFY(Parsed({"--panel", "--sort", "quick"}).panel);
        QCOMPARE(ParseStartArguments({"--panel=1"}).error, std::string("--panel takes no value"));
        QVERIFY(!Parsed({"--panel"}).presenter);
        QVERIFY(Parsed({"--presenter", "--sort", "quick"}).presenter);
        QVERIFY(!Parsed({"--presenter"}).panel);
        QCOMPARE(ParseStartArguments({"--presenter=yes"}).error,
                 std::string("--presenter takes no value"));
        QVERIFY(!Parsed({"--panel"}).predict);
        QVERIFY(Parsed({"--predict", "--sort", "quick"}).predict);
        QVERIFY(!Parsed({"--predict"}).panel);
        QCOMPARE(ParseStartArguments({"--predict=1"}).error,
                 std::string("--predict takes no value"));
    }

    void badUsage_data() {
        QTest::addColumn<std::vector<std::string>>("args");
        QTest::addColumn<QString>("error");
        // Each row holds the arguments and the message without the program's name, which badUsage
        // puts in front for the comparison with standard error.
        const auto row = [](const char* name, std::vector<std::string> args, const char* error) {
            QTest::newRow(name) << args << QString(error);
        };
        // 55 lies inside the range but off the step; the next row has 410, on the step but outside
        // the range.
        row("count off the step", {"--count", "55"},
            "--count must be 10 to 400 in steps of 10, not \"55\"");
        row("count too large", {"--count=410"},
            "--count must be 10 to 400 in steps of 10, not \"410\"");
        row("count zero", {"--count=0"}, "--count must be 10 to 400 in steps of 10, not \"0\"");
        row("count missing", {"--count"}, "--count needs a value");
        // One more than the largest seed, so a parser that wrapped round in 32 bits would wrongly
        // read it as 0.
        row("seed too large", {"--seed", "4294967296"},
            "--seed must be a whole number from 0 to 4294967295, not \"4294967296\"");
        // The word after --seed is taken as its value even when it starts with a hyphen, so the
        // message is about the seed and not about an unknown option.
        row("seed negative", {"--seed", "-1"},
            "--seed must be a whole number from 0 to 4294967295, not \"-1\"");
        row("value out of range", {"--values", "1,6376"},
            "--values: 6376 is out of range 0 to 6375");
        row("value not a number", {"--values", "1,x"}, "--values: \"x\" is not a number");
        // The gap between two commas counts as an item of its own and is refused, not skipped.
        row("empty value", {"--values", "1,,2"}, "--values: \"\" is not a number");
        row("one value", {"--values", "5"}, "--values: 1 value given, 2 to 400 needed");
        row("count with values", {"--count", "20", "--values", "1,2"},
            "--values and --count exclude each other");
        row("unknown shape", {"--shape", "sorted"},
            "--shape must be one of random, ascending, descending, nearly-sorted, few-distinct, "
            "not \"sorted\"");
        row("shape with values", {"--values", "1,2", "--shape", "ascending"},
            "--values and --shape exclude each other");
        // The message lists the sorts in order, so this row and the next must follow when a sort
        // is added or renamed.
        row("unknown sort", {"--sort", "bogo"},
            "--sort: unknown sort \"bogo\": use one of simple, bubble, bubble-exit, selection, "
            "insertion, shell, quick, merge, heap, cocktail, comb, radix");
        // A line break inside an argument has to be printed as a backslash and an n, or the
        // message would take two lines.
        row("control characters escaped", {"--sort", "a\nb"},
            "--sort: unknown sort \"a\\nb\": use one of simple, bubble, bubble-exit, selection, "
            "insertion, shell, quick, merge, heap, cocktail, comb, radix");
        row("zoom off the step", {"--zoom", "110"},
            "--zoom must be fit or 50 to 300 in steps of 25, not \"110\"");
        row("zoom too small", {"--zoom=25"},
            "--zoom must be fit or 50 to 300 in steps of 25, not \"25\"");
        row("version with a value", {"--version=2"}, "--version takes no value");
        row("unknown palette", {"--palette", "grey"},
            "--palette must be default or colour-blind, not \"grey\"");
        row("palette missing", {"--palette"}, "--palette needs a value");
        row("sound with a value", {"--sound=on"}, "--sound takes no value");
        // The two ways of writing the option count as the same option, so the second is a repeat.
        row("twice", {"--seed", "1", "--seed=2"}, "--seed given more than once");
        row("unknown option", {"--speed", "3"}, "unknown option \"--speed\"");
        row("argument", {"quick"}, "unexpected argument \"quick\"");
    }
    void badUsage() {
        QFETCH(std::vector<std::string>, args);
        QFETCH(QString, error);
        const StartCommand command = ParseStartArguments(args);
        QCOMPARE(command.action, StartCommand::Action::Fail);
        // The parser's message is escaped here for the comparison, while the program's output
        // below is compared as it comes, so the program must do the escaping before it writes.
        QCOMPARE(QString::fromStdString(options::EscapeControls(command.error)), error);

        // The program itself: one line on standard error, nothing on standard output, status 2.
        QProcess program;
        QStringList arguments;
        for (const std::string& a : args) {
            // QProcess hands the list over without a shell, so the argument with a line break
            // arrives as one argument.
            arguments << QString::fromStdString(a);
        }
        program.start(SORTSTEPS_PROGRAM, arguments);
        // Returns false if the program could not start or is still running after ten seconds, so a
        // window that opened and stayed would fail the test, not hang it.
        QVERIFY(program.waitForFinished(10000));
        QCOMPARE(program.exitCode(), 2);
        QCOMPARE(program.readAllStandardOutput(), QByteArray());
        QCOMPARE(QString::fromUtf8(program.readAllStandardError()), "sortsteps: " + error + "\n");
    }

    void helpAndVersion() {
        QProcess program;
        // 7 is a bad count, yet --help after it still gives the help and status 0: asking for help
        // goes before the refusal.
        program.start(SORTSTEPS_PROGRAM, {"--count", "7", "--help"});
        QVERIFY(program.waitForFinished(10000));
        QCOMPARE(program.exitCode(), 0);
        const QString help = QString::fromUtf8(program.readAllStandardOutput());
        for (const char* option :
             {"--count", "--seed", "--values", "--sort", "--zoom", "--help", "--version"}) {
            QVERIFY2(help.contains(option), option);
        }
        // The same QProcess can be started again because the first run has finished.
        program.start(SORTSTEPS_PROGRAM, {"--version"});
        QVERIFY(program.waitForFinished(10000));
        QCOMPARE(program.exitCode(), 0);
        QVERIFY(program.readAllStandardOutput().startsWith("sortsteps "));
    }

    void countIsUsedForBothFills_data() {
        QTest::addColumn<int>("count");
        // A count of 10 is position 1 of the scroll bar. Qt sends no valueChanged when a value is
        // set to what it already is, so the count must not depend on that signal.
        QTest::newRow("10: the scroll bar does not move") << 10;
        QTest::newRow("20") << 20;
        QTest::newRow("400") << 400;
    }
    void countIsUsedForBothFills() {
        QFETCH(int, count);
        StartOptions options;
        options.array.count = count;
        StartWindow(options);
        QCOMPARE(int(w->State().NumElements), count);
        QCOMPARE(w->Ui().lbl_NumElements->Text(), QString::number(count));
        QCOMPARE(w->Ui().scr_NumElement->value(), count / 10);
        // Start-up fills twice with one draw for each value, so a count of 20 takes 40 draws.
        QCOMPARE(SharedRandom().Draws(), std::uint64_t(2 * count));
        // The array holds the second fill.
        RandomSource fresh;
        // Skips the draws of the first fill, whose values were overwritten by the second.
        for (int i = 0; i < count; ++i) {
            fresh.Next();
        }
        for (int i = 1; i <= count; ++i) {
            QCOMPARE(w->State().ValueArray[i], ScaledValue(kGraphHeight, fresh.Next()));
        }
        QCOMPARE(ObservedMode(*w), kIdle);
        QVERIFY(w->State().ShowSteps);
    }

    void seedStartsTheGenerator() {
        StartOptions options;
        options.array.seed = 12345;
        StartWindow(options);
        RandomSource seeded(12345);
        // Without a count each fill has 50 values, so 50 draws are skipped to reach the second
        // fill.
        for (int i = 0; i < 50; ++i) {
            seeded.Next();
        }
        for (int i = 1; i <= 50; ++i) {
            QCOMPARE(w->State().ValueArray[i], ScaledValue(kGraphHeight, seeded.Next()));
        }
        // A later fill goes on from the same generator.
        Click(w->Ui().cmd_Fill);
        // The two fills used draws 1 to 100, so the first bar now comes from draw 101; a Fill that
        // started the generator again from the seed would fail here.
        QCOMPARE(w->State().ValueArray[1], ScaledValue(kGraphHeight, seeded.Next()));
    }

    void valuesAreShownInsteadOfFilling_data() {
        QTest::addColumn<int>("count");
        // The position is the count divided by 10, rounded with halves going to the even number,
        // and at least 1. So 15 and 25 both give 2, 26 gives 3, and 2 gives 1 instead of 0.
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("scale"); // 6375 / the largest value, where that is below 6375
        QTest::newRow("2: largest 1994, drawn 3 times as tall") << 2 << 1 << 3;
        // From here on the values include 5982, at place 6. 6375 divided by that is less than 2,
        // so the bars are drawn at their plain height.
        QTest::newRow("15: 1.5 to 2") << 15 << 2 << 1;
        QTest::newRow("25: 2.5 to 2") << 25 << 2 << 1;
        QTest::newRow("26") << 26 << 3 << 1;
        QTest::newRow("400") << 400 << 40 << 1;
    }
    void valuesAreShownInsteadOfFilling() {
        QFETCH(int, count);
        QFETCH(int, position);
        QFETCH(int, scale);
        Values values(static_cast<std::size_t>(count) + 1, 0);
        for (int i = 1; i <= count; ++i) {
            // The remainder keeps each value within the allowed 0 to 6375, and for the small
            // counts in the rows the values stay uneven enough to tell the bars apart.
            values[static_cast<std::size_t>(i)] = static_cast<Value>((i * 997) % 6376);
        }
        StartOptions options;
        options.array.values = values;
        StartWindow(options);
        QCOMPARE(w->State().ValueArray, values);
        QCOMPARE(int(w->State().NumElements), count);
        QCOMPARE(w->Ui().lbl_NumElements->Text(), QString::number(count));
        QCOMPARE(w->Ui().scr_NumElement->value(), position);
        // The given values replace both start-up fills, so the generator has not been touched.
        QCOMPARE(SharedRandom().Draws(), std::uint64_t(0));
        QCOMPARE(ObservedMode(*w), kIdle);
        QVERIFY(w->State().FinishIt);
        for (int i = 1; i <= 400; ++i) {
            QCOMPARE(w->Graph().shp_bar[i]->Visible(), i <= count);
        }
        // Y runs downwards, so a taller bar ends at a smaller Y2. With two values the last is
        // 1994, drawn 3 times as tall: 6375 - 5982 = 393.
        QCOMPARE(w->Graph().shp_bar[count]->Y2(), 6375.0 - scale * values[count]);
        // Fill then works as usual, on the count shown.
        Click(w->Ui().cmd_Fill);
        // Fill takes the exact count, not ten times the scroll position: 15 values take 15 draws
        // although the bar stands at 2.
        QCOMPARE(SharedRandom().Draws(), std::uint64_t(count));
        QCOMPARE(int(w->State().NumElements), count);
        QCOMPARE(w->Graph().shp_bar[count]->Y2(), 6375.0 - w->State().ValueArray[count]);
    }

    // Small values of the user's own are drawn as tall as the graph allows, by one whole
    // factor for every bar, through a run and its steps (also one shown again from the
    // history), until a fill or a count change; the values and the run stay as given.
    void smallValuesAreDrawnTaller_data() {
        QTest::addColumn<QString>("ending"); // what ends the taller drawing
        QTest::newRow("fill") << "fill";
        QTest::newRow("count change") << "count";
    }
    void smallValuesAreDrawnTaller() {
        QFETCH(QString, ending);
        StartOptions options;
        options.array.values = Values{0, 5, 3, 8, 1};
        constexpr double k = 796; // 6375 / 8 = 796.9
        // Turns the end of each visible bar back into a height above the base line at 6375, so
        // that the expected lists can be written as value times factor.
        const auto heights = [this] {
            QList<double> h;
            for (int i = 1; i <= w->State().NumElements; ++i) {
                h << 6375.0 - w->Graph().shp_bar[i]->Y2();
            }
            return h;
        };
        StartWindow(options);
        QCOMPARE(heights(), (QList<double>{5 * k, 3 * k, 8 * k, 1 * k}));

        Script().steps = 2;
        // Swaps the first two values just before the second step, so the two steps show different
        // arrays: 5,3,8,1 and then 3,5,8,1.
        Script().beforeStep = [this](int step) {
            if (step == 2) {
                std::swap((*Script().values)[1], (*Script().values)[2]);
            }
        };
        QList<double> firstStep, secondStep, backAtFirst;
        Values seen;
        // Two steps have three actions: the second one goes back with the Left key before its
        // Next, so another Next is ready for a further wait.
        sleeps.actions = {[&] {
                              firstStep = heights();
                              Click(w->Ui().cmd_Next);
                          },
                          [&] {
                              secondStep = heights();
                              // Positions in the history count from 0, so this is the second step.
                              // Its values must be the plain ones, without the drawing factor.
                              seen = w->Browser().History().At(1).values;
                              QTest::keyClick(w.get(), Qt::Key_Left);
                              backAtFirst = heights();
                              Click(w->Ui().cmd_Next);
                          },
                          [&] { Click(w->Ui().cmd_Next); }};
        Click(w->Ui().cmd_Bubble);
        QCOMPARE(firstStep, (QList<double>{5 * k, 3 * k, 8 * k, 1 * k}));
        QCOMPARE(secondStep, (QList<double>{3 * k, 5 * k, 8 * k, 1 * k}));
        QCOMPARE(backAtFirst, firstStep);
        QCOMPARE(seen, (Values{0, 3, 5, 8, 1}));
        QCOMPARE(w->State().ValueArray, (Values{0, 3, 5, 8, 1}));
        QCOMPARE(heights(), secondStep); // the run's end draws the array as it stands

        if (ending == "fill") {
            Click(w->Ui().cmd_Fill);
        } else {
            // Position 2 stands for a count of 20, so the check below covers more bars than the
            // four given values.
            w->Ui().scr_NumElement->setValue(2);
        }
        for (int i = 1; i <= w->State().NumElements; ++i) {
            QCOMPARE(w->Graph().shp_bar[i]->Y2(), 6375.0 - w->State().ValueArray[i]);
        }
    }

    // A sort of the buttons, and one without a button.
    void sortStartsAfterStartUp_data() {
        QTest::addColumn<QString>("sort");
        QTest::addColumn<QString>("title");
        QTest::newRow("shell") << "shell"
                               << "Shell Sort";
        QTest::newRow("heap") << "heap"
                              << "Heap Sort";
    }
    void sortStartsAfterStartUp() {
        QFETCH(QString, sort);
        QFETCH(QString, title);
        StartOptions options;
        options.array.count = 30;
        options.sort = FindSort(sort.toStdString());
        Script().steps = 2;
        QStringList seen;
        sleeps.actions = {[&] {
                              seen << w->Ui().lbl_SortType->Text()
                                   << QString::number(w->State().NumElements);
                              Click(w->Ui().cmd_Next);
                          },
                          [&] { Click(w->Ui().cmd_Next); }};
        // The whole run takes place inside this call, so the script and the clicks are set up
        // before it, and the title is noted during the first wait while the sort is still running.
        StartWindow(options);
        // The count seen inside the run shows that the array options were applied before the sort
        // started.
        QCOMPARE(seen, (QStringList{title, "30"}));
        QCOMPARE(Script().stepsDone, 2);
        QCOMPARE(ObservedMode(*w), kIdle);
    }
};

QTEST_MAIN(TestStartOptions)
#include "tst_start_options.moc"
