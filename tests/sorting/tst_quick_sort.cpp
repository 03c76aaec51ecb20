// The quick sort: the pivot choice from a given random value, hand-worked sections, and the
// shape of every section of whole runs with the shared generator.

#include "recorded_calls.h"
#include "sorting/random_source.h"
#include "sorting/recording_steps.h"
#include "sorting/rounding.h"
#include "sorting/sorts.h"

#include <QtTest>

#include <algorithm>
#include <random>

using namespace sortsteps;
using namespace sortsteps::testing;

namespace {

// Hands out the given values in order, then zeros.
PivotDraw Draws(std::vector<float> values) {
    // List and position live inside the closure, which must be mutable to advance. After the list
    // runs out, a draw of 0 makes a section take its first element as pivot.
    return [values, next = std::size_t{0}]() mutable {
        return next < values.size() ? values[next++] : 0.0f;
    };
}

// One call of QuickSortRange as seen from its recording. The bounds come from the split marks of
// its first step and stay 0 if it shows none.
struct Section {
    int lo = 0;
    int hi = 0;
    std::vector<RecordingSteps::ShownStep> steps;
    bool textsCleared = false; // three empty lines after the last step
};

// One section per legend call, which every call of QuickSortRange makes first.
std::vector<Section> SplitSections(const RecordingSteps& recording) {
    std::vector<Section> sections;
    // Holds the latest text call, because the text for a step is recorded before the step itself.
    StepLines lines;
    for (const auto& call : recording.Calls()) {
        // A legend call must come before the first text or step, since both branches below use
        // sections.back().
        if (std::holds_alternative<RecordingSteps::LegendCall>(call)) {
            sections.emplace_back();
        } else if (const auto* text = std::get_if<RecordingSteps::TextCall>(&call)) {
            lines = text->lines;
            // Each later step resets the flag, so it ends up true only if the section's last text
            // call, made after its last step, had three empty lines.
            sections.back().textsCleared = lines == StepLines{"", "", ""};
        } else {
            const auto& step = std::get<RecordingSteps::StepCall>(call);
            Section& section = sections.back();
            if (section.steps.empty()) {
                section.lo = step.marks.ISplit1;
                section.hi = step.marks.ISplit2;
            }
            section.steps.push_back({lines, step.marks, step.values});
            section.textsCleared = false;
        }
    }
    return sections;
}

// Every step of a section frames it with the split lines and hides no bar.
GraphMarks InSection(int lo, int hi, int red, int yellow, int green) {
    return Plain(lo, hi, red, yellow, green, -1);
}

} // namespace

// The slots up to equalValuesSplitInTheMiddle feed chosen random values to QuickSortRange, so the
// pivots are known in advance. The last one runs QuickSort with a real generator and predicts each
// section from a copy of it. A slot ending in _data fills the table for the slot of the same name.
class TestQuickSort : public QObject {
    Q_OBJECT
private slots:
    void pivotFromTheRandomValue_data() {
        // The offset is (length - 1) * r, rounded to the nearest integer with halves going to the
        // even one. Length 3 with r 0.75 gives 1.5 and so 2, while length 5 with r 0.625 gives 2.5
        // and also 2.
        QTest::addColumn<int>("length");
        QTest::addColumn<float>("r");
        QTest::addColumn<int>("offset");
        QTest::newRow("2, r 0") << 2 << 0.0f << 0;
        QTest::newRow("2, r 0.5 goes to lo") << 2 << 0.5f << 0;
        // The smallest float above 0.5 is no longer a tie, so it must round up to 1.
        QTest::newRow("2, just above 0.5") << 2 << std::nextafter(0.5f, 1.0f) << 1;
        QTest::newRow("2, r near 1") << 2 << 0.99f << 1;
        QTest::newRow("3, product 0.5") << 3 << 0.25f << 0;
        QTest::newRow("3, product 1.5") << 3 << 0.75f << 2;
        QTest::newRow("3, r 0.5") << 3 << 0.5f << 1;
        QTest::newRow("5, product 2.5") << 5 << 0.625f << 2;
        QTest::newRow("5, product 3.5") << 5 << 0.875f << 4;
    }
    void pivotFromTheRandomValue() {
        QFETCH(int, length);
        QFETCH(float, r);
        QFETCH(int, offset);
        // The section starts at 3, after two values no greater than any of it.
        Values values = Array({1, 2, 700, 300, 900, 500, 800});
        // The smaller neighbour at 2 stops a downward scan that leaves the section. With length 2
        // and offset 1 the pivot is 300, and the scan passes 700 and halts at the value 2.
        const Index lo = 3;
        const Index hi = static_cast<Index>(lo + length - 1);
        const Values before = values;
        // The tests that read the values of a step pass true here; those that look only at marks
        // leave it out.
        RecordingSteps recording(true);
        QuickSortRange(values, lo, hi, recording, Draws({r}));

        const auto steps = recording.ShownSteps();
        QCOMPARE(steps[0].marks, InSection(lo, hi, lo + offset, -1, -1));
        QCOMPARE(steps[1].values[hi], before[lo + offset]); // moved to the right end
        QVERIFY(std::is_sorted(values.begin() + lo, values.begin() + hi + 1));
        // Sorting a section must leave everything outside lo..hi as it was, element 0 included.
        QVERIFY(std::equal(values.begin(), values.begin() + lo, before.begin()));
        QVERIFY(std::equal(values.begin() + hi + 1, values.end(), before.begin() + hi + 1));
    }

