// The sorts beyond the window's buttons, each against the test's own version of it on a table
// of arrays: every step's marks, split lines, listing line and values, the counts and the
// sorted end; then their texts and legends.

#include "sort_models.h"

#include <QtTest>

using namespace sortsteps;
using namespace sortsteps::testing;

// Checks the sorts in two ways: against independently written models on a shared set of arrays,
// and against literal transcripts of what heap, cocktail and radix show on two or three elements.
// Qt Test calls a slot once per row of the slot with the same name plus _data, so the data slots
// build cases and the plain slots run one at a time. Model cases go from kModels through ModelOf
// to CompareWithModel, which does the asserting. A separate case bounds Heap Sort's comparisons.
// The class has no fields, so no case depends on an earlier one.
class TestMoreSorts : public QObject {
    Q_OBJECT

private slots:
    // Crosses the sorts of kModels with the arrays of ModelArrays(), so an entry added to either
    // list is tested without a change here.
    void followsTheModel_data() {
        QTest::addColumn<QString>("sort");
        QTest::addColumn<Values>("values");
        for (const auto& [sort, model] : kModels) {
            for (const auto& [name, values] : ModelArrays()) {
                // A string_view need not end in a null character, so its length is passed along
                // with its data.
                const QString row = QString::fromUtf8(sort.data(), static_cast<int>(sort.size()));
                // The row name joins both parts, as in "heap, random 10", which keeps the names
                // distinct and lets one case be run alone.
                QTest::newRow(qPrintable(row + ", " + name)) << row << values;
            }
        }
    }
    void followsTheModel() {
        QFETCH(QString, sort);
        QFETCH(Values, values);
        // The lookups take a string_view, so this named string has to stay alive until the
        // comparison is done.
        const std::string name = sort.toStdString();
        // ModelOf returns nullptr for an unknown name, but the rows take their names from kModels,
        // the table it searches. The model sorts its own copy, so CompareWithModel still receives
        // the unsorted input.
        CompareWithModel(name, values, ModelOf(name)(values));
    }

    // The lesson of the N Lg(N) column: on 400 random values Heap Sort makes at most two
    // comparisons per level of the heap (depth 8) and sift, where Bubble Sort makes 79,800.
    void heapComparisonsGrowAsNLgN() {
        // The same size, limit and seed as the "random 400" row of ModelArrays().
        Values values = RandomArray(400, 6375, 3);
        RandomSource random;
        RecordingSteps steps;
        SortCounter counter;
        FindSort("heap")->counted(values, steps, random, counter);
        // Building the heap sifts the 200 parents and each of the 399 root swaps is followed by
        // one sift, 599 in all. With two comparisons on each of at most 8 levels, the limit is
        // 9,584.
        QVERIFY(counter.Counts().comparisons <= 2 * 8 * (200 + 399));
        // Sorting 400 values by comparison takes at least 399 comparisons, so a counter left at
        // zero fails here instead of passing the upper limit.
        QVERIFY(counter.Counts().comparisons >= 399);
    }

