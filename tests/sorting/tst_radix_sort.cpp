// Radix Sort against the test's own version on a table of arrays: every step's marks, split
// lines, listing line and values, the counts and the sorted end; then its texts.

#include "sort_models.h"

#include <QtTest>

using namespace sortsteps;
using namespace sortsteps::testing;

class TestRadixSort : public QObject {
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
        CompareWithModel("radix", values, RadixModel(values));
    }

    // The legend names the bucket and the digit of every placing; a pass runs for the tens
    // because 21 has a tens digit, none for the hundreds.
    void textsAndLegend() {
        Values values = Array({21, 3});
        RandomSource random;
        RecordingSteps steps(true);
        FindSort("radix")->procedure(values, steps, random);
        const std::string rest = "Right of the split line: values still in their buckets";
        const QStringList expected{
            Legend(std::nullopt, std::nullopt, std::nullopt,
                   "Values to distribute by their ones digit"),
            Text("Pass 1: the ones digit",
                 "Distribute the values into ten buckets by their ones digit", ""),
            Step(-1, -1, -1, -1, -1, -1, "[21,3]"),
            Legend("Placed from bucket 1 of the ones digit", std::nullopt, std::nullopt,
                   std::nullopt),
            Text("Pass 1: the ones digit", "Bucket 1: its next value goes to Element 1", rest),
            Step(2, -1, 1, -1, -1, -1, "[21,3]"),
            Legend("Placed from bucket 3 of the ones digit", std::nullopt, std::nullopt,
                   std::nullopt),
            Text("Pass 1: the ones digit", "Bucket 3: its next value goes to Element 2", rest),
            Step(3, -1, 2, -1, -1, -1, "[21,3]"),
            Legend(std::nullopt, std::nullopt, std::nullopt,
                   "Values to distribute by their tens digit"),
            Text("Pass 2: the tens digit",
                 "Distribute the values into ten buckets by their tens digit", ""),
            Step(-1, -1, -1, -1, -1, -1, "[21,3]"),
            Legend("Placed from bucket 0 of the tens digit", std::nullopt, std::nullopt,
                   std::nullopt),
            Text("Pass 2: the tens digit", "Bucket 0: its next value goes to Element 1", rest),
            Step(2, -1, 1, -1, -1, -1, "[3,3]"),
            Legend("Placed from bucket 2 of the tens digit", std::nullopt, std::nullopt,
                   std::nullopt),
            Text("Pass 2: the tens digit", "Bucket 2: its next value goes to Element 2", rest),
            Step(3, -1, 2, -1, -1, -1, "[3,21]"),
            NoText(),
            NoLegend(),
        };
        QCOMPARE(DescribeAll(steps), expected);
    }
};

QTEST_APPLESS_MAIN(TestRadixSort)
#include "tst_radix_sort.moc"