    // One exchange in 1..4, then the right side 3..4, whose downward scan stops at the pivot
    // that the first partition left at 2.
    void sequenceWithOneExchange() {
        // Draw 0 picks the 2 at element 1, and moving it to the end gives [3,4,1,2]. The scans
        // stop at 3 and 1 and swap them, then cross, and the pivot goes to slot 2. The left side
        // is a single element and gets no section. In 3..4, draw 0.5 is a tie that rounds to
        // offset 0, so the pivot is the 3.
        Values values = Array({2, 4, 1, 3});
        RecordingSteps recording(true);
        QuickSortRange(values, 1, 4, recording, Draws({0.0f, 0.5f}));
        const auto legend =
            Legend("Pivot Element", "Element too large", "Element too small", std::nullopt);
        const auto select = Text("Select a pivot Element", "", "");
        const auto move =
            Text("and put it at the extreme right of the section to be sorted", "", "");
        const auto place = Text("Then put the pivot element back in its correct slot",
                                "and start the next pass", "");
        // The legend is set again at the start of the second section although it has not changed,
        // and each section ends by clearing its text.
        const QStringList expected{
            legend,
            select,
            Step(1, 4, 1, -1, -1, -1, "[2,4,1,3]"),
            move,
            Step(1, 4, 4, -1, -1, -1, "[3,4,1,2]"),
            Text("Two Elements found to be incorrectly placed...", "", ""),
            Step(1, 4, 4, 1, 3, -1, "[3,4,1,2]"),
            Text("so swap them", "", ""),
            Step(1, 4, 4, 1, 3, -1, "[1,4,3,2]"),
            place,
            Step(1, 4, 2, -1, -1, -1, "[1,2,3,4]"),
            NoText(),
            legend,
            select,
            Step(3, 4, 3, -1, -1, -1, "[1,2,3,4]"),
            move,
            Step(3, 4, 4, -1, -1, -1, "[1,2,4,3]"),
            place,
            Step(3, 4, 3, -1, -1, -1, "[1,2,3,4]"),
            NoText(),
        };
        QCOMPARE(DescribeAll(recording), expected);
    }

    // A pivot at an end of its value range makes no exchange and leaves one side to sort.
    void extremePivotLeavesOneSide_data() {
        QTest::addColumn<Values>("input");
        QTest::addColumn<int>("placed");
        QTest::addColumn<QList<int>>("next");
        // Smallest: the downward scan runs down to element 0.
        QTest::newRow("smallest pivot") << Array({1, 9, 7, 8}) << 1 << QList<int>{2, 4};
        // The 9 moves to the end, giving [8,1,7,9]. The upward scan runs as far as the pivot
        // itself at 4, so it stays there and only 1..3 is left.
        QTest::newRow("largest pivot") << Array({9, 1, 7, 8}) << 4 << QList<int>{1, 3};
    }
    void extremePivotLeavesOneSide() {
        QFETCH(Values, input);
        QFETCH(int, placed);
        QFETCH(QList<int>, next);
        Values values = input;
        RecordingSteps recording;
        QuickSortRange(values, 1, 4, recording, Draws({0.0f}));
        const auto sections = SplitSections(recording);
        // Select, move and place are the three steps each section shows; an exchange would add two
        // more.
        QCOMPARE(sections[0].steps.size(), std::size_t(3));
        QCOMPARE(sections[0].steps[2].marks.IRed, placed);
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        QCOMPARE((QList<int>{sections[1].lo, sections[1].hi}), next);
        for (std::size_t s = 2; s < sections.size(); ++s) { // the other side is never visited
            QVERIFY(sections[s].lo >= next[0] && sections[s].hi <= next[1]);
        }
        QCOMPARE(values, Array({1, 7, 8, 9}));
    }

