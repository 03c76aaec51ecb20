// The chart's pieces: its axes, the lines built from the table, the looks of the two families
// of sorts, and a rendered image whose legend shows every sort in its own colour.

#include "chart/count_list.h"
#include "chart/growth_chart.h"
#include "chart/step_counts.h"
#include "sorting/random_source.h"
#include "sorting/sort_table.h"

#include <QtTest>

#include <cmath>
#include <set>

using namespace sortsteps;

namespace {

// WCAG's relative luminance and contrast ratio of two colours.
double Luminance(QRgb colour) {
    // Undoes sRGB's transfer curve for one channel: 0 gives 0 and 255 gives 1, with a straight
    // segment for the darkest values and a power curve above it.
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    // The weights add up to 1, so black has luminance 0 and white 1.
    return 0.2126 * linear(qRed(colour)) + 0.7152 * linear(qGreen(colour)) +
           0.0722 * linear(qBlue(colour));
}

// The order of the arguments does not matter, as the lighter colour always goes on top. Equal
// colours give 1, black and white 1.05 / 0.05 = 21.
double Contrast(QRgb a, QRgb b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Pixels of exactly this colour inside area.
int PixelsOf(const QImage& image, QRgb colour, const QRect& area) {
    // The loops clip the area to the image, so an area partly outside is counted only where it
    // overlaps and one wholly outside gives 0. QRect's bottom() and right() are the last row and
    // column inside it, hence the <=.
    int found = 0;
    for (int y = std::max(0, area.top()); y <= std::min(image.height() - 1, area.bottom()); ++y) {
        for (int x = std::max(0, area.left()); x <= std::min(image.width() - 1, area.right());
             ++x) {
            // pixel() returns the alpha byte too, so it is set to opaque in the wanted colour
            // before comparing. Antialiased pixels, blended with what lies beneath, do not match.
            found += image.pixel(x, y) == (colour | 0xff000000u) ? 1 : 0;
        }
    }
    return found;
}

// Takes the address of each entry in the table itself; the loop must bind by reference, since a
// copy would leave dangling pointers.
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
    // Every sort's lines over the default counts, which several checks read: counted once,
    // since counting them runs each sort through all the counts.
    std::vector<ChartLine> defaultLines_;

private slots:
    void initTestCase() {
        defaultLines_ =
            LinesOf(CountSteps(DefaultCounts(), AllSorts(), RandomSource::kDefaultSeed));
    }

    // isCount picks CountAxis or StepAxis; low and high are the range of the data, expectedLow and
    // expectedHigh the ends of the axis made from it.
    void axes_data() {
        QTest::addColumn<bool>("isCount");
        QTest::addColumn<double>("low");
        QTest::addColumn<double>("high");
        QTest::addColumn<bool>("log");
        QTest::addColumn<double>("expectedLow");
        QTest::addColumn<double>("expectedHigh");
        QTest::addColumn<QList<double>>("ticks");
        // A linear axis starts at 0 however large the smallest value is. 400 is already a multiple
        // of the tick distance 100, so the axis ends there; in the next row 37 is raised to 40.
        QTest::newRow("counts 10..400") << true << 10.0 << 400.0 << false << 0.0 << 400.0
                                        << QList<double>{0, 100, 200, 300, 400};
        QTest::newRow("counts 2..37")
            << true << 2.0 << 37.0 << false << 0.0 << 40.0 << QList<double>{0, 10, 20, 30, 40};
        // A log count axis ends at the largest count with a tick; a nice tick just before it
        // gives way, so that the labels do not run into each other.
        QTest::newRow("counts 10..400 log") << true << 10.0 << 400.0 << true << 10.0 << 400.0
                                            << QList<double>{10, 20, 50, 100, 200, 400};
        // 200 is dropped because 220 is only 1.1 times as large; in the row above it stays, as 400
        // is twice as large.
        QTest::newRow("counts 10..220 log") << true << 10.0 << 220.0 << true << 10.0 << 220.0
                                            << QList<double>{10, 20, 50, 100, 220};
        // A single count would give a log axis of no width, so it is widened to half and double
        // the count, 25 to 100. 25 itself gets no tick.
        QTest::newRow("one count log")
            << true << 50.0 << 50.0 << true << 25.0 << 100.0 << QList<double>{50, 100};
        QTest::newRow("steps to 159600") << false << 15.0 << 159600.0 << false << 0.0 << 200000.0
                                         << QList<double>{0, 50000, 100000, 150000, 200000};
        // A log step axis covers whole decades: 15 goes down to 10 and 159600 up to 1000000, with
        // ticks at 1, 2 and 5 times each power of ten.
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
        // The casts lose nothing, as the rows for count axes hold whole numbers.
        const ChartAxis axis =
            isCount ? CountAxis(int(low), int(high), log) : StepAxis(low, high, log);
        QCOMPARE(axis.low, expectedLow);
        QCOMPARE(axis.high, expectedHigh);
        QCOMPARE(axis.log, log);
        const std::vector<double> got = axis.Ticks();
        QCOMPARE(QList<double>(got.begin(), got.end()), ticks);
        // QCOMPARE's tolerance for doubles is relative, so against 0.0 there is none: the low end
        // must map to exactly 0.
        QCOMPARE(axis.Fraction(axis.low), 0.0);
        QCOMPARE(axis.Fraction(axis.high), 1.0);
        // Halfway: the arithmetic mean on a linear axis, the geometric one on a log axis.
        const double middle = log ? std::sqrt(axis.low * axis.high) : (axis.low + axis.high) / 2;
        // For 10 to 400 the middle is 205 on a linear axis and sqrt(4000), about 63.2, on a log
        // one. The tolerance absorbs the rounding of the root and the logarithms.
        QVERIFY(std::abs(axis.Fraction(middle) - 0.5) < 1e-12);
    }

    void referenceCurvesAndLabels() {
        // The expected values are 400 * 399 / 2 = 79800 and 256 * 8 = 2048, so the logarithm is to
        // base 2.
        QCOMPARE(QuadraticReference(400), 79800.0);
        QCOMPARE(LogLinearReference(256), 2048.0);
        QCOMPARE(TickLabel(0), QString("0"));
        QCOMPARE(TickLabel(999), QString("999"));
        QCOMPARE(TickLabel(1000000), QString("1,000,000"));
        QCOMPARE(TickLabel(150000), QString("150,000"));
    }

    void linesFollowTheRows() {
        // The sorts are asked for in a fixed order, and the lines must come back in that order.
        const auto rows = CountSteps({10, 20, 30}, {FindSort("merge"), FindSort("simple")}, 9u);
        const std::vector<ChartLine> lines = LinesOf(rows);
        QCOMPARE(lines.size(), std::size_t(2));
        QCOMPARE(lines[0].sort, FindSort("merge"));
        QCOMPARE(lines[1].sort, FindSort("simple"));
        // These points lie on 2n - 2, for example 2 * 30 - 2 = 58, and those of the next line on
        // n(n - 1), for example 30 * 29 = 870.
        QCOMPARE(lines[0].points, (std::vector<QPointF>{{10, 18}, {20, 38}, {30, 58}}));
        QCOMPARE(lines[1].points, (std::vector<QPointF>{{10, 90}, {20, 380}, {30, 870}}));
    }

    // Quadratic sorts green to red, n-log-n sorts blue, the sort that compares nothing purple;
    // no two alike in colour or mark.
    void familiesReadApart() {
        std::set<QRgb> colours;
        std::set<Marker> markers;
        for (const SortEntry& entry : SortTable()) {
            const SortLook& look = LookOf(entry.name);
            QCOMPARE(look.name, entry.name);
            colours.insert(look.colour.rgb());
            markers.insert(look.marker);
            const int hue = look.colour.hsvHue();
            if (entry.family == SortFamily::Quadratic) {
                QVERIFY2(hue >= 0 && hue <= 130, entry.name.data());
            } else if (entry.family == SortFamily::Linear) {
                QVERIFY2(hue >= 270 && hue <= 330, entry.name.data());
            } else {
                QVERIFY2(hue >= 190 && hue <= 250, entry.name.data());
            }
        }
        QCOMPARE(colours.size(), SortTable().size());
        QCOMPARE(markers.size(), SortTable().size());
    }

    // Only a chart of comparisons notes the sort that makes none, and only that sort.
    void legendNotesTheSortWithoutComparisons_data() {
        QTest::addColumn<int>("measure");
        QTest::addColumn<QStringList>("notes");
        QTest::newRow("comparisons")
            << int(Measure::Comparisons) << QStringList{"Radix Sort: 0 comparisons at every count"};
        QTest::newRow("steps") << int(Measure::Steps) << QStringList{};
        // Insertion Sort exchanges nothing, Radix Sort neither: no note either way.
        QTest::newRow("exchanges") << int(Measure::Exchanges) << QStringList{};
    }
    void legendNotesTheSortWithoutComparisons() {
        QFETCH(int, measure);
        QFETCH(QStringList, notes);
        const auto rows =
            CountSteps({10, 50, 100}, {FindSort("heap"), FindSort("radix"), FindSort("insertion")},
                       RandomSource::kDefaultSeed);
        const auto lines = LinesOf(rows, Measure(measure));
        QStringList seen;
        for (const QString& note : SortsWithoutComparisons(lines, Measure(measure))) {
            seen << note;
        }
        QCOMPARE(seen, notes);
        const ChartGeometry geometry = LayOutChart(lines, QSize(960, 600), false, Measure(measure));
        // The legend shows them after the notes of the sorts that coincide.
        QCOMPARE(geometry.notes.size(), CoincidingSorts(lines).size() + std::size_t(notes.size()));
        // Heap Sort's comparisons grow as N Lg(N): at 100 elements far below Insertion Sort's.
        if (Measure(measure) == Measure::Comparisons) {
            QVERIFY(lines[0].points.back().y() < lines[2].points.back().y() / 2);
        }
    }

    void legendShowsEverySortInItsColour_data() {
        QTest::addColumn<QStringList>("sorts");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("log");
        // An empty list stands for all sorts; the test fills it in from AllSorts().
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
        // QCOMPARE leaves the test on failure, so the loop below can index legendRows safely by
        // line number. Row r belongs to lines[r].
        QCOMPARE(geometry.legendRows.size(), chosen.size());
        QVERIFY(QRectF(QPointF(0, 0), QSizeF(size)).contains(geometry.legend));

        const QImage image = RenderChartImage(lines, size, log);
        QCOMPARE(image.size(), size);
        for (std::size_t r = 0; r < lines.size(); ++r) {
            // The row's sample line, well left of its mark, is drawn in the sort's colour.
            const QRgb colour = LookOf(lines[r].sort->name).colour.rgb();
            const QPointF mark = geometry.legendMarks[r];
            const QRectF row = geometry.legendRows[r];
            QVERIFY(row.contains(mark));
            int found = 0;
            // Looks one pixel above the mark's centre, from just inside the row to halfway towards
            // the mark. With the row's left at 10 and the mark at 40, x runs from 11 to 24, which
            // keeps the mark's own pixels from counting as line.
            for (int x = int(row.left()) + 1; x < int((row.left() + mark.x()) / 2); ++x) {
                found += image.pixel(x, int(mark.y()) - 1) == colour ? 1 : 0;
            }
            QVERIFY2(found >= 2, lines[r].sort->name.data());
        }
    }

    // Bubble and Selection Sort take the same steps at every count, and Bubble Exit nearly so:
    // each of the three still shows its own colour along the shared line, their marks take
    // turns, and the legend says which coincide.
    void coincidingSeriesStayVisible_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("log");
        QTest::newRow("default size") << QSize(960, 600) << false;
        QTest::newRow("default size, log") << QSize(960, 600) << true;
        QTest::newRow("small") << QSize(400, 300) << false;
    }
    void coincidingSeriesStayVisible() {
        QFETCH(QSize, size);
        QFETCH(bool, log);
        const auto& lines = defaultLines_;
        QCOMPARE(CoincidingSorts(lines), std::vector<QString>{"Bubble = Selection"});
        const ChartGeometry geometry = LayOutChart(lines, size, log);
        QCOMPARE(geometry.notes, std::vector<QString>{"Bubble = Selection"});

        // Marks of the three never at the same count.
        std::set<int> marked;
        int marks = 0;
        for (std::size_t l = 0; l < lines.size(); ++l) {
            const std::string_view name = lines[l].sort->name;
            if (name != "bubble" && name != "bubble-exit" && name != "selection") {
                continue;
            }
            const MarkSpacing spacing = geometry.marks[l];
            QVERIFY(spacing.step >= 1);
            for (int p = spacing.first; p < int(lines[l].points.size()); p += spacing.step) {
                marked.insert(p);
                ++marks;
            }
        }
        QCOMPARE(int(marked.size()), marks);
        QVERIFY(marks >= int(lines.front().points.size()) - 1);

        // Each colour shows in the plot right of the legend, where only the three lines and
        // the dashed reference curve run close to them.
        const QImage image = RenderChartImage(lines, size, log);
        const QRect area =
            geometry.plot.toAlignedRect().adjusted(int(geometry.plot.width() / 2), 0, 0, 0);
        for (const char* name : {"bubble", "bubble-exit", "selection"}) {
            const int shown = PixelsOf(image, LookOf(name).colour.rgb(), area);
            QVERIFY2(shown >= 30, qPrintable(QString("%1: %2 pixels").arg(name).arg(shown)));
        }
    }

