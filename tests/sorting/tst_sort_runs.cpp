// Every sort of the table on arrays of typical shapes: the result, the untouched extra element,
// the number of steps, the index ranges of every step, and what the legend and the step lines
// are left showing.

#include "recorded_calls.h"
#include "sorting/recording_steps.h"
#include "sorting/sort_table.h"
#include "sorting/sorts.h"

#include <QtTest>

#include <algorithm>
#include <map>
#include <random>

using namespace sortsteps;
using namespace sortsteps::testing;

namespace {

// The legend each sort must show, keyed by its name in the sort table; std::nullopt is a row
// without text. A sort added to the step tests needs an entry here, since the lookup with at()
// throws for an unknown name.
const std::map<QString, LegendRows>& LegendSets() {
    // Built once and kept, so callers may hold references into it.
    static const std::map<QString, LegendRows> sets{
        {"simple", {"Current Element", std::nullopt, "to be compared with", std::nullopt}},
        {"bubble", {"Current Element", std::nullopt, "to be compared with", std::nullopt}},
        {"bubble-exit", {"Current Element", std::nullopt, "to be compared with", std::nullopt}},
        {"selection",
         {"Element being checked", std::nullopt, "Smallest element so far found", std::nullopt}},
        {"insertion",
         {"Element to be inserted", std::nullopt, "Best location so far found", std::nullopt}},
        {"shell", {"Element to be inserted", "Unsorted elements", "Sorted elements", std::nullopt}},
        {"quick", {"Pivot Element", "Element too large", "Element too small", std::nullopt}},
        {"merge", {"Merged Elements", "Left part, sorted", "Right part, sorted", std::nullopt}},
    };
    return sets;
}

// These two end with their legend still set. For the others the last legend call must clear it.
bool LeavesLegendStanding(const QString& sort) {
    return sort == "quick" || sort == "merge";
}

// The sorts work on indices 1 to n, so element 0 is an extra 0 in front and the vector has n + 1
// entries. Sorted(3) is 0, 15, 30, 45.
Values Sorted(int n) {
    Values v{0};
    for (int i = 1; i <= n; ++i) {
        v.push_back(static_cast<Value>(i * 15));
    }
    return v;
}

// Every pair of bars is in the wrong order: Descending(3) is 0, 45, 30, 15.
Values Descending(int n) {
    Values v{0};
    for (int i = n; i >= 1; --i) {
        v.push_back(static_cast<Value>(i * 15));
    }
    return v;
}

Values AllEqual(int n) {
    // The constructor fills element 0 with 3000 too, so it is reset afterwards; the run later
    // checks that it is still 0.
    Values v(static_cast<std::size_t>(n) + 1, 3000);
    v[0] = 0;
    return v;
}

// The strict maximum first, the rest ascending.
Values MaximumFirst(int n) {
    // 6375 stays the strict maximum up to n = 64, where the last value is 6300. A larger n would
    // need smaller steps.
    Values v{0, 6375};
    for (int i = 1; i < n; ++i) {
        v.push_back(static_cast<Value>(i * 100));
    }
    return v;
}

// -1 passes whatever the limits are, so a step may leave a mark out.
bool InRange(int index, int low, int high) {
    return index == -1 || (index >= low && index <= high);
}

} // namespace

// Sorts are passed to the rows by name and looked up in the table again, so a failure message
// names the sort and the array it failed on.
class TestSortRuns : public QObject {
    Q_OBJECT
private slots:
    // No user can reach these, but a caller can: nothing to sort means no step and no draw.
    void arraysWithoutTwoElementsAreLeftAlone_data() {
        // The rows go through the whole table, so a new sort is covered without a change here. The
        // empty array has not even element 0, so a sort must check the size before it reads
        // anything.
        QTest::addColumn<QString>("sort");
        QTest::addColumn<Values>("input");
        for (const SortEntry& entry : SortTable()) {
            const QString name = QString::fromUtf8(entry.name.data(), entry.name.size());
            QTest::addRow("%s, no element 0", entry.name.data()) << name << Values{};
            QTest::addRow("%s, no bar", entry.name.data()) << name << Values{0};
            QTest::addRow("%s, one bar", entry.name.data()) << name << Array({7});
        }
    }
    // The recording must hold no call at all, so setting a legend before checking the size would
    // fail as well.
    void arraysWithoutTwoElementsAreLeftAlone() {
        QFETCH(QString, sort);
        QFETCH(Values, input);
        Values values = input;
        RecordingSteps recording;
        RandomSource random;
        FindSort(sort.toStdString())->procedure(values, recording, random);
        QCOMPARE(values, input);
        QVERIFY(recording.Calls().empty());
        QCOMPARE(random.Draws(), std::uint64_t{0});
    }