    // Both scans stop at every element: (m - 1) / 2 exchanges, the pivot near the middle.
    void equalValuesSplitInTheMiddle_data() {
        QTest::addColumn<int>("m");
        // Sizes 2 and 3 end after one section. The others go on, and odd and even sizes check the
        // rounding down in (m - 1) / 2.
        for (int m : {2, 3, 4, 5, 6, 7, 10, 400}) {
            QTest::addRow("%d", m) << m;
        }
    }
    void equalValuesSplitInTheMiddle() {
        QFETCH(int, m);
        // Parentheses give m + 1 copies of 2500, where braces would make a list of two values.
        // Element 0 is then set back to 0.
        Values values(static_cast<std::size_t>(m) + 1, 2500);
        values[0] = 0;
        RecordingSteps recording;
        QuickSortRange(values, 1, static_cast<Index>(m), recording, Draws({0.0f}));
        const auto sections = SplitSections(recording);
        // The pivot waits at m, so the scans pair up the other m - 1 elements. With m = 5 they
        // swap 1 with 4 and 2 with 3, then cross, and the pivot lands at 3.
        const int exchanges = (m - 1) / 2;
        QCOMPARE(sections[0].steps.size(), std::size_t(3 + 2 * exchanges));
        const int placed = 1 + exchanges;
        QCOMPARE(sections[0].steps.back().marks.IRed, placed);
        if (sections.size() > 1) {
            // The left side 1..placed - 1 comes first if it has two or more elements. With m = 4
            // the pivot lands at 2, the left side is a single element, and the next section starts
            // at 3.
            const int firstLo = placed > 2 ? 1 : placed + 1;
            QCOMPARE(sections[1].lo, firstLo);
        }
    }