    // The labels of the reference curves read at WCAG AA, 4.5 : 1 at least, against their
    // background, as painted.
    void referenceLabelsReadClearly() {
        const auto lines =
            LinesOf(CountSteps({10, 200, 400}, AllSorts(), RandomSource::kDefaultSeed));
        const QSize size(960, 600);
        const ChartGeometry geometry = LayOutChart(lines, size, false);
        const QImage image = RenderChartImage(lines, size, false);
        for (std::size_t l = 0; l < geometry.referenceLabels.size(); ++l) {
            // toAlignedRect() grows the box outwards to whole pixels; taking one pixel off each
            // side brings it back inside the label. A left edge at 10.4 becomes 10, then 11.
            const QRect box = geometry.referenceLabels[l].toAlignedRect().adjusted(1, 1, -1, -1);
            // The corner pixel stands for the background, which relies on no letter reaching into
            // it.
            const QRgb background = image.pixel(box.topLeft());
            const QRgb text = ReferenceLabelColour(l).rgb();
            // Checked before the contrast, since the ratio of the intended colour says nothing if
            // the text is not painted in it.
            QVERIFY2(PixelsOf(image, text, box) >= 10, "the label's text is not painted");
            QVERIFY2(Contrast(text, background) >= 4.5,
                     qPrintable(QString::number(Contrast(text, background))));
        }
    }