    void sortsTheArray_data() {
        QTest::addColumn<QString>("sort");
        QTest::addColumn<Values>("input");
        QTest::addColumn<int>("expectedSteps"); // -1: depends on the values

        // Names the row after sort and shape, such as "shell sorted", and passes the expected
        // number of steps on.
        const auto add = [](const char* sort, const char* shape, const Values& input, int steps) {
            QTest::addRow("%s %s", sort, shape) << QString(sort) << input << steps;
        };
        // For the simple sort: n - 1 passes of n - 1 comparisons and one more step per pass, (n -
        // 1)^2 + (n - 1) = n(n - 1). The other two compare one element fewer in each pass, which
        // gives n(n - 1)/2 comparisons. At n = 400 that is 159600 and 79800 + 399 = 80199 steps.
        const auto nn = [](int n) { return n * (n - 1); };
        const auto half = [](int n) { return n * (n - 1) / 2 + n - 1; };

        // The step counts of these three depend on n alone, so every shape can be given an exact
        // number.
        for (const char* sort : {"simple", "bubble", "selection"}) {
            const bool all = QByteArray(sort) == "simple";
            for (int n : {10, 40, 400}) {
                const int steps = all ? nn(n) : half(n);
                add(sort, qPrintable(QString("random %1").arg(n)), RandomArray(n, 6375, 7u + n),
                    steps);
            }
            const int steps10 = all ? 90 : 54; // 81 + 9 and 45 + 9
            add(sort, "sorted", Sorted(10), steps10);
            add(sort, "descending", Descending(10), steps10);
            add(sort, "all equal", AllEqual(10), steps10);
            add(sort, "maximum first", MaximumFirst(10), steps10);
            add(sort, "few distinct", RandomArray(40, 3, 11u), all ? nn(40) : half(40));
        }

        // Ends after the first pass without an exchange; the strict maximum first (also the
        // descending array) forces the empty pass n.
        add("bubble-exit", "sorted", Sorted(10), 9 + 1);
        // Equal neighbours are not exchanged, so this ends after one pass, as the sorted array
        // does.
        add("bubble-exit", "all equal", AllEqual(10), 9 + 1);
        // The scan runs from the end, so each pass shifts the maximum just one place: 6375, 100,
        // 200, ... becomes 100, 6375, 200, ... Passes 1 to 9 therefore all exchange something and
        // make 9 + 8 + ... + 1 = 45 comparisons, and ten pass ends follow from the ten passes.
        add("bubble-exit", "maximum first", MaximumFirst(10), 45 + 10);
        add("bubble-exit", "descending", Descending(10), 45 + 10);
        add("bubble-exit", "random 10", RandomArray(10, 6375, 3u), -1);
        add("bubble-exit", "few distinct", RandomArray(40, 3, 11u), -1);
        add("bubble-exit", "random 400", RandomArray(400, 6375, 5u), -1);

        // Five steps per element when it stays, one more per further comparison.
        add("insertion", "sorted", Sorted(10), 45);
        add("insertion", "all equal", AllEqual(10), 45);
        // Element i passes all i - 1 values before it and takes 4 + (i - 1) steps. For i = 2 to 10
        // that is 36 + 45 = 81.
        add("insertion", "descending", Descending(10), 81);
        // Element 2 runs down to location 1 after one comparison (5 steps); elements 3..10
        // stop after two comparisons, right of the element inserted first (6 steps each).
        add("insertion", "maximum first", MaximumFirst(10), 5 + 8 * 6);
        add("insertion", "random 10", RandomArray(10, 6375, 3u), -1);
        add("insertion", "few distinct", RandomArray(40, 3, 11u), -1);
        add("insertion", "random 400", RandomArray(400, 6375, 5u), -1);

        // One step per inserted element of every pass, whatever the values.
        add("shell", "sorted", Sorted(10), 15);
        add("shell", "descending", Descending(10), 15);
        add("shell", "all equal", AllEqual(10), 15);
        add("shell", "maximum first", MaximumFirst(10), 15);
        add("shell", "random 40", RandomArray(40, 6375, 9u), 3 * 40 - 18);
        add("shell", "few distinct", RandomArray(40, 3, 11u), 3 * 40 - 18);
        add("shell", "random 400", RandomArray(400, 6375, 5u), 6 * 400 - 543);

        for (const char* sort : {"quick", "merge"}) {
            const bool merge = QByteArray(sort) == "merge";
            // Joining n single elements takes n - 1 merges in any order of values, at two steps
            // each: 18 for 10 elements. The quick sort's steps depend on its pivots, so its rows
            // leave the number open.
            const auto steps = [&](int n) { return merge ? 2 * (n - 1) : -1; };
            add(sort, "sorted", Sorted(10), steps(10));
            add(sort, "descending", Descending(10), steps(10));
            add(sort, "all equal", AllEqual(10), steps(10));
            add(sort, "all equal 400", AllEqual(400), steps(400));
            add(sort, "maximum first", MaximumFirst(10), steps(10));
            add(sort, "random 10", RandomArray(10, 6375, 3u), steps(10));
            add(sort, "few distinct", RandomArray(40, 3, 11u), steps(40));
            add(sort, "random 400", RandomArray(400, 6375, 5u), steps(400));
        }
    }

