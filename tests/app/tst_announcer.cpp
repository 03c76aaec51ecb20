// What the announcer gives a screen reader to speak and when, on plain data: the words of a
// step, Back and the end of a run, and which events say something.

#include "app/announcer.h"

#include <QtTest>

using namespace sortsteps;

namespace {

// Ten elements valued 100 times their index.
Values Tens() {
    // Elements count from 1, so ten of them need eleven slots; index 0 is only a placeholder.
    // Element 3 is 300 and element 10 is 1000, which lets the expected speeches be checked by eye.
    Values v(11);
    for (int i = 0; i <= 10; ++i) {
        v[static_cast<std::size_t>(i)] = Value(100 * i);
    }
    return v;
}

// The default lines leave the second and third empty, and empty lines add nothing to the speech,
// so most expectations begin with just "Pass 1."
RecordedStep Step(GraphMarks marks, LegendRows legend, StepLines lines = {"Pass 1", "", ""}) {
    return RecordedStep{Tens(), marks, legend, lines};
}

} // namespace

// addColumn and QFETCH carry the step in a QVariant, which needs this declaration at global scope
// and ahead of their use.
Q_DECLARE_METATYPE(RecordedStep)

class TestAnnouncer : public QObject {
    Q_OBJECT

    QStringList said;
    // The announcer asks for this at call time through its callback, so a test can switch it after
    // init().
    bool listening = true;
    std::unique_ptr<Announcer> announcer;

private slots:
    void init() {
        said.clear();
        listening = true;
        // A fresh announcer for each test keeps a held title or the ready state from leaking into
        // the next one.
        announcer = std::make_unique<Announcer>(
            Announcer::Labels{}, [this](const QString& text) { said << text; },
            [this] { return listening; });
    }

    void stepSpeech_data() {
        QTest::addColumn<RecordedStep>("step");
        QTest::addColumn<QString>("speech");
        // The third, fourth and fifth marks take their roles from the first, second and third
        // legend rows. Here 10 is the current element and 9 the one compared; the leading 1 is not
        // spoken. A role opens a sentence, so "to be" becomes "To be".
        const LegendRows bubble{"Current Element", std::nullopt, "to be compared with",
                                std::nullopt};
        QTest::newRow("two marked bars, by legend role and value")
            << RecordedStep{Tens(),
                            {1, -1, 10, -1, 9, -1},
                            bubble,
                            {"Pass 1", "Comparing Elements 10 and 9", ""}}
            << "Pass 1. Comparing Elements 10 and 9. Current Element: element 10, 1000. To be "
               "compared with: element 9, 900.";
        // Element 12 exceeds the count of 10 and has no value in Tens(), so its role is dropped
        // along with it.
        QTest::newRow("a mark beyond the count is not said")
            << Step({-1, -1, 3, -1, 12, -1}, bubble) << "Pass 1. Current Element: element 3, 300.";
        // An empty text and a missing one count alike: elements 4 and 5 are both marked, yet
        // neither is said.
        QTest::newRow("a role without a legend text is not said")
            << Step({-1, -1, 3, 4, 5, -1}, {"Current Element", "", std::nullopt, std::nullopt})
            << "Pass 1. Current Element: element 3, 300.";
        // The last three numbers bound two adjoining ranges: 2 to 5, then 5 + 1 = 6 to 9. No
        // single bar is marked, so "Merged Elements" stays unsaid.
        QTest::newRow("a section: its ranges")
            << Step({-1, -1, -1, -1, -1, -1, std::nullopt, std::nullopt, 2, 5, 9},
                    {"Merged Elements", "Left part, sorted", "Right part, sorted", std::nullopt})
            << "Pass 1. Left part, sorted: elements 2 to 5. Right part, sorted: elements 6 to 9.";
        // From 2 in steps of 2 the chain is 2, 4, 6, 8, 10. Element 2 takes the first role, and
        // the four left are too many to list, so they are counted.
        QTest::newRow("a gapped chain of more than three: its number")
            << Step({-1, -1, -1, -1, -1, -1, 2, 2}, {"Element to be inserted", "Unsorted elements",
                                                     "Sorted elements", std::nullopt})
            << "Pass 1. Element to be inserted: element 2, 200. Unsorted elements: 4 elements.";
        // A line that already ends in a full stop or question mark gets no second one, and the
        // empty line between them leaves no gap. Without marks the legend is silent.
        QTest::newRow("no marks, lines already closed")
            << Step({}, bubble, {"Done.", "", "Sorted?"}) << "Done. Sorted?";
    }
    void stepSpeech() {
        QFETCH(RecordedStep, step);
        QFETCH(QString, speech);
        QCOMPARE(StepSpeech(step, 10), speech);
    }