    // Wherever the legend stands, no sort's line nor reference curve runs under it; at small
    // sizes, where the plot's corner is too small for it, it stands beside the plot.
    void legendKeepsOffTheData_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("log");
        for (const QSize size : {QSize(200, 200), QSize(300, 200), QSize(400, 300), QSize(640, 400),
                                 QSize(960, 600), QSize(1900, 1000)}) {
            for (const bool log : {false, true}) {
                QTest::addRow("%dx%d%s", size.width(), size.height(), log ? ", log" : "")
                    << size << log;
            }
        }
    }
    void legendKeepsOffTheData() {
        QFETCH(QSize, size);
        QFETCH(bool, log);
        const auto& lines = defaultLines_;
        const ChartGeometry geometry = LayOutChart(lines, size, log);
        QVERIFY(QRectF(QPointF(0, 0), QSizeF(size)).contains(geometry.legend));
        QVERIFY(geometry.plot.width() > 20 && geometry.plot.height() > 20);
        const auto runsUnder = [&](QPointF a, QPointF b) {
            for (int k = 0; k <= 50; ++k) {
                if (geometry.legend.contains(a + (b - a) * (k / 50.0))) {
                    return true;
                }
            }
            return false;
        };
        for (const ChartLine& line : lines) {
            for (std::size_t p = 0; p + 1 < line.points.size(); ++p) {
                QVERIFY2(!runsUnder(geometry.Map(line.points[p].x(), line.points[p].y()),
                                    geometry.Map(line.points[p + 1].x(), line.points[p + 1].y())),
                         line.sort->name.data());
            }
        }
        for (double (*curve)(double) : {QuadraticReference, LogLinearReference}) {
            for (int n = 10; n < 400; ++n) {
                const QPointF a = geometry.Map(n, curve(n));
                const QPointF b = geometry.Map(n + 1, curve(n + 1));
                if (geometry.plot.contains(a) && geometry.plot.contains(b)) {
                    QVERIFY2(!runsUnder(a, b), qPrintable(QString::number(n)));
                }
            }
        }
    }
};

QTEST_MAIN(TestGrowthChart)
#include "tst_growth_chart.moc"
