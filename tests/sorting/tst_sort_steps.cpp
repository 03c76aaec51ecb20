// Whole step sequences of small arrays, worked out by hand, and the per-pass shape of the
// exchange, selection, insertion, shell and merge sorts.

#include "recorded_calls.h"
#include "sorting/array_limits.h"
#include "sorting/recording_steps.h"
#include "sorting/sort_table.h"
#include "sorting/sorts.h"

#include <QtTest>

#include <algorithm>

using namespace sortsteps;
using namespace sortsteps::testing;

namespace {

// Marks of one shell sort step: the split and IStart both sit at element i, the one being placed,
// h is the distance between chain members, and green names the location j where it goes. An
// element that stays has j equal to i.
GraphMarks Gapped(int i, int h, int j) {
    GraphMarks m = Plain(i, -1, -1, -1, j, -1);
    m.IStart = i;
    m.IStep = h;
    return m;
}

// Marks of one merge step. The split lines enclose lo to hi; mid is the last index of the left
// half while the halves are still separate, and std::nullopt once they are merged. Section(1, 3,
// 2) is thus followed by Section(1, 3, std::nullopt).
GraphMarks Section(int lo, int hi, std::optional<int> mid) {
    GraphMarks m = Plain(lo, hi, -1, -1, -1, -1);
    m.ILeft = lo;
    m.IMiddle = mid;
    m.IRight = hi;
    return m;
}

const char* const kExchangeSorts[] = {"simple", "bubble", "bubble-exit"};

} // namespace

// Apart from the swap test, a sort runs on a small array against a RecordingSteps, and its calls
// are compared with lists written by hand or with rules checked step by step. Elements count from
// 1, so ranges start at begin() + 1. Tests that read the arrays inside the steps, directly or
// through DescribeAll, construct the recording with true; those that read marks, lines or counts
// alone leave the argument out.
class TestSortSteps : public QObject {
    Q_OBJECT
private slots:
    void swapValuesExchangesAndToleratesOneElement() {
        Values v = Array({4, 9});
        SwapValues(v[1], v[2]);
        QCOMPARE(v, Array({9, 4}));
        // Both references name the same element here. Selection sort does this when an element is
        // already in place, so the exchange must not lose the value on the way.
        SwapValues(v[1], v[1]);
        QCOMPARE(v, Array({9, 4}));
    }

    // The maximum first forces an exchange in every pass and then the empty pass n.
    void bubbleExitRunsTheEmptyLastPass() {
        Values values = Array({3, 1, 2});
        RecordingSteps recording(true);
        RandomSource random;
        BubbleExitSort(values, recording, random);
        // Marks in a Step stand in the order split 1, split 2, red, yellow, green, hidden,
        // followed by the array. Pass 1 leaves 1 and 2 alone, then exchanges 3 and 1; pass 2
        // exchanges 3 and 2. Because of that exchange pass 3 still runs: it has no pair left and
        // gives just its end step, with the split at 4, one past the last element.
        const QStringList expected{
            Legend("Current Element", std::nullopt, "to be compared with", std::nullopt),
            Text("Pass 1", "Comparing Elements 3 and 2", ""),
            Step(1, -1, 3, -1, 2, -1, "[3,1,2]"),
            Text("Pass 1", "Comparing Elements 2 and 1", ""),
            Step(1, -1, 2, -1, 1, -1, "[3,1,2]"),
            NoText(),
            Step(2, -1, -1, -1, -1, -1, "[1,3,2]"),
            Text("Pass 2", "Comparing Elements 3 and 2", ""),
            Step(2, -1, 3, -1, 2, -1, "[1,3,2]"),
            NoText(),
            Step(3, -1, -1, -1, -1, -1, "[1,2,3]"),
            NoText(),
            Step(4, -1, -1, -1, -1, -1, "[1,2,3]"),
            NoLegend(),
        };
        QCOMPARE(DescribeAll(recording), expected);
    }