    // Whole runs with the shared generator: every section draws the next value, follows the
    // pattern of its steps, and the sections are visited depth first, left side first.
    void sectionsOfWholeRuns_data() {
        QTest::addColumn<Values>("input");
        QTest::newRow("random 10") << RandomArray(10, 6375, 1u);
        QTest::newRow("sorted 10") << Array({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
        QTest::newRow("descending 10") << Array({10, 9, 8, 7, 6, 5, 4, 3, 2, 1});
        QTest::newRow("few distinct 40") << RandomArray(40, 2, 2u);
        QTest::newRow("random 400") << RandomArray(400, 6375, 3u);
        // The values are only 0 and 1, so a zero pivot ties with the extra element 0 in front.
        QTest::newRow("zeros and one value 50") << RandomArray(50, 1, 4u);
    }
    void sectionsOfWholeRuns() {
        QFETCH(Values, input);
        const int n = UpperBound(input);
        // The sort draws from its own generator; a copy replays the pivots.
        RandomSource random(static_cast<std::uint32_t>(n));
        // The copy must be taken before the sort draws, or the replayed values would be out of
        // step with the pivots.
        RandomSource replay = random;

        Values values = input;
        RecordingSteps recording(true);
        QuickSort(values, recording, random);
        const auto sections = SplitSections(recording);
        // Exactly one draw per section; a further draw anywhere would shift all later pivots.
        QCOMPARE(random.Draws(), std::uint64_t(sections.size()));

        // A stack of the ranges still to be visited, standing in for the recursion. A section too
        // many finds it empty, and a missing one leaves a range behind for the check after the
        // loop.
        std::vector<std::pair<int, int>> pending{{1, n}};
        for (const Section& section : sections) {
            QVERIFY(!pending.empty());
            const auto [lo, hi] = pending.back();
            pending.pop_back();
            QCOMPARE(section.lo, lo);
            QCOMPARE(section.hi, hi);
            QVERIFY(section.textsCleared);
            const auto& steps = section.steps;
            // Three fixed steps plus two for each exchange always make an odd number.
            QVERIFY(steps.size() >= 3 && steps.size() % 2 == 1);

            // Takes one value per section in visiting order. With lo 3, hi 7 and a draw of 0.625
            // the product 2.5 rounds to 2, so p is 5.
            const int p = lo + static_cast<int>(RoundHalfEven((hi - lo) * double(replay.Next())));
            QCOMPARE(steps[0].marks, InSection(lo, hi, p, -1, -1));
            QVERIFY(steps[0].lines == (StepLines{"Select a pivot Element", "", ""}));
            QCOMPARE(steps[1].marks, InSection(lo, hi, hi, -1, -1));
            const Value v = steps[0].values[p];
            QCOMPARE(steps[1].values[hi], v);

            // The limits start just outside the elements to be scanned, hi being the slot where
            // the pivot waits. The strict comparisons below then force the scans to move inwards
            // with each exchange and never to record one after crossing.
            int lastI = lo - 1, lastJ = hi;
            // Walks the pairs between the two opening steps and the closing one; with three steps
            // there are none.
            for (std::size_t s = 2; s + 1 < steps.size(); s += 2) {
                const GraphMarks& m = steps[s].marks;
                QVERIFY(steps[s].lines ==
                        (StepLines{"Two Elements found to be incorrectly placed...", "", ""}));
                QVERIFY(steps[s + 1].lines == (StepLines{"so swap them", "", ""}));
                QCOMPARE(steps[s + 1].marks, m);
                // Yellow and green are compared with themselves here, so this checks only the
                // other marks: the split lines, red on the waiting pivot, and no hidden bar.
                QCOMPARE(m, InSection(lo, hi, hi, m.IYellow, m.IGreen));
                QVERIFY(lastI < m.IYellow && m.IYellow < m.IGreen && m.IGreen < lastJ);
                lastI = m.IYellow;
                lastJ = m.IGreen;
                // Not strict, because elements equal to the pivot also stop the scans and are
                // exchanged.
                QVERIFY(steps[s].values[m.IYellow] >= v && steps[s].values[m.IGreen] <= v);
                QCOMPARE(steps[s + 1].values[m.IYellow], steps[s].values[m.IGreen]);
                QCOMPARE(steps[s + 1].values[m.IGreen], steps[s].values[m.IYellow]);
            }

            const auto& last = steps.back();
            const int i = last.marks.IRed;
            QCOMPARE(last.marks, InSection(lo, hi, i, -1, -1));
            QVERIFY(last.lines == (StepLines{"Then put the pivot element back in its correct slot",
                                             "and start the next pass", ""}));
            QCOMPARE(last.values[i], v);
            // The sides need only be partitioned around the pivot at this point, not sorted; that
            // is left to their own sections.
            QVERIFY(std::all_of(last.values.begin() + lo, last.values.begin() + i,
                                [v](Value x) { return x <= v; }));
            QVERIFY(std::all_of(last.values.begin() + i + 1, last.values.begin() + hi + 1,
                                [v](Value x) { return x >= v; }));
            for (const auto& step : steps) {
                // Tests whether the marks are present, so even one set to 0 would fail.
                QVERIFY(!step.marks.IStart && !step.marks.IStep && !step.marks.ILeft &&
                        !step.marks.IMiddle && !step.marks.IRight);
            }
            // A side with fewer than two elements gets no section. With the pivot at 2 in 1..4,
            // only 3..4 is pushed.
            if (i + 1 < hi) {
                pending.emplace_back(i + 1, hi);
            }
            if (lo < i - 1) {
                pending.emplace_back(lo, i - 1); // on top: the left side comes first
            }
        }
        QVERIFY(pending.empty());
        QVERIFY(std::is_sorted(values.begin() + 1, values.end()));
        // The extra element must come through all the exchanges unchanged.
        QCOMPARE(values[0], Value{0});
        // The legend stays standing, the lines end empty.
        QVERIFY(recording.Legend() == (LegendRows{"Pivot Element", "Element too large",
                                                  "Element too small", std::nullopt}));
        QVERIFY(recording.Lines() == (StepLines{"", "", ""}));
    }
};

// Runs the slots without creating an application object. The include after it brings in the moc
// code that Q_OBJECT needs for a class defined in a source file.
QTEST_APPLESS_MAIN(TestQuickSort)
#include "tst_quick_sort.moc"
