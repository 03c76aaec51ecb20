// The words a screen reader is given of a step, a step shown again, the end of a run, a count
// and a bar, on plain data.

#include "lesson/speech.h"

#include "sorting/random_source.h"
#include "sorting/recording_steps.h"
#include "sorting/sort_table.h"

#include <QtTest>

using namespace sortsteps;

namespace {

// Ten elements valued 100 times their index.
Values Tens() {
    // Values that follow from the index let a row's expected words be checked by eye: element 3 is
    // spoken with 300, element 10 with 1000.
    Values v(11);
    for (int i = 0; i <= 10; ++i) {
        v[static_cast<std::size_t>(i)] = Value(100 * i);
    }
    return v;
}

// The marks are written by position. The third, fourth and fifth numbers go with the first, second
// and third legend texts, and the last three, where given, are a section's left, middle and right
// bounds. The default lines are for rows that are about marks and not about text.
RecordedStep Step(GraphMarks marks, LegendRows legend, StepLines lines = {"Pass 1", "", ""}) {
    return RecordedStep{Tens(), marks, legend, lines};
}

// Converting to QString lets QCOMPARE set the result against the text columns and print both when
// they differ.
QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

// Only the recorded step needs declaring, since Qt already knows the QString and int columns.
Q_DECLARE_METATYPE(RecordedStep)

class TestSpeech : public QObject {
    Q_OBJECT

private slots:
    // The rows show what becomes of a listing line before it is spoken: the indentation goes, and
    // signs that are lost or misread aloud turn into words or commas. Signs such as =, + and >=
    // stay as they are.
    void listingLinesForTheEar_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("spoken");
        QTest::newRow("minus") << "        compare elements j and j - 1"
                               << "compare elements j and j minus 1";
        // A colon inside the line marks a pause and becomes a comma. In the next row it ends the
        // line, with nothing to follow, and is dropped.
        QTest::newRow("colon inside") << "    end of pass: the split line moves past element pass"
                                      << "end of pass, the split line moves past element pass";
        QTest::newRow("colon at the end") << "quick sort of the section lo to hi:"
                                          << "quick sort of the section lo to hi";
        QTest::newRow("semicolon") << "    put it at the extreme right, hi; v = its value"
                                   << "put it at the extreme right, hi, v = its value";
        // The run "j, ..., i - h" is a range, so its commas and dots together become "to", while
        // the comma later in the line stays.
        QTest::newRow("ellipsis")
            << "        move elements j, ..., i - h one gap right, element j = c"
            << "move elements j to i minus h one gap right, element j = c";
        QTest::newRow("times and divided by") << "h = 1, then h = 3 * h + 1 until h >= n"
                                              << "h = 1, then h = 3 times h + 1 until h >= n";
        QTest::newRow("brackets kept") << "    mid = (lo + hi) / 2"
                                       << "mid = (lo + hi) divided by 2";
    }
    void listingLinesForTheEar() {
        QFETCH(QString, line);
        QFETCH(QString, spoken);
        QCOMPARE(Q(SpokenListingLine(line.toStdString())), spoken);
    }