    void exchangeSortsEndWithSplitAfterTheLastPass_data() {
        QTest::addColumn<QString>("sort");
        QTest::addColumn<int>("lastSplit");
        QTest::newRow("simple") << "simple" << 10;
        QTest::newRow("bubble") << "bubble" << 10;
        // 6375 moves one place right per pass, so pass 9 still exchanges and pass 10 runs with
        // nothing to compare, ending with the split at 11. The other two stop after pass n - 1 =
        // 9, whose end step splits at 10.
        QTest::newRow("bubble-exit, maximum first") << "bubble-exit" << 11;
    }
    void exchangeSortsEndWithSplitAfterTheLastPass() {
        QFETCH(QString, sort);
        QFETCH(int, lastSplit);
        Values values = Array({6375, 10, 20, 30, 40, 50, 60, 70, 80, 90});
        RecordingSteps recording;
        RandomSource random;
        FindSort(sort.toStdString())->procedure(values, recording, random);
        const auto steps = recording.ShownSteps();
        QCOMPARE(steps.back().marks, Plain(lastSplit, -1, -1, -1, -1, -1));
    }

    // Within pass p: comparisons from n down to the pass's lowest index, then the pass end;
    // after pass p the p smallest values stand in order at the front.
    void exchangePassesScanDownAndFillTheFront_data() {
        QTest::addColumn<QString>("sort");
        for (const char* sort : kExchangeSorts) {
            QTest::newRow(sort) << QString(sort);
        }
    }
    // Walks the flat list of steps with the pass and the upper index j that the next comparison
    // should have, so a missing, extra or reordered step fails at once.
    void exchangePassesScanDownAndFillTheFront() {
        QFETCH(QString, sort);
        const Values input = RandomArray(10, kGraphHeight, 42u);
        Values smallest = input;
        std::sort(smallest.begin() + 1, smallest.end());
        Values values = input;
        RecordingSteps recording(true);
        RandomSource random;
        FindSort(sort.toStdString())->procedure(values, recording, random);

        int pass = 1;
        int j = 10;
        for (const auto& step : recording.ShownSteps()) {
            if (step.marks.IRed == -1) { // pass end
                // j has already been lowered past the last comparison, so j + 1 is that
                // comparison's upper index. "simple" goes down to the pair 2, 1 in each pass; the
                // bubble sorts stop at pass + 1, as the elements before the pass's own are in
                // place. Should "bubble-exit" reach its empty pass 10, j is still 10 and 11
                // matches as well.
                QCOMPARE(j + 1, sort == "simple" ? 2 : pass + 1);
                QCOMPARE(step.marks, Plain(pass + 1, -1, -1, -1, -1, -1));
                QVERIFY(step.lines == (StepLines{"", "", ""}));
                QVERIFY(std::equal(smallest.begin() + 1, smallest.begin() + 1 + pass,
                                   step.values.begin() + 1));
                ++pass;
                j = 10;
                continue;
            }
            QCOMPARE(step.marks, Plain(pass, -1, j, -1, j - 1, -1));
            QCOMPARE(step.lines[0], "Pass " + std::to_string(pass));
            QCOMPARE(step.lines[1],
                     "Comparing Elements " + std::to_string(j) + " and " + std::to_string(j - 1));
            --j;
        }
    }

    void exchangeSortsFirstStepAt400_data() { exchangePassesScanDownAndFillTheFront_data(); }
    void exchangeSortsFirstStepAt400() {
        QFETCH(QString, sort);
        Values values(401, 100);
        values[0] = 0;
        RecordingSteps recording;
        RandomSource random;
        FindSort(sort.toStdString())->procedure(values, recording, random);
        const auto first = recording.ShownSteps().front();
        QVERIFY(first.lines == (StepLines{"Pass 1", "Comparing Elements 400 and 399", ""}));
        QCOMPARE(first.marks, Plain(1, -1, 400, -1, 399, -1));
    }

