// Heap Sort against the test's own heap sort on a table of arrays: every step's parent, larger
// and smaller child, split line and values, the counts, the sorted end; then its texts.

#include "sort_models.h"

#include <QtTest>

using namespace sortsteps;
using namespace sortsteps::testing;

class TestHeapSort : public QObject {
    Q_OBJECT

private slots:
    void followsTheModel_data() {
        QTest::addColumn<Values>("values");
        for (const auto& [name, values] : ModelArrays()) {
            QTest::newRow(name) << values;
        }
    }
    void followsTheModel() {
        QFETCH(Values, values);
        CompareWithModel("heap", values, HeapModel(values));
    }

    // The lesson of the N Lg(N) column: on 400 random values at most two comparisons per level
    // of the heap (depth 8) and sift, where Bubble Sort makes 79,800.
    void comparisonsGrowAsNLgN() {
        Values values = RandomArray(400, 6375, 3);
        RandomSource random;
        RecordingSteps steps;
        SortCounter counter;
        FindSort("heap")->counted(values, steps, random, counter);
        QVERIFY(counter.Counts().comparisons <= 2 * 8 * (200 + 399));
        QVERIFY(counter.Counts().comparisons >= 399);
    }

    void textsAndLegend() {
        Values values = Array({4, 9, 1});
        RandomSource random;
        RecordingSteps steps(true);
        FindSort("heap")->procedure(values, steps, random);
        const QStringList expected{
            Legend("Parent Element", "Smaller child", "Larger child", std::nullopt),
            Text("Building the heap", "Comparing Parent Element 1 with its larger child, Element 2",
                 ""),
            Step(4, -1, 1, 3, 2, -1, "[4,9,1]"),
            Text("The root is the largest Element of the heap", "so swap Elements 1 and 3", ""),
            Step(4, -1, 1, -1, 3, -1, "[9,4,1]"),
            Text("Heap of 2 Elements",
                 "Comparing Parent Element 1 with its larger child, Element 2", ""),
            Step(3, -1, 1, -1, 2, -1, "[1,4,9]"),
            Text("The root is the largest Element of the heap", "so swap Elements 1 and 2", ""),
            Step(3, -1, 1, -1, 2, -1, "[4,1,9]"),
            Text("All Elements sorted", "", ""),
            Step(1, -1, -1, -1, -1, -1, "[1,4,9]"),
            NoLegend(),
        };
        QCOMPARE(DescribeAll(steps), expected);
    }
};

QTEST_APPLESS_MAIN(TestHeapSort)
#include "tst_heap_sort.moc"