    // The lines a sort writes that the short words do not know are said as on screen.
    void screenSpeech_data() {
        QTest::addColumn<RecordedStep>("step");
        QTest::addColumn<QString>("speech");
        const LegendRows bubble{"Current Element", std::nullopt, "to be compared with",
                                std::nullopt};
        // The mark on 12 lies beyond the ten elements, so its role is left out along with its
        // legend text.
        QTest::newRow("a mark beyond the count is not said")
            << Step({-1, -1, 3, -1, 12, -1}, bubble) << "Pass 1. Current Element, element 3, 300.";
        // Elements 4 and 5 are marked, but one legend text is empty and the other missing. Both
        // cases are treated alike, and the roles stay silent.
        QTest::newRow("a role without a legend text is not said")
            << Step({-1, -1, 3, 4, 5, -1}, {"Current Element", "", std::nullopt, std::nullopt})
            << "Pass 1. Current Element, element 3, 300.";
        // The middle bound belongs to the left part: with 2, 5 and 9 the left part is 2 to 5 and
        // the right part starts at 6. No element has the first role, so "Merged Elements" is not
        // said.
        QTest::newRow("a section: its ranges")
            << Step({-1, -1, -1, -1, -1, -1, std::nullopt, std::nullopt, 2, 5, 9},
                    {"Merged Elements", "Left part, sorted", "Right part, sorted", std::nullopt})
            << "Pass 1. Left part, sorted, elements 2 to 5. Right part, sorted, elements 6 to 9.";
        // From 2 in steps of 2 the chain is 2, 4, 6, 8 and 10. Element 2 has a sentence of its
        // own, which leaves four, too many to name one by one.
        QTest::newRow("a gapped chain of more than three: its number")
            << Step({-1, -1, -1, -1, -1, -1, 2, 2}, {"Element to be inserted", "Unsorted elements",
                                                     "Sorted elements", std::nullopt})
            << "Pass 1. Element to be inserted, element 2, 200. Unsorted elements, 4 elements.";
        // The empty middle line adds nothing, and lines that already end in punctuation get no
        // second full stop.
        QTest::newRow("no marks, lines already closed")
            << Step({}, bubble, {"Done.", "", "Sorted?"}) << "Done. Sorted?";
    }
    void screenSpeech() {
        QFETCH(RecordedStep, step);
        QFETCH(QString, speech);
        // StepSpeech has to give the same words as ScreenSpeech here, which shows that it falls
        // back to the screen's text when it does not know the lines.
        QCOMPARE(Q(ScreenSpeech(step, 10)), speech);
        QCOMPARE(Q(StepSpeech(step, 10)), speech);
    }

    // The sorts' own lines in a few words, the news first, with the marked bars' values.
    void shortSpeech_data() {
        QTest::addColumn<RecordedStep>("step");
        QTest::addColumn<QString>("speech");
        const LegendRows bubble{"Current Element", std::nullopt, "to be compared with",
                                std::nullopt};
        const LegendRows quick{"Pivot Element", "Element too large", "Element too small",
                               std::nullopt};
        const LegendRows merge{"Merged Elements", "Left part, sorted", "Right part, sorted",
                               std::nullopt};
        // The elements' numbers are followed by their values in the same order, so 10 and 9 go
        // with 1000 and 900.
        QTest::newRow("compare") << Step({1, -1, 10, -1, 9, -1}, bubble,
                                         {"Pass 1", "Comparing Elements 10 and 9", ""})
                                 << "Compare 10 and 9, 1000 and 900.";
        // The screen names the best candidate first, but the speech starts with the element being
        // checked, because that is the news of this step.
        QTest::newRow("selection checks")
            << Step({1, -1, 4, -1, 2, -1}, {"Element being checked", std::nullopt, "Smallest", {}},
                    {"Pass 1", "Best Candidate 2", "Checking Element 4"})
            << "Check 4, 400, smallest 2, 200.";
        QTest::newRow("selection swaps")
            << Step({}, bubble, {"Pass 3", "Swapped Element 3 with Element 7", ""})
            << "Swap 3 and 7.";
        // An exchange of an element with itself moves nothing, so it is told as staying and not as
        // a swap.
        QTest::newRow("selection leaves one where it is")
            << Step({}, bubble, {"Pass 3", "Swapped Element 3 with Element 3", ""})
            << "Element 3 stays.";
        // No mark is set in this row. The number 5 comes out of the line's text, and the value is
        // looked up in the step's array.
        QTest::newRow("insertion takes an element")
            << Step({}, bubble, {"Looking for the location for Element 5", "", ""})
            << "Insert 5, 500.";
        // The first line is the same as in the row before. Once the second line says something,
        // that is the news and the first is left out.
        QTest::newRow("insertion compares")
            << Step({}, bubble,
                    {"Looking for the location for Element 5", "Compare with Element 3", ""})
            << "Compare with 3, 300.";
        QTest::newRow("insertion found its place")
            << Step({}, bubble,
                    {"Looking for the location for Element 5", "Proper location found at 2", ""})
            << "Place found at 2.";
        QTest::newRow("shell") << Step({}, bubble,
                                       {"h = 4", "Place Element 9 in its correct position", ""})
                               << "Gap 4, place 9, 900.";
        // This line holds no number, so the pivot's number has to come from the mark on element 8.
        QTest::newRow("quick pivot")
            << Step({1, 10, 8, -1, -1, -1}, quick, {"Select a pivot Element", "", ""})
            << "Pivot 8, 800.";
        // Both numbers come from the marks. At nine words, this is as long as everyStepIsBrief
        // allows a step to be.
        QTest::newRow("quick out of place")
            << Step({1, 10, 10, 1, 9, -1}, quick,
                    {"Two Elements found to be incorrectly placed...", "", ""})
            << "Out of place, 1 and 9, 100 and 900.";
        QTest::newRow("quick swaps")
            << Step({1, 10, 10, 1, 9, -1}, quick, {"so swap them", "", ""}) << "Swap 1 and 9.";
        // The bounds 2, 4 and 6 become two ranges, with the right one starting just after the
        // middle, at 5.
        QTest::newRow("merge") << Step({1, -1, -1, -1, -1, -1, std::nullopt, std::nullopt, 2, 4, 6},
                                       merge,
                                       {"The two subsections are sorted... ",
                                        "so merge them together", ""})
                               << "Merge 2 to 4 with 5 to 6.";
    }
    void shortSpeech() {
        QFETCH(RecordedStep, step);
        QFETCH(QString, speech);
        QCOMPARE(Q(StepSpeech(step, 10)), speech);
    }