    void otherWords() {
        // The position passed in counts from 0, so 2 is spoken as step 3.
        QCOMPARE(RevisitSpeech(2, 4, "Pass 1."), QString("Step 3 of 4. Pass 1."));
        QCOMPARE(RunEndSpeech("Bubble Sort", 45), QString("Bubble Sort: 45 steps, sorted."));
        QCOMPARE(RunEndSpeech("Merge Sort", 1), QString("Merge Sort: 1 step, sorted."));
        QCOMPARE(CountSpeech(50), QString("50 elements"));
        // An empty role must leave no trailing comma.
        QCOMPARE(BarSpeech(3, 10, 4800, {}), QString("Element 3 of 10, 4800"));
        QCOMPARE(BarSpeech(3, 10, 4800, "Pivot Element"),
                 QString("Element 3 of 10, 4800, Pivot Element"));
        const RecordedStep step = Step(
            {-1, -1, 3, -1, 5, -1}, {"Pivot Element", std::nullopt, "Element too small", "Rest"});
        QCOMPARE(RoleOfBar(step, 3), QString("Pivot Element"));
        QCOMPARE(RoleOfBar(step, 5), QString("Element too small"));
        // Bar 7 has no mark of its own, so it falls to the fourth legend row, the one for the
        // remaining bars.
        QCOMPARE(RoleOfBar(step, 7), QString("Rest"));
    }

    // The title comes with the first step, in one announcement, so that neither cuts the other
    // short; the steps after it come alone.
    void theTitleIsSaidWithTheFirstStep() {
        const RecordedStep s = Step({-1, -1, 2, -1, -1, -1}, {"Current Element", {}, {}, {}});
        announcer->SortStarted("Bubble Sort");
        // The title is held back here, not spoken, until a step arrives to carry it.
        QCOMPARE(said, QStringList());
        announcer->StepShown(s.values, s.marks, s.legend, s.lines, 10, false);
        // The same step again is still spoken: repeats are not suppressed, only the title is used
        // up.
        announcer->StepShown(s.values, s.marks, s.legend, s.lines, 10, false);
        QCOMPARE(said, (QStringList{"Bubble Sort. Pass 1. Current Element: element 2, 200.",
                                    "Pass 1. Current Element: element 2, 200."}));
    }

    // A run to the end says only its end; the title held for its first step goes with it.
    void aRunToTheEndSaysOnlyItsEnd() {
        const RecordedStep s = Step({}, {});
        announcer->SortStarted("Quick Sort");
        for (int k = 0; k < 100; ++k) {
            // The final true marks a step passed in a run to the end, which must not be spoken.
            announcer->StepShown(s.values, s.marks, s.legend, s.lines, 10, true);
        }
        announcer->RunEnded("Quick Sort", 100);
        announcer->SortStarted("Merge Sort");
        announcer->StepShown(s.values, s.marks, s.legend, s.lines, 10, false);
        QCOMPARE(said, (QStringList{"Quick Sort: 100 steps, sorted.", "Merge Sort. Pass 1."}));
    }

    void countsAreSaidOnceTheWindowIsReady() {
        announcer->CountApplied(50);
        announcer->CountApplied(50);
        // Counts applied before this call are dropped, not queued, so neither 50 is heard later.
        announcer->WindowReady();
        announcer->CountApplied(60);
        QCOMPARE(said, QStringList{"60 elements"});
    }

    void nothingIsSaidWhileNobodyListens() {
        listening = false;
        const RecordedStep s = Step({}, {});
        // Readiness is declared first so that the silence of CountApplied below can come only from
        // nobody listening.
        announcer->WindowReady();
        announcer->SortStarted("Bubble Sort");
        announcer->StepShown(s.values, s.marks, s.legend, s.lines, 10, false);
        announcer->StepRevisited(s, 10, 0, 1);
        announcer->RunEnded("Bubble Sort", 1);
        announcer->CountApplied(20);
        QCOMPARE(said, QStringList());
    }
};

// No widgets are involved, as the announcer is given no labels, so a core application without a
// display is enough.
QTEST_GUILESS_MAIN(TestAnnouncer)
#include "tst_announcer.moc"
