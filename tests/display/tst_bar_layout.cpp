/*
 * Checks the arithmetic that places the bars, in twips, for counts from 10 to 400.
 * ComputeBarLayout turns a count, the size of the area and the twips per pixel into margin,
 * spacing and bar width; BarCentre places bars from that layout, and SplitPosition needs only the
 * first two centres. BarHeightScale stands apart and depends on the values and the height alone.
 * Bars are numbered from 1 throughout, and the expected numbers pin down where results are rounded
 * to even and where they are cut off.
 */
#include "display/bar_layout.h"

#include <QtTest>

using namespace sortsteps;

namespace {
// One hundredth of this is the left margin, 147.75, and 98 hundredths the usable width, 14479.5,
// before rounding.
constexpr double kWidth = 14775; // the graph area as laid out
constexpr double kHeight = 6375;
// An inch has 1440 twips, so at 96 DPI a pixel is 1440 / 96 = 15.
constexpr double kTwipsPerPixel = 15; // 96 DPI
} // namespace

class TestBarLayout : public QObject {
    Q_OBJECT
private slots:
    void layoutOfTheGraphArea_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("spacing");
        QTest::addColumn<int>("barWidth");
        QTest::addColumn<double>("firstCentre");
        QTest::addColumn<double>("lastCentre");
        QTest::newRow("10") << 10 << 1448 << 76 << 872.0 << 13904.0;
        // 14480 / 50 = 289.6 gives spacing 290. The width is 0.8 * 289.6 / 15 = 15.4, rounded to
        // 15, minus 1. The first centre is 148 + 290 / 2 = 293, the last 293 + 49 * 290 = 14503.
        QTest::newRow("50") << 50 << 290 << 14 << 293.0 << 14503.0;
        QTest::newRow("100") << 100 << 145 << 7 << 220.5 << 14575.5;
        QTest::newRow("160: 90.5 rounds to even") << 160 << 90 << 4 << 193.0 << 14503.0;
        // 42.59 is rounded up to 43, and 340 * 43 = 14620 exceeds 14480, so the rounding adds up
        // and pushes the last bar out.
        QTest::newRow("340: last centre past the usable width")
            << 340 << 43 << 1 << 169.5 << 14746.5;
        QTest::newRow("400") << 400 << 36 << 1 << 166.0 << 14530.0;
    }
    void layoutOfTheGraphArea() {
        QFETCH(int, count);
        QFETCH(int, spacing);
        QFETCH(int, barWidth);
        QFETCH(double, firstCentre);
        QFETCH(double, lastCentre);
        const BarLayout layout = ComputeBarLayout(count, kWidth, kHeight, kTwipsPerPixel);
        QCOMPARE(layout.count, count);
        QCOMPARE(layout.leftMargin, 148);    // 147.75
        QCOMPARE(layout.usableWidth, 14480); // 14479.5, a half, rounded to even
        QCOMPARE(layout.graphHeight, 6375);
        QCOMPARE(layout.spacing, spacing);
        QCOMPARE(layout.barWidth, barWidth);
        QCOMPARE(BarCentre(layout, 1), firstCentre);
        QCOMPARE(BarCentre(layout, count), lastCentre);
    }

    void narrowAreaKeepsBarsOnePixelWide() {
        // 0.8 * 98 / 400 / 15 is far below 1 pixel.
        const BarLayout layout = ComputeBarLayout(400, 100, 500, kTwipsPerPixel);
        // The width would come out as 0 minus 1, so it is held at 1. The spacing has no such
        // floor: 98 / 400 = 0.245 becomes 0.
        QCOMPARE(layout.barWidth, 1);
        QCOMPARE(layout.spacing, 0);
    }

    void barWidthFollowsTheScreenFactor() {
        // At 120 DPI a pixel is 12 twips: 0.8 * 14480 / 50 / 12 = 19.31 -> 19, minus 1.
        QCOMPARE(ComputeBarLayout(50, kWidth, kHeight, 12).barWidth, 18);
    }

    void splitLines_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("rightSide");
        QTest::addColumn<double>("position");
        QTest::newRow("left of bar 1 is the left margin") << 50 << 1 << false << 148.0;
        QTest::newRow("left of bar 7") << 50 << 7 << false << 148.0 + 6 * 290;
        // The centres 293 and 583 give the spacing 290, and half of it before 293 gives the margin
        // 148. The right of bar 7 is also the left of bar 8.
        QTest::newRow("right of bar 7") << 50 << 7 << true << 148.0 + 7 * 290;
        QTest::newRow("count + 1 stands right of the last bar") << 50 << 51 << false << 14648.0;
        QTest::newRow("400: left of bar 1") << 400 << 1 << false << 148.0;
        QTest::newRow("400: count + 1") << 400 << 401 << false << 14548.0;
        QTest::newRow("400: right of bar 400") << 400 << 400 << true << 14548.0;
    }
    void splitLines() {
        QFETCH(int, count);
        QFETCH(int, index);
        QFETCH(bool, rightSide);
        QFETCH(double, position);
        const BarLayout layout = ComputeBarLayout(count, kWidth, kHeight, kTwipsPerPixel);
        const float x = SplitPosition(BarCentre(layout, 1), BarCentre(layout, 2), index, rightSide);
        // The expected value is narrowed to float as well, so both sides have the same precision.
        QCOMPARE(x, static_cast<float>(position));
    }

    void heightScale_data() {
        QTest::addColumn<QString>("values"); // elements 1 to n
        QTest::addColumn<int>("scale");
        QTest::newRow("small numbers: 6375 / 8 = 796.9") << "5,3,8,1" << 796;
        QTest::newRow("largest 1: the graph's height") << "1,0,1" << 6375;
        // 6375 / 3187 is just over 2 and 6375 / 3188 just under, so cutting off the fraction gives
        // 2 and 1.
        QTest::newRow("half the height exactly") << "3187,2" << 2;
        QTest::newRow("just over half") << "3188,2" << 1;
        QTest::newRow("one below the height") << "6374,1" << 1;
        QTest::newRow("the height itself") << "6375,1" << 1;
        // A largest value of 0 must not become a divisor; the scale is 1 instead.
        QTest::newRow("all zero: nothing to scale") << "0,0" << 1;
        // 6375 / 2 = 3187.5 is cut to 3187; rounding to even would give 3188.
        QTest::newRow("element 0 is not a bar") << "2,1" << 3187;
    }
    void heightScale() {
        QFETCH(QString, values);
        QFETCH(int, scale);
        // Element 0 holds a value no bar shows, which must not count.
        Values array{6000};
        // The values are appended after element 0, so the first number in the text is bar 1. If
        // the 6000 counted, "5,3,8,1" would give 1, not 796.
        for (const QString& v : values.split(',')) {
            array.push_back(static_cast<Value>(v.toInt()));
        }
        QCOMPARE(BarHeightScale(array, 6375), scale);
    }
};

QTEST_APPLESS_MAIN(TestBarLayout)
#include "tst_bar_layout.moc"