    // Every step of every sort, at 20 elements of values up to 6375, is said in at most nine
    // words (about 3 s at 175 words a minute), and without punctuation a screen reader reads
    // out. An end of pass, which shows no text, says which pass ended and what is in place.
    void everyStepIsBrief_data() {
        QTest::addColumn<int>("sort");
        // The column holds an index into the table, so the entry itself needs no metatype. newRow
        // reads the name as a C string, so the table's names have to be null-terminated.
        for (std::size_t s = 0; s < SortTable().size(); ++s) {
            QTest::newRow(SortTable()[s].name.data()) << static_cast<int>(s);
        }
    }
    void everyStepIsBrief() {
        QFETCH(int, sort);
        const SortEntry& entry = SortTable()[static_cast<std::size_t>(sort)];
        Values values(21);
        for (int i = 1; i <= 20; ++i) {
            // Gives a fixed, unordered mix within 0 to 6375: 2689, 5378, 1691 and so on. 2689 and
            // 6376 have no common factor, so the twenty values differ from one another.
            values[static_cast<std::size_t>(i)] = Value((i * 2689) % 6376);
        }
        RecordingSteps recorder(true);
        RandomSource random;
        Values sorted = values;
        // The procedure sorts its array in place and reports to the recorder as it goes. The loop
        // below then replays those calls in their order.
        entry.procedure(sorted, recorder, random);
        LegendRows legend;
        StepLines lines;
        std::string lineBefore;
        // A recorded step call carries just values and marks. The legend and the lines come in
        // calls of their own and hold until the next such call, so the latest of each is kept and
        // joined to the step, as a viewer would see it.
        for (const auto& call : recorder.Calls()) {
            if (const auto* l = std::get_if<RecordingSteps::LegendCall>(&call)) {
                legend = l->rows;
            } else if (const auto* t = std::get_if<RecordingSteps::TextCall>(&call)) {
                lines = t->lines;
            } else if (const auto* step = std::get_if<RecordingSteps::StepCall>(&call)) {
                const std::string text = StepSpeech(
                    RecordedStep{step->values, step->marks, legend, lines}, 20, lineBefore);
                // Set after the step has been spoken, so that the next one gets the line before
                // its own. An end of pass has no text itself and takes the name of its pass from
                // here.
                lineBefore = lines[0];
                const QString said = Q(text);
                QVERIFY2(!said.isEmpty(), qPrintable(Q(lines[0])));
                // Words are counted as pieces between spaces, so a number with its comma is one
                // word.
                QVERIFY2(said.split(' ', Qt::SkipEmptyParts).size() <= 9, qPrintable(said));
                // Refuses colons, semicolons and two dots in a row. A single full stop or a comma
                // passes, as these are heard as pauses.
                QVERIFY2(!said.contains(QRegularExpression("[:;]|\\.\\.")), qPrintable(said));
            }
        }
    }