    // Of two equal smallest values the earlier one is chosen; a candidate found at the last
    // element is named by the swap step only.
    void selectionSequence() {
        Values values = Array({3, 1, 1, 2});
        RecordingSteps recording(true);
        RandomSource random;
        SelectionSort(values, recording, random);
        // The text and the green mark name the best candidate before the red element is compared.
        // Checking element 2 in pass 1 therefore still shows candidate 1, and the next step shows
        // 2. The swap step has the split already moved on to the next pass.
        const QStringList expected{
            Legend("Element being checked", std::nullopt, "Smallest element so far found",
                   std::nullopt),
            Text("Pass 1", "Best Candidate 1", "Checking Element 2"),
            Step(1, -1, 2, -1, 1, -1, "[3,1,1,2]"),
            Text("Pass 1", "Best Candidate 2", "Checking Element 3"),
            Step(1, -1, 3, -1, 2, -1, "[3,1,1,2]"),
            Text("Pass 1", "Best Candidate 2", "Checking Element 4"),
            Step(1, -1, 4, -1, 2, -1, "[3,1,1,2]"),
            Text("Pass 1", "Swapped Element 1 with Element 2", ""),
            Step(2, -1, -1, -1, -1, -1, "[1,3,1,2]"),
            Text("Pass 2", "Best Candidate 2", "Checking Element 3"),
            Step(2, -1, 3, -1, 2, -1, "[1,3,1,2]"),
            Text("Pass 2", "Best Candidate 3", "Checking Element 4"),
            Step(2, -1, 4, -1, 3, -1, "[1,3,1,2]"),
            Text("Pass 2", "Swapped Element 2 with Element 3", ""),
            Step(3, -1, -1, -1, -1, -1, "[1,1,3,2]"),
            Text("Pass 3", "Best Candidate 3", "Checking Element 4"),
            Step(3, -1, 4, -1, 3, -1, "[1,1,3,2]"),
            Text("Pass 3", "Swapped Element 3 with Element 4", ""),
            Step(4, -1, -1, -1, -1, -1, "[1,1,2,3]"),
            NoText(),
            NoLegend(),
        };
        QCOMPARE(DescribeAll(recording), expected);
    }

