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
};

QTEST_APPLESS_MAIN(TestCocktailSort)
#include "tst_cocktail_sort.moc"