    // Runs one sort on one array and checks the result first, then the number of steps, then the
    // recorded calls. The generator starts from its default seed, so the quick sort's pivots are
    // the same in every run.
    void sortsTheArray() {
        QFETCH(QString, sort);
        QFETCH(Values, input);
        QFETCH(int, expectedSteps);
        const SortEntry* entry = FindSort(sort.toStdString());
        // A failed QVERIFY returns from the slot, so an unknown name is reported before the
        // pointer is used.
        QVERIFY(entry != nullptr);
        // The highest index, which is the number of bars; element 0 does not count.
        const int n = UpperBound(input);

        Values values = input;
        RecordingSteps recording;
        RandomSource random;
        entry->procedure(values, recording, random);

        QCOMPARE(values.size(), input.size());
        QCOMPARE(values[0], Value{0});
        QVERIFY(std::is_sorted(values.begin() + 1, values.end()));
        // Being in order is not enough, as a sort that lost or doubled a value could pass that
        // too. Comparing with std::sort on the input shows that the values are the same ones.
        Values expected = input;
        std::sort(expected.begin() + 1, expected.end());
        QCOMPARE(values, expected);

        if (expectedSteps >= 0) {
            QCOMPARE(recording.StepCount(), std::size_t(expectedSteps));
        }

        // Every step comes right after its texts, and names only indices the display accepts.
        const auto& calls = recording.Calls();
        const bool insertion = sort == "insertion";
        for (std::size_t c = 0; c < calls.size(); ++c) {
            const auto* step = std::get_if<RecordingSteps::StepCall>(&calls[c]);
            if (step == nullptr) {
                continue;
            }
            // The test for c > 0 must come first: a step as the very first call has no call before
            // it to look at.
            QVERIFY2(c > 0 && std::holds_alternative<RecordingSteps::TextCall>(calls[c - 1]),
                     qPrintable(QString("step at call %1 without its texts").arg(c)));
            const GraphMarks& m = step->marks;
            // ISplit1 may go one past the last bar, and in the insertion sort IGreen may be 0. All
            // other marks must name a bar or be -1.
            QVERIFY2(InRange(m.ISplit1, 1, n + 1) && InRange(m.ISplit2, 1, n) &&
                         InRange(m.IRed, 1, n) && InRange(m.IYellow, 1, n) &&
                         InRange(m.IGreen, insertion ? 0 : 1, n) && InRange(m.iHide, 1, n),
                     qPrintable(Marks(m)));
        }

        // The legend is set first; it is cleared at the end unless the sort leaves it standing.
        const LegendRows& legendSet = LegendSets().at(sort);
        // Read from the first call itself, because Legend() tells just what is standing at the
        // end.
        const auto* first = std::get_if<RecordingSteps::LegendCall>(&calls.front());
        QVERIFY(first != nullptr);
        QVERIFY(first->rows == legendSet);
        const LegendRows cleared{};
        QVERIFY(recording.Legend() == (LeavesLegendStanding(sort) ? legendSet : cleared));
        int legendCalls = 0;
        // The loop must take references: the last call is recognised by its address, and a copy
        // would not match it. Clearing is accepted there alone, so a legend wiped in the middle of
        // a run fails.
        for (const auto& call : calls) {
            if (const auto* legend = std::get_if<RecordingSteps::LegendCall>(&call)) {
                ++legendCalls;
                QVERIFY(legend->rows == legendSet ||
                        (!LeavesLegendStanding(sort) && &call == &calls.back() &&
                         legend->rows == cleared));
            }
        }
        // One call to set the legend and one to clear it. For the quick and merge sorts the number
        // is left open, as long as each call sets the same rows.
        if (!LeavesLegendStanding(sort)) {
            QCOMPARE(legendCalls, 2);
        }

        // Only Shell leaves its last step's texts standing.
        const StepLines lastLines =
            sort == "shell"
                ? StepLines{"h = 1",
                            "Place Element " + std::to_string(n) + " in its correct position", ""}
                : StepLines{"", "", ""};
        // The last pass has gap 1 and ends by placing element n, so an array of 10 leaves "h = 1"
        // and "Place Element 10 in its correct position".
        QVERIFY(recording.Lines() == lastLines);
    }

