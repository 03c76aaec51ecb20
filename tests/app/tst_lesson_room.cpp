// The lesson panel's room on a run's history: a step shown, live or again, shows its line and
// counts, and a screen reader is told the line only when it changes, with the step that changes
// it.

#include "app/announcer.h"
#include "app/lesson_room.h"
#include "app/step_browser.h"
#include "sorting/counted_run.h"
#include "sorting/random_source.h"
#include "sorting/recording_steps.h"

#include <QtTest>

using namespace sortsteps;

// Checks the decision to fit the zoom as a table, then takes a real five-step Insertion Sort
// through the room, the announcer and the browser without the program's main window. The steps are
// recorded beforehand and replayed by hand. For each one the room is told first and the announcer
// second, so that a changed line can be spoken together with its step. The announcer's texts
// gather in one list, which is checked at the end.
class TestLessonRoom : public QObject {
    Q_OBJECT

private slots:
    // Fit after the panel was shown or hidden.
    void fitWithPanel_data() {
        QTest::addColumn<bool>("fitting");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("holds");
        QTest::addColumn<bool>("grows");
        QTest::addColumn<bool>("fit");
        // With no fit in force, a panel shown outside the window turns fit on. The last row
        // differs from this one by the growing picture window alone, and that keeps fit off.
        QTest::newRow("shown outside the window") << false << true << false << false << true;
        QTest::newRow("shown inside the window") << false << true << true << false << false;
        QTest::newRow("hidden") << false << false << false << false << false;
        QTest::newRow("fit in force, hidden") << true << false << true << false << true;
        QTest::newRow("picture window grows") << false << true << false << true << false;
    }
    void fitWithPanel() {
        QFETCH(bool, fitting);
        QFETCH(bool, shown);
        QFETCH(bool, holds);
        QFETCH(bool, grows);
        QFETCH(bool, fit);
        QCOMPARE(FitWithPanel(fitting, shown, holds, grows), fit);
    }

    void tellsTheLineWhenItChanges() {
        QWidget window;
        QStringList said;
        Announcer announcer(
            Announcer::Labels{}, [&](const QString& text) { said << text; }, [] { return true; });
        StepBrowser browser([](const RecordedStep&, std::size_t, bool, bool) {});
        FrameScheduler frames;
        // Declared after the objects it points to, so it is destroyed before them.
        LessonRoom room({&window, &announcer, &browser, &frames, {}, {}, {}, {}, {}});

        // Insertion Sort of 2, 1 lights lines 2, 5, 9, 10, 11.
        const SortEntry& insertion = *FindSort("insertion");
        // Elements start at index 1; the 0 in front is not one of the values sorted.
        Values values{0, 2, 1};
        RandomSource random;
        RecordingSteps recording(true);
        // The procedure sorts its argument in place, and the browser needs the unsorted values
        // below.
        Values copy = values;
        insertion.procedure(copy, recording, random);
        const auto steps = recording.ShownSteps();
        QCOMPARE(steps.size(), std::size_t(5));

        browser.Start(insertion, values, random);
        const auto show = [&](std::size_t k) {
            room.StepShown(k, steps[k].line);
            announcer.StepShown(steps[k].values, steps[k].marks, {}, steps[k].lines, 2, false);
            // Steps count from 0, so k equals the history's size only for a step not yet recorded.
            if (k == browser.History().Size()) {
                browser.Record(steps[k].values, steps[k].marks, {}, steps[k].lines, steps[k].line);
            }
        };
        show(0); // hidden: nothing of the panel is told
        room.SetShown(true);
        // The panel appears after step 1 was shown and must pick up its line without being told
        // again.
        QCOMPARE(room.Panel()->View().line, 2);
        show(1);
        show(2);
        QCOMPARE(room.Panel()->View().line, 9);
        QCOMPARE(room.Panel()->View().soFar->sort.comparisons, std::uint64_t(1));
        // The total covers all five steps although three have been shown.
        QCOMPARE(room.Panel()->View().total->steps, std::uint64_t(5));
        room.StepShown(1, steps[1].line); // the history's step 2 again
        QCOMPARE(room.Panel()->View().line, 5);
        QCOMPARE(room.Panel()->View().soFar->steps, std::uint64_t(2));
        announcer.StepRevisited(RecordedStep{steps[1].values, steps[1].marks, {}, steps[1].lines},
                                2, 1, 3);
        room.StepShown(1, steps[1].line); // drawn again at a new zoom: no change, nothing told
        announcer.StepRevisited(RecordedStep{steps[1].values, steps[1].marks, {}, steps[1].lines},
                                2, 1, 3);

        QCOMPARE(said.size(), 5);
        QVERIFY(!said[0].contains("Line"));
        QVERIFY2(said[1].endsWith("Line 5, compare v with element pos minus 1."),
                 qPrintable(said[1]));
        QVERIFY2(said[2].endsWith("Line 9, proper location found at pos."), qPrintable(said[2]));
        QVERIFY2(said[3].endsWith("Line 5, compare v with element pos minus 1."),
                 qPrintable(said[3]));
        QVERIFY(!said[4].contains("Line"));

        room.Read();
        // At step 2 no comparison is counted yet; the single one arrives with step 3, hence 0 of
        // 1.
        QCOMPARE(said.last(), QString("Insertion Sort. Line 5, compare v with element pos minus 1. "
                                      "Steps 2 of 5. Comparisons 0 of 1. Exchanges 0 of 0. "
                                      "Moves 0 of 2."));
    }
};

QTEST_MAIN(TestLessonRoom)
#include "tst_lesson_room.moc"
