// Cocktail Sort against the test's own version on a table of arrays: every step's marks, split
// lines, listing line and values, the counts and the sorted end; then its texts.

#include "sort_models.h"

#include <QtTest>

using namespace sortsteps;
using namespace sortsteps::testing;

class TestCocktailSort : public QObject {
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
        CompareWithModel("cocktail", values, CocktailModel(values));
    }

    // A pass down, then a pass up, each ending with its split line moved in.
    void textsAndLegend() {
        Values values = Array({3, 1, 2});
        RandomSource random;
        RecordingSteps steps(true);
        FindSort("cocktail")->procedure(values, steps, random);
        const QStringList expected{
            Legend("Current Element", std::nullopt, "to be compared with", std::nullopt),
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
        QCOMPARE(DescribeAll(steps), expected);
    }
};

QTEST_APPLESS_MAIN(TestCocktailSort)
#include "tst_cocktail_sort.moc"