    // The gaps follow h = 3h + 1 from 1 and must be smaller than n, which is why 40 elements start
    // at 13 and 50 at 40. The steps are the insertions of all passes: for 50 they are 10 + 37 + 46
    // + 49 = 142, or 4 * 50 - 58.
    void shellGapsFollowTheElementCount_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<QList<int>>("gaps");
        QTest::addColumn<int>("expectedSteps");
        QTest::newRow("10") << 10 << QList<int>{4, 1} << 15;
        QTest::newRow("20") << 20 << QList<int>{13, 4, 1} << 3 * 20 - 18;
        QTest::newRow("40 has no gap 40") << 40 << QList<int>{13, 4, 1} << 102;
        QTest::newRow("50") << 50 << QList<int>{40, 13, 4, 1} << 4 * 50 - 58;
        QTest::newRow("120") << 120 << QList<int>{40, 13, 4, 1} << 4 * 120 - 58;
        QTest::newRow("130") << 130 << QList<int>{121, 40, 13, 4, 1} << 5 * 130 - 179;
        QTest::newRow("360") << 360 << QList<int>{121, 40, 13, 4, 1} << 5 * 360 - 179;
        QTest::newRow("370") << 370 << QList<int>{364, 121, 40, 13, 4, 1} << 6 * 370 - 543;
        QTest::newRow("400") << 400 << QList<int>{364, 121, 40, 13, 4, 1} << 6 * 400 - 543;
    }

    void shellGapsFollowTheElementCount() {
        QFETCH(int, n);
        QFETCH(QList<int>, gaps);
        QFETCH(int, expectedSteps);
        Values values = RandomArray(n, 6375, 100u + n);
        RecordingSteps recording;
        RandomSource random;
        ShellSort(values, recording, random);

        QCOMPARE(recording.StepCount(), std::size_t(expectedSteps));
        QVERIFY(std::is_sorted(values.begin() + 1, values.end()));
        // Each pass with gap h places elements h + 1 to n, in order.
        QList<int> seenGaps;
        // The first step replaces this 0. Without any step it would stay and fail the check after
        // the loop.
        int expectedStart = 0;
        for (const auto& step : recording.ShownSteps()) {
            // Both marks are optional, so they are checked before they are read.
            QVERIFY(step.marks.IStep.has_value() && step.marks.IStart.has_value());
            const int h = *step.marks.IStep;
            // A change of gap begins a new pass. Its first element is h + 1, the first one with a
            // partner h places to its left: 5 for gap 4.
            if (seenGaps.isEmpty() || seenGaps.back() != h) {
                if (!seenGaps.isEmpty()) {
                    QCOMPARE(expectedStart, n + 1); // the previous pass reached n
                }
                seenGaps << h;
                expectedStart = h + 1;
            }
            QCOMPARE(*step.marks.IStart, expectedStart);
            ++expectedStart;
        }
        // No change of gap follows the last pass, so its end is checked here.
        QCOMPARE(expectedStart, n + 1);
        // Compares the order too, so a gap that was skipped, or taken up again later, fails.
        QCOMPARE(seenGaps, gaps);
    }
};

QTEST_APPLESS_MAIN(TestSortRuns)
#include "tst_sort_runs.moc"
