// The chart's pieces: its axes, the lines built from the table, the looks of the two families
// of sorts, and a rendered image whose legend shows every sort in its own colour.

#include "chart/growth_chart.h"
#include "chart/step_counts.h"
#include "sorting/random_source.h"
#include "sorting/sort_table.h"

#include <QtTest>

#include <cmath>
#include <set>

using namespace sortsteps;

namespace {

std::vector<const SortEntry*> AllSorts() {
    std::vector<const SortEntry*> sorts;
    for (const SortEntry& entry : SortTable()) {
        sorts.push_back(&entry);
    }
    return sorts;
}

} // namespace

class TestGrowthChart : public QObject {
    Q_OBJECT
private slots:
    void axes_data() {
        QTest::addColumn<bool>("isCount");
        QTest::addColumn<double>("low");
        QTest::addColumn<double>("high");
        QTest::addColumn<bool>("log");
        QTest::addColumn<double>("expectedLow");
        QTest::addColumn<double>("expectedHigh");
        QTest::addColumn<QList<double>>("ticks");
        QTest::newRow("counts 10..400") << true << 10.0 << 400.0 << false << 0.0 << 400.0
                                        << QList<double>{0, 100, 200, 300, 400};
        QTest::newRow("counts 2..37")
            << true << 2.0 << 37.0 << false << 0.0 << 40.0 << QList<double>{0, 10, 20, 30, 40};
        QTest::newRow("counts 10..400 log") << true << 10.0 << 400.0 << true << 10.0 << 400.0
                                            << QList<double>{10, 20, 50, 100, 200};
        QTest::newRow("one count log")
            << true << 50.0 << 50.0 << true << 25.0 << 100.0 << QList<double>{50, 100};
        QTest::newRow("steps to 159600") << false << 15.0 << 159600.0 << false << 0.0 << 200000.0
                                         << QList<double>{0, 50000, 100000, 150000, 200000};
        QTest::newRow("steps 15..159600 log")
            << false << 15.0 << 159600.0 << true << 10.0 << 1000000.0
            << QList<double>{10,   20,    50,    100,   200,    500,    1000,   2000,
                             5000, 10000, 20000, 50000, 100000, 200000, 500000, 1000000};
        QTest::newRow("steps 1..2 log")
            << false << 1.0 << 2.0 << true << 1.0 << 10.0 << QList<double>{1, 2, 5, 10};
    }
    void axes() {
        QFETCH(bool, isCount);
        QFETCH(double, low);
        QFETCH(double, high);
        QFETCH(bool, log);
        QFETCH(double, expectedLow);
        QFETCH(double, expectedHigh);
        QFETCH(QList<double>, ticks);
        const ChartAxis axis =
            isCount ? CountAxis(int(low), int(high), log) : StepAxis(low, high, log);
        QCOMPARE(axis.low, expectedLow);
        QCOMPARE(axis.high, expectedHigh);
        QCOMPARE(axis.log, log);
        const std::vector<double> got = axis.Ticks();
        QCOMPARE(QList<double>(got.begin(), got.end()), ticks);
        QCOMPARE(axis.Fraction(axis.low), 0.0);
        QCOMPARE(axis.Fraction(axis.high), 1.0);
        // Halfway: the arithmetic mean on a linear axis, the geometric one on a log axis.
        const double middle = log ? std::sqrt(axis.low * axis.high) : (axis.low + axis.high) / 2;
        QVERIFY(std::abs(axis.Fraction(middle) - 0.5) < 1e-12);
    }

    void referenceCurvesAndLabels() {
        QCOMPARE(QuadraticReference(400), 79800.0);
        QCOMPARE(LogLinearReference(256), 2048.0);
        QCOMPARE(TickLabel(0), QString("0"));
        QCOMPARE(TickLabel(999), QString("999"));
        QCOMPARE(TickLabel(1000000), QString("1,000,000"));
        QCOMPARE(TickLabel(150000), QString("150,000"));
    }

    void linesFollowTheRows() {
        const auto rows = CountSteps({10, 20, 30}, {FindSort("merge"), FindSort("simple")}, 9u);
        const std::vector<ChartLine> lines = LinesOf(rows);
        QCOMPARE(lines.size(), std::size_t(2));
        QCOMPARE(lines[0].sort, FindSort("merge"));
        QCOMPARE(lines[1].sort, FindSort("simple"));
        QCOMPARE(lines[0].points, (std::vector<QPointF>{{10, 18}, {20, 38}, {30, 58}}));
        QCOMPARE(lines[1].points, (std::vector<QPointF>{{10, 90}, {20, 380}, {30, 870}}));
    }

    // Quadratic sorts green to red, n-log-n sorts blue; no two alike in colour or mark.
    void familiesReadApart() {
        std::set<QRgb> colours;
        std::set<Marker> markers;
        for (const SortEntry& entry : SortTable()) {
            const SortLook& look = LookOf(entry.name);
            QCOMPARE(look.name, entry.name);
            colours.insert(look.colour.rgb());
            markers.insert(look.marker);
            const int hue = look.colour.hsvHue();
            const bool logLinear =
                entry.name == "shell" || entry.name == "quick" || entry.name == "merge";
            QCOMPARE(look.quadratic, !logLinear);
            if (look.quadratic) {
                QVERIFY2(hue >= 0 && hue <= 130, entry.name.data());
            } else {
                QVERIFY2(hue >= 190 && hue <= 250, entry.name.data());
            }
        }
        QCOMPARE(colours.size(), SortTable().size());
        QCOMPARE(markers.size(), SortTable().size());
    }

    void legendShowsEverySortInItsColour_data() {
        QTest::addColumn<QStringList>("sorts");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("log");
        QTest::newRow("all, default size") << QStringList{} << QSize(960, 600) << false;
        QTest::newRow("all, large, log") << QStringList{} << QSize(1900, 1000) << true;
        QTest::newRow("two, small") << QStringList{"bubble", "quick"} << QSize(400, 300) << false;
    }
    void legendShowsEverySortInItsColour() {
        QFETCH(QStringList, sorts);
        QFETCH(QSize, size);
        QFETCH(bool, log);
        std::vector<const SortEntry*> chosen;
        for (const QString& name : sorts) {
            chosen.push_back(FindSort(name.toStdString()));
        }
        if (chosen.empty()) {
            chosen = AllSorts();
        }
        const auto lines = LinesOf(CountSteps({10, 100, 200}, chosen, RandomSource::kDefaultSeed));
        const ChartGeometry geometry = LayOutChart(lines, size, log);
        QCOMPARE(geometry.legendRows.size(), chosen.size());
        QVERIFY(geometry.plot.contains(geometry.legend));

        const QImage image = RenderChartImage(lines, size, log);
        QCOMPARE(image.size(), size);
        for (std::size_t r = 0; r < lines.size(); ++r) {
            // The row's sample line, well left of its mark, is drawn in the sort's colour.
            const QRgb colour = LookOf(lines[r].sort->name).colour.rgb();
            const QPointF mark = geometry.legendMarks[r];
            const QRectF row = geometry.legendRows[r];
            QVERIFY(row.contains(mark));
            int found = 0;
            for (int x = int(row.left()) + 1; x < int((row.left() + mark.x()) / 2); ++x) {
                found += image.pixel(x, int(mark.y()) - 1) == colour ? 1 : 0;
            }
            QVERIFY2(found >= 2, lines[r].sort->name.data());
        }
    }
};

QTEST_MAIN(TestGrowthChart)
#include "tst_growth_chart.moc"