    // The split line stands before element splitAt, so the finished elements are those below it: 2
    // leaves element 1 alone, and 5 leaves 1 to 4. With -1 there is no split, and no elements are
    // named.
    void passEnds_data() {
        QTest::addColumn<QString>("lineBefore");
        QTest::addColumn<int>("splitAt");
        QTest::addColumn<QString>("speech");
        QTest::newRow("the first pass") << "Pass 1" << 2 << "Pass 1 done, element 1 in place.";
        // The direction after the comma is not part of the pass's name and is left out.
        QTest::newRow("a pass one way")
            << "Pass 3, down" << 3 << "Pass 3 done, elements 1 to 2 in place.";
        QTest::newRow("a later pass") << "Pass 4" << 5 << "Pass 4 done, elements 1 to 4 in place.";
        // Without a pass in the line, the elements are said to be in order and not in place: in an
        // insertion sort, later elements may still go in between them.
        QTest::newRow("not a pass, sorted part")
            << "Looking for the location for Element 3" << 4 << "Done, elements 1 to 3 in order.";
        QTest::newRow("nothing before the split") << "" << -1 << "Done.";
    }
    void passEnds() {
        QFETCH(QString, lineBefore);
        QFETCH(int, splitAt);
        QFETCH(QString, speech);
        QCOMPARE(Q(PassEndSpeech(lineBefore.toStdString(), splitAt)), speech);
    }

    void otherWords() {
        // The step is passed as an index from 0 and spoken from 1, so 2 becomes step 3.
        // PausedSpeech below takes a number that is spoken as it is.
        QCOMPARE(Q(RevisitSpeech(2, 4, "Pass 1.")), QString("Step 3 of 4. Pass 1."));
        QCOMPARE(Q(RunEndSpeech("Bubble Sort", 45)), QString("Bubble Sort, 45 steps, sorted."));
        QCOMPARE(Q(RunEndSpeech("Merge Sort", 1)), QString("Merge Sort, 1 step, sorted."));
        QCOMPARE(Q(CountSpeech(50)), QString("50 elements"));
        QCOMPARE(Q(PausedSpeech(41, 120)), QString("Paused at step 41 of 120."));
        // A total of 0 stands for one that is not known, and the "of" part is left out.
        QCOMPARE(Q(PausedSpeech(41, 0)), QString("Paused at step 41."));
        QCOMPARE(Q(SwitchSpeech("Sound", true)), QString("Sound on."));
        QCOMPARE(Q(FillSpeech(60)), QString("60 new values."));
        QCOMPARE(Q(BarSpeech(3, 10, 4800, {})), QString("Element 3 of 10, 4800"));
        QCOMPARE(Q(BarSpeech(3, 10, 4800, "Pivot Element")),
                 QString("Element 3 of 10, 4800, Pivot Element"));
        const RecordedStep step = Step(
            {-1, -1, 3, -1, 5, -1}, {"Pivot Element", std::nullopt, "Element too small", "Rest"});
        QCOMPARE(Q(RoleOfBar(step, 3)), QString("Pivot Element"));
        QCOMPARE(Q(RoleOfBar(step, 5)), QString("Element too small"));
        // Element 7 has no mark, so it gets the fourth legend text, the one for the remaining
        // bars.
        QCOMPARE(Q(RoleOfBar(step, 7)), QString("Rest"));
    }

    // Sentence makes a text fit to stand beside others in speech: trimmed and closed by one mark.
    // A blank text stays empty, so that no lone full stop is spoken, and a closing ellipsis is cut
    // down to one full stop.
    void sentences_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("sentence");
        QTest::newRow("closed by a full stop") << "Bubble Sort"
                                               << "Bubble Sort.";
        QTest::newRow("punctuation kept, spaces trimmed") << "  Sorted?  "
                                                          << "Sorted?";
        QTest::newRow("blank stays empty") << " \t"
                                           << "";
        QTest::newRow("an ellipsis is left out") << "The two subsections are sorted... "
                                                 << "The two subsections are sorted.";
    }
    void sentences() {
        QFETCH(QString, text);
        QFETCH(QString, sentence);
        QCOMPARE(Q(Sentence(text.toStdString())), sentence);
    }
};

// This main creates a core application without any GUI, so the tests run where there is no
// display.
QTEST_GUILESS_MAIN(TestSpeech)
#include "tst_speech.moc"