    // In Step the numbers are the two split lines, then the red, yellow and green marks and one
    // more mark, with -1 for none; Legend names the colours in that same order. The array text is
    // what the step shows before its exchange is made.
    void textsAndLegend_data() {
        QTest::addColumn<QString>("sort");
        QTest::addColumn<Values>("values");
        QTest::addColumn<QStringList>("expected");
        // Element 3 is the smaller child only in the first step. Once 9 is swapped to the end the
        // heap has two elements, so the root has a single child and the yellow mark is -1.
        QTest::newRow("heap") << "heap" << Array({4, 9, 1})
                              << QStringList{
                                     Legend("Parent Element", "Smaller child", "Larger child",
                                            std::nullopt),
                                     Text("Building the heap",
                                          "Comparing Parent Element 1 with its larger child, "
                                          "Element 2",
                                          ""),
                                     Step(4, -1, 1, 3, 2, -1, "[4,9,1]"),
                                     Text("The root is the largest Element of the heap",
                                          "so swap Elements 1 and 3", ""),
                                     Step(4, -1, 1, -1, 3, -1, "[9,4,1]"),
                                     Text("Heap of 2 Elements",
                                          "Comparing Parent Element 1 with its larger child, "
                                          "Element 2",
                                          ""),
                                     Step(3, -1, 1, -1, 2, -1, "[1,4,9]"),
                                     Text("The root is the largest Element of the heap",
                                          "so swap Elements 1 and 2", ""),
                                     Step(3, -1, 1, -1, 2, -1, "[4,1,9]"),
                                     Text("All Elements sorted", "", ""),
                                     Step(1, -1, -1, -1, -1, -1, "[1,4,9]"),
                                     NoLegend(),
                                 };
        // A pass down, then a pass up, each ending with its split line moved in.
        QTest::newRow("cocktail") << "cocktail" << Array({3, 1, 2})
                                  << QStringList{
                                         Legend("Current Element", std::nullopt,
                                                "to be compared with", std::nullopt),
                                         Text("Pass 1, down", "Comparing Elements 3 and 2", ""),
                                         Step(1, 3, 3, -1, 2, -1, "[3,1,2]"),
                                         Text("Pass 1, down", "Comparing Elements 2 and 1", ""),
                                         Step(1, 3, 2, -1, 1, -1, "[3,1,2]"),
                                         NoText(),
                                         Step(2, 3, -1, -1, -1, -1, "[1,3,2]"),
                                         Text("Pass 2, up", "Comparing Elements 2 and 3", ""),
                                         Step(2, 3, 2, -1, 3, -1, "[1,3,2]"),
                                         NoText(),
                                         Step(2, 2, -1, -1, -1, -1, "[1,2,3]"),
                                         NoLegend(),
                                     };
        // The legend names the bucket and the digit of every placing; a pass runs for the tens
        // because 21 has a tens digit, none for the hundreds.
        const std::string rest = "Right of the split line: values still in their buckets";
        // Placing writes over the array while the values wait in their buckets, so a value can
        // show twice: in the tens pass 3 goes to Element 1 first and gives [3,3], and 21 returns
        // only with the next step. In the ones pass 21 and 3 already stand in bucket order, so the
        // array looks unchanged.
        QTest::newRow("radix")
            << "radix" << Array({21, 3})
            << QStringList{
                   Legend(std::nullopt, std::nullopt, std::nullopt,
                          "Values to distribute by their ones digit"),
                   Text("Pass 1: the ones digit",
                        "Distribute the values into ten buckets by their ones digit", ""),
                   Step(-1, -1, -1, -1, -1, -1, "[21,3]"),
                   Legend("Placed from bucket 1 of the ones digit", std::nullopt, std::nullopt,
                          std::nullopt),
                   Text("Pass 1: the ones digit", "Bucket 1: its next value goes to Element 1",
                        rest),
                   Step(2, -1, 1, -1, -1, -1, "[21,3]"),
                   Legend("Placed from bucket 3 of the ones digit", std::nullopt, std::nullopt,
                          std::nullopt),
                   Text("Pass 1: the ones digit", "Bucket 3: its next value goes to Element 2",
                        rest),
                   Step(3, -1, 2, -1, -1, -1, "[21,3]"),
                   Legend(std::nullopt, std::nullopt, std::nullopt,
                          "Values to distribute by their tens digit"),
                   Text("Pass 2: the tens digit",
                        "Distribute the values into ten buckets by their tens digit", ""),
                   Step(-1, -1, -1, -1, -1, -1, "[21,3]"),
                   Legend("Placed from bucket 0 of the tens digit", std::nullopt, std::nullopt,
                          std::nullopt),
                   Text("Pass 2: the tens digit", "Bucket 0: its next value goes to Element 1",
                        rest),
                   Step(2, -1, 1, -1, -1, -1, "[3,3]"),
                   Legend("Placed from bucket 2 of the tens digit", std::nullopt, std::nullopt,
                          std::nullopt),
                   Text("Pass 2: the tens digit", "Bucket 2: its next value goes to Element 2",
                        rest),
                   Step(3, -1, 2, -1, -1, -1, "[3,21]"),
                   NoText(),
                   NoLegend(),
               };
    }
    // Legends, texts and steps are compared as one list, so their order counts as well as their
    // wording: a legend set after its step instead of before it fails.
    void textsAndLegend() {
        QFETCH(QString, sort);
        QFETCH(Values, values);
        QFETCH(QStringList, expected);
        RandomSource random;
        RecordingSteps steps(true);
        // Runs the plain form, without a counter; the counts are checked in followsTheModel.
        FindSort(sort.toStdString())->procedure(values, steps, random);
        QCOMPARE(DescribeAll(steps), expected);
    }
};

// Builds a main without an application object, as nothing here needs an event loop. The moc file
// is included after it because a Q_OBJECT class defined in a source file needs its generated code
// in the same unit.
QTEST_APPLESS_MAIN(TestMoreSorts)
#include "tst_more_sorts.moc"
