// When the announcer gives a screen reader something to speak, and what it joins: the title with
// the first step, the lesson panel's line with the next step's words.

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

class TestAnnouncer : public QObject {
    Q_OBJECT

    QStringList said;
    bool listening = true;
    std::int64_t now = 0;
    std::unique_ptr<Announcer> announcer;

    void Show(const RecordedStep& s, bool byItself = false) {
        announcer->StepShown(s.values, s.marks, s.legend, s.lines, 10, false, byItself);
    }

private slots:
    void init() {
        said.clear();
        listening = true;
        announcer = std::make_unique<Announcer>(
            Announcer::Labels{}, [this](const QString& text) { said << text; },
            [this] { return listening; }, [this] { return now; });
        now = 0;
    }

    // Given the first step before it is drawn, the title and that step are said at once; the
    // step, when drawn, is not said again, and the next one is.
    void theFirstStepIsSaidBeforeItIsDrawn() {
        const LegendRows bubble{"Current Element", {}, "to be compared with", {}};
        const RecordedStep first =
            Step({1, -1, 10, -1, 9, -1}, bubble, {"Pass 1", "Comparing Elements 10 and 9", ""});
        const RecordedStep second =
            Step({1, -1, 9, -1, 8, -1}, bubble, {"Pass 1", "Comparing Elements 9 and 8", ""});
        announcer->SortStarted("Bubble Sort", first, 10);
        QCOMPARE(said, QStringList{"Bubble Sort. Compare 10 and 9, 1000 and 900."});
        Show(first);
        now = 100;
        Show(second);
        QCOMPARE(said, (QStringList{"Bubble Sort. Compare 10 and 9, 1000 and 900.",
                                    "Compare 9 and 8, 900 and 800."}));
    }

    // Predict mode's words go with what is said next, once: the question after the first step
    // told with the title, an answer's judgement before its step and the next question after
    // it, the score after the run's end.
    void predictionsAreSaidWithTheirStep() {
        const LegendRows bubble{"Current Element", {}, "to be compared with", {}};
        const RecordedStep first =
            Step({1, -1, 10, -1, 9, -1}, bubble, {"Pass 1", "Comparing Elements 10 and 9", ""});
        const RecordedStep second =
            Step({1, -1, 9, -1, 8, -1}, bubble, {"Pass 1", "Comparing Elements 9 and 8", ""});
        announcer->NotePrediction({}, "Which element will be marked with element 9?");
        announcer->SortStarted("Bubble Sort", first, 10);
        announcer->NotePrediction({}, "Which element will be marked with element 9?");
        Show(first);
        announcer->NotePrediction("Right, element 8.", "Which 2 elements will be marked next?");
        Show(second);
        announcer->NotePrediction({}, "Bubble Sort: 1 of 1 step predicted");
        announcer->RunEnded("Bubble Sort", 2);
        Show(second);
        QCOMPARE(said, (QStringList{"Bubble Sort. Compare 10 and 9, 1000 and 900. Which element "
                                    "will be marked with element 9?",
                                    "Right, element 8. Compare 9 and 8, 900 and 800. Which 2 "
                                    "elements will be marked next?",
                                    "Bubble Sort, 2 steps, sorted. Bubble Sort: 1 of 1 step "
                                    "predicted",
                                    "Compare 9 and 8, 900 and 800."}));
    }

    // Auto-play's steps wait while the voice is busy, the newest replacing the one waiting;
    // the end of a pass says which pass ended and what is in place; P says where it stopped
    // and drops the step still waiting.
    void autoPlayKeepsPaceWithTheVoice() {
        const LegendRows bubble{"Current Element", {}, "to be compared with", {}};
        const auto compare = [&](int j) {
            return Step({1, -1, j, -1, j - 1, -1}, bubble,
                        {"Pass 1",
                         QString("Comparing Elements %1 and %2").arg(j).arg(j - 1).toStdString(),
                         ""});
        };
        Show(compare(3), true);
        now = 500;
        Show(compare(2), true);
        now = 1000;
        Show(Step({2, -1, -1, -1, -1, -1}, bubble, {"", "", ""}), true);
        QCOMPARE(said, QStringList{"Compare 3 and 2, 300 and 200."});
        now = 5000;
        announcer->SayDue();
        QCOMPARE(said, (QStringList{"Compare 3 and 2, 300 and 200.",
                                    "Pass 1 done, element 1 in place."}));
        now = 5100;
        Show(compare(10), true);
        announcer->Paused(12, 54);
        now = 20000;
        announcer->SayDue();
        QCOMPARE(said.mid(2), QStringList{"Paused at step 12 of 54."});
    }

    // The title comes with the first step, in one announcement, so that neither cuts the other
    // short; the steps after it come alone.
    void theTitleIsSaidWithTheFirstStep() {
        const RecordedStep s = Step({-1, -1, 2, -1, -1, -1}, {"Current Element", {}, {}, {}});
        announcer->SortStarted("Bubble Sort");
        QCOMPARE(said, QStringList());
        announcer->StepShown(s.values, s.marks, s.legend, s.lines, 10, false);
        announcer->StepShown(s.values, s.marks, s.legend, s.lines, 10, false);
        QCOMPARE(said, (QStringList{"Bubble Sort. Pass 1. Current Element, element 2, 200.",
                                    "Pass 1. Current Element, element 2, 200."}));
    }

    // A run to the end says only its end; the title held for its first step goes with it.
    void aRunToTheEndSaysOnlyItsEnd() {
        const RecordedStep s = Step({}, {});
        announcer->SortStarted("Quick Sort");
        for (int k = 0; k < 100; ++k) {
            announcer->StepShown(s.values, s.marks, s.legend, s.lines, 10, true);
        }
        announcer->RunEnded("Quick Sort", 100);
        announcer->SortStarted("Merge Sort");
        announcer->StepShown(s.values, s.marks, s.legend, s.lines, 10, false);
        QCOMPARE(said, (QStringList{"Quick Sort, 100 steps, sorted.", "Merge Sort. Pass 1."}));
    }

    // The lesson panel's new line follows the words of the step that lights it, once; a
    // reading asked for is said at once.
    void lessonNotesGoWithTheirStep() {
        const RecordedStep s = Step({}, {});
        announcer->NoteLesson("Line 5, compare v with element pos - 1.");
        announcer->StepShown(s.values, s.marks, s.legend, s.lines, 10, false);
        announcer->StepShown(s.values, s.marks, s.legend, s.lines, 10, false);
        announcer->NoteLesson("Line 9, proper location found at pos.");
        announcer->StepRevisited(s, 10, 0, 2);
        announcer->Tell("Insertion Sort. Steps 1 of 5.");
        QCOMPARE(said, (QStringList{"Pass 1. Line 5, compare v with element pos - 1.", "Pass 1.",
                                    "Step 1 of 2. Pass 1. Line 9, proper location found at pos.",
                                    "Insertion Sort. Steps 1 of 5."}));
        listening = false;
        announcer->Tell("unheard");
        QCOMPARE(said.size(), 4);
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
