// Zoom steps and the fit to a client area, in pixels from the layout's twips.

#include "display/zoom.h"

#include <QtTest>

using namespace sortsteps;

class TestZoom : public QObject {
    Q_OBJECT

private slots:
    void stepsStayInRange_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("in");
        QTest::addColumn<int>("out");
        QTest::newRow("actual") << 100 << 125 << 75;
        QTest::newRow("smallest") << 50 << 75 << 50;
        QTest::newRow("largest") << 300 << 300 << 275;
        // From 30 both directions land on 50, so a value below the range is brought to its lower
        // end.
        QTest::newRow("below the smallest") << 30 << 50 << 50;
    }
    void stepsStayInRange() {
        QFETCH(int, from);
        QFETCH(int, in);
        QFETCH(int, out);
        QCOMPARE(ZoomIn(from), in);
        QCOMPARE(ZoomOut(from), out);
    }

    void fitTakesTheLargestStepThatHoldsTheLayout_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("percent");
        // The layout is 15135 x 10815 twips: 1009 x 721 pixels at 15 twips to the pixel.
        QTest::newRow("exactly the layout") << 1009 << 721 << 100;
        QTest::newRow("one pixel short") << 1008 << 721 << 95;
        QTest::newRow("800 x 600 with a title bar") << 800 << 575 << 75;
        QTest::newRow("1920 x 1080 with a panel") << 1920 << 1040 << 140;
        QTest::newRow("1024 x 768 with a title bar") << 1024 << 745 << 100;
        QTest::newRow("1366 x 768 with a title bar") << 1366 << 745 << 100;
        QTest::newRow("large") << 4000 << 3000 << 300;
        QTest::newRow("too small for any") << 300 << 200 << 50;
    }
    void fitTakesTheLargestStepThatHoldsTheLayout() {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, percent);
        QCOMPARE(FitZoom(width, height, 15.0, 15135, 10815), percent);
        // The keys' steps, as the web page fits: the largest multiple of 25 at or below.
        QCOMPARE(FitZoom(width, height, 15.0, 15135, 10815, Zoom::kStep),
                 std::max(Zoom::kSmallest, percent / Zoom::kStep * Zoom::kStep));
    }

    void actualSizeIsTheScreensFactorExactly() {
        for (double t : {15.0, 12.0, 1440.0 / 97.0}) {
            QCOMPARE(ZoomedTwipsPerPixel(t, 100), t);
        }
        // A larger zoom means fewer twips to the pixel: 15 * 100 / 150 = 10.
        QCOMPARE(ZoomedTwipsPerPixel(15.0, 150), 10.0);
        QCOMPARE(ZoomedTwipsPerPixel(15.0, 50), 30.0);
    }

    void pixelWidthsScaleAndStayVisible() {
        QCOMPARE(ZoomedPixels(8, 100), 8);
        QCOMPARE(ZoomedPixels(8, 150), 12);
        QCOMPARE(ZoomedPixels(1, 150), 2); // 1.5, half to even
        QCOMPARE(ZoomedPixels(1, 250), 2); // 2.5, half to even
        QCOMPARE(ZoomedPixels(1, 50), 1);  // never below one pixel
    }
};

QTEST_GUILESS_MAIN(TestZoom)
#include "tst_zoom.moc"
