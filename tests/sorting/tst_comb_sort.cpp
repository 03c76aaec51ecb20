// Comb Sort against the test's own version on a table of arrays: every step's marks, split
// lines, listing line and values, the counts and the sorted end; then its texts.

#include "sort_models.h"

#include <QtTest>

using namespace sortsteps;
using namespace sortsteps::testing;

class TestCombSort : public QObject {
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
        CompareWithModel("comb", values, CombModel(values));
    }
};

QTEST_APPLESS_MAIN(TestCombSort)
#include "tst_comb_sort.moc"