    // The exchange is made even when the candidate is the pass's own element, so each of the nine
    // passes reports a swap of an element with itself.
    void selectionOnSortedInputSwapsEachElementWithItself() {
        Values values = Array({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
        RecordingSteps recording;
        RandomSource random;
        SelectionSort(values, recording, random);
        int pass = 0;
        for (const auto& step : recording.ShownSteps()) {
            if (step.marks.IRed == -1) {
                ++pass;
                QCOMPARE(step.lines[1], "Swapped Element " + std::to_string(pass) +
                                            " with Element " + std::to_string(pass));
            }
        }
        QCOMPARE(pass, 9);
    }

    // Element 2 stays; element 3 runs down to location 1, where green names element 0 and the
    // last element's move and slot steps put the split after the whole array.
    void insertionSequence() {
        Values values = Array({2, 5, 1});
        RecordingSteps recording(true);
        RandomSource random;
        InsertionSort(values, recording, random);
        const std::string e2 = "Looking for the location for Element 2";
        const std::string e3 = "Looking for the location for Element 3";
        // Element 2 holds 5, which is not less than 2, and stays. Element 3 holds 1: it passes 5
        // and 2, the move step shifts them right to give [2,2,5], and the slot step writes 1 to
        // location 1. In the move step the sixth mark hides the location about to be filled, where
        // a stale value still stands.
        const QStringList expected{
            Legend("Element to be inserted", std::nullopt, "Best location so far found",
                   std::nullopt),
            Text(e2, "", ""),
            Step(2, -1, 2, -1, -1, -1, "[2,5,1]"),
            Text(e2, "Compare with Element 1", ""),
            Step(2, -1, 2, -1, 1, -1, "[2,5,1]"),
            Text(e2, "Proper location found at 2", ""),
            Step(2, -1, 2, -1, 1, -1, "[2,5,1]"),
            Text(e2, "Move the other Elements to make room", ""),
            Step(3, -1, -1, -1, -1, 2, "[2,5,1]"),
            Text(e2, "Then slot it into its correct position.", ""),
            Step(3, -1, 2, -1, -1, -1, "[2,5,1]"),
            NoText(),
            Text(e3, "", ""),
            Step(3, -1, 3, -1, -1, -1, "[2,5,1]"),
            Text(e3, "Compare with Element 2", ""),
            Step(3, -1, 3, -1, 2, -1, "[2,5,1]"),
            Text(e3, "Compare with Element 1", ""),
            Step(3, -1, 3, -1, 1, -1, "[2,5,1]"),
            Text(e3, "Proper location found at 1", ""),
            Step(3, -1, 3, -1, 0, -1, "[2,5,1]"),
            Text(e3, "Move the other Elements to make room", ""),
            Step(4, -1, -1, -1, -1, 1, "[2,2,5]"), // element 1 keeps its old value
            Text(e3, "Then slot it into its correct position.", ""),
            Step(4, -1, 1, -1, -1, -1, "[1,2,5]"),
            NoText(),
            NoLegend(),
        };
        QCOMPARE(DescribeAll(recording), expected);
    }

    // An element equal to its left neighbour stops the search at once and stays right of it.
    void insertionKeepsEqualNeighboursInPlace() {
        // Searching with less-than gives 2, 3 and 2: the second 7 stops at the first, and the last
        // 4 passes both 7s but not the first 4. With less-or-equal, elements 3 and 4 would be
        // found at 2 and 1.
        Values values = Array({4, 7, 7, 4});
        RecordingSteps recording;
        RandomSource random;
        InsertionSort(values, recording, random);
        QStringList found;
        for (const auto& step : recording.ShownSteps()) {
            if (step.lines[1].rfind("Proper location", 0) == 0) {
                found << QString::fromStdString(step.lines[1]);
            }
        }
        QCOMPARE(found, (QStringList{"Proper location found at 2", "Proper location found at 3",
                                     "Proper location found at 2"}));
        QCOMPARE(values, Array({4, 4, 7, 7}));
    }

    void insertionLastElementSplitsAfterTheArray() {
        Values values = RandomArray(10, kGraphHeight, 5u);
        values.resize(51, 0);
        RecordingSteps recording;
        RandomSource random;
        InsertionSort(values, recording, random);
        const auto steps = recording.ShownSteps();
        // From the end backwards the steps of element 50 are slot, move and found. Slot and move
        // split at i + 1 = 51, the found step still at 50.
        QCOMPARE(steps[steps.size() - 2].marks.ISplit1, 51);
        QCOMPARE(steps.back().marks.ISplit1, 51);
        QCOMPARE(steps[steps.size() - 3].marks.ISplit1, 50); // found step of element 50
    }

    // Descending 10 to 1: where each element of both passes goes, worked out by hand.
    void shellPlacesEachElementOfBothPasses() {
        Values values = Array({10, 9, 8, 7, 6, 5, 4, 3, 2, 1});
        RecordingSteps recording(true);
        RandomSource random;
        ShellSort(values, recording, random);
        // Gap 4 places elements 5 to 10 and gap 1 elements 2 to 10, 6 + 9 = 15 steps. Element 9
        // holds 2 and passes 10 at location 5 and 6 at location 1, so it goes to 1. The first pass
        // leaves [2,1,4,3,6,5,8,7,10,9], which is why the second moves every other element by one
        // place.
        const QList<QList<int>> expected{{5, 4, 1},  {6, 4, 2}, {7, 4, 3}, {8, 4, 4}, {9, 4, 1},
                                         {10, 4, 2}, // i, h, j
                                         {2, 1, 1},  {3, 1, 3}, {4, 1, 3}, {5, 1, 5}, {6, 1, 5},
                                         {7, 1, 7},  {8, 1, 7}, {9, 1, 9}, {10, 1, 9}};
        QList<QList<int>> placed;
        for (const auto& step : recording.ShownSteps()) {
            // IStart and IStep are optional marks, and the sort must set both in each step for
            // these to be read. Comparing with Gapped next checks that the other marks stay unset.
            placed << QList<int>{*step.marks.IStart, *step.marks.IStep, step.marks.IGreen};
            QCOMPARE(step.marks, Gapped(placed.back()[0], placed.back()[1], placed.back()[2]));
            QVERIFY(step.lines == (StepLines{"h = " + std::to_string(placed.back()[1]),
                                             "Place Element " + std::to_string(placed.back()[0]) +
                                                 " in its correct position",
                                             ""}));
        }
        QCOMPARE(placed, expected);

        // Each step shows the array before its own insertion: at element 9 of the first
        // pass, the chain 1, 5 already holds 6, 10 and element 9 still its 2.
        const auto steps = recording.ShownSteps();
        QCOMPARE(ValuesText(steps[4].values), QString("[6,5,4,3,10,9,8,7,2,1]"));
        // Texts of the last step stay; only the legend is cleared.
        const auto& calls = recording.Calls();
        QVERIFY(std::holds_alternative<RecordingSteps::StepCall>(calls[calls.size() - 2]));
        QCOMPARE(Describe(calls.back()), NoLegend());
    }

    void shellLeavesInPlaceElementsWhereTheyAre_data() {
        QTest::addColumn<Values>("input");
        QTest::newRow("sorted") << Array({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
        QTest::newRow("all equal") << Array({5, 5, 5, 5, 5, 5, 5, 5, 5, 5});
    }
    void shellLeavesInPlaceElementsWhereTheyAre() {
        QFETCH(Values, input);
        Values values = input;
        RecordingSteps recording;
        RandomSource random;
        ShellSort(values, recording, random);
        // Six steps for gap 4 and nine for gap 1, whatever the values: an element that stays still
        // gets its step, with green on itself. Equal values must not pass each other, or green
        // would be lower than IStart.
        QCOMPARE(recording.StepCount(), std::size_t(15));
        for (const auto& step : recording.ShownSteps()) {
            QCOMPARE(step.marks.IGreen, *step.marks.IStart);
        }
        QCOMPARE(values, input);
    }

    // A section of three visits only its left half; a section of two visits neither.
    void mergeSequenceOfThree() {
        Values values = Array({3, 2, 1});
        RecordingSteps recording(true);
        RandomSource random;
        MergeSort(values, recording, random);
        const auto legend =
            Legend("Merged Elements", "Left part, sorted", "Right part, sorted", std::nullopt);
        const auto before =
            Text("The two subsections are sorted... ", "so merge them together", "");
        const auto after = Text("Two sections merged.", "", "");
        // A section sets the legend on entry, before its left half is visited, so 1..3 and 1..2
        // both set it ahead of the first merge. 1..2 joins 3 and 2 to give [2,3,1], then 1..3
        // joins 2, 3 with 1. No call clears the legend at the end.
        const QStringList expected{
            legend,
            legend,
            before,
            Step(Section(1, 2, 1), "[3,2,1]"),
            after,
            Step(Section(1, 2, std::nullopt), "[2,3,1]"),
            NoText(),
            before,
            Step(Section(1, 3, 2), "[2,3,1]"),
            after,
            Step(Section(1, 3, std::nullopt), "[1,2,3]"),
            NoText(),
        };
        QCOMPARE(DescribeAll(recording), expected);
    }

    // Sections of 10 in the order they are merged; each merge joins two sorted halves.
    void mergeSectionsOfTen() {
        const Values input = RandomArray(10, kGraphHeight, 9u);
        Values values = input;
        RecordingSteps recording(true);
        RandomSource random;
        MergeSort(values, recording, random);
        const auto steps = recording.ShownSteps();
        // Joining ten single elements takes nine merges, and each shows one step before and one
        // after.
        QCOMPARE(steps.size(), std::size_t(18));
        QStringList sections;
        for (std::size_t s = 0; s < steps.size(); s += 2) {
            const GraphMarks& m = steps[s].marks;
            const int lo = *m.ILeft, mid = *m.IMiddle, hi = *m.IRight;
            sections << QString("%1..%2").arg(lo).arg(hi);
            // The middle is rounded down, so the left half of an odd section is the longer one:
            // 1..3 splits after 2, 6..8 after 7.
            QCOMPARE(m, Section(lo, hi, (lo + hi) / 2));
            QCOMPARE(steps[s + 1].marks, Section(lo, hi, std::nullopt));
            const Values& was = steps[s].values;
            const Values& now = steps[s + 1].values;
            // mid is the last element of the left half, hence the + 1 in the end iterators. The
            // permutation check below catches a merge that leaves a sorted section but loses or
            // repeats a value.
            QVERIFY(std::is_sorted(was.begin() + lo, was.begin() + mid + 1));
            QVERIFY(std::is_sorted(was.begin() + mid + 1, was.begin() + hi + 1));
            QVERIFY(std::is_sorted(now.begin() + lo, now.begin() + hi + 1));
            QVERIFY(std::is_permutation(was.begin() + lo, was.begin() + hi + 1, now.begin() + lo));
            QVERIFY(std::equal(was.begin(), was.begin() + lo, now.begin())); // outside untouched
            QVERIFY(std::equal(was.begin() + hi + 1, was.end(), now.begin() + hi + 1));
        }
        // Halves come before the section they make up, left before right. Sections of one element
        // give no steps, so 1..3 is preceded by 1..2 alone.
        QCOMPARE(sections, (QStringList{"1..2", "1..3", "4..5", "1..5", "6..7", "6..8", "9..10",
                                        "6..10", "1..10"}));
    }
};

QTEST_APPLESS_MAIN(TestSortSteps)
#include "tst_sort_steps.moc"
