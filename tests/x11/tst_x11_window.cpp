// The real window on an X server with a window manager: the start-up picture, one sort by real
// clicks, and restoring from maximized; and on a bare server without one.

#include "x11_pictures.h"

using namespace x11;

class TestX11Window : public QObject {
    Q_OBJECT
    XServer x;

private slots:
    void initTestCase() { QVERIFY2(x.Start(true), "Xvfb and openbox did not start"); }

    void startUpPicture() {
        Program p(x);
        const QString finding = p.StartAndWaitFor(CheckStartUp);
        QVERIFY2(finding.isEmpty(), qPrintable(finding));
        QVERIFY(p.Maximized());
    }

    void oneSortByClicks() {
        const std::vector<TracedStep> steps = Trace("quick");
        QVERIFY(steps.size() > 3);
        Program p(x);
        QString finding = p.StartAndWaitFor(CheckStartUp);
        QVERIFY2(finding.isEmpty(), qPrintable(finding));

        p.Click(kQuick);
        finding = p.WaitFor([&](const QImage& c) { return CheckStep(c, steps[0]); });
        QVERIFY2(finding.isEmpty(), qPrintable("step 1: " + finding));
        p.Click(kNext);
        finding = p.WaitFor([&](const QImage& c) { return CheckStep(c, steps[1]); });
        QVERIFY2(finding.isEmpty(), qPrintable("step 2: " + finding));

        // Run to the end: the sorted values, neutral, and no marker left in the strip.
        p.Click(kFinish);
        finding = p.WaitFor([&](const QImage& c) {
            QString bars = CheckBars(c, steps.back().values, [](int) { return kNeutralBarColour; });
            for (int x = Px(kGraphX, 0).x(); bars.isEmpty() && x < Px(15000, 0).x(); ++x) {
                const QRgb s = StripPixel(c, x);
                if (s == qRgb(255, 0, 0) || s == qRgb(0, 192, 0) || s == qRgb(255, 255, 0)) {
                    bars = QString("marker left at x %1").arg(x);
                }
            }
            return bars;
        });
        QVERIFY2(finding.isEmpty(), qPrintable("sorted: " + finding));
    }

    void restoreShowsTheTitleBarAtTheDesignedSize() {
        Program p(x);
        QVERIFY(p.Start());
        QTRY_VERIFY_WITH_TIMEOUT(p.Maximized() && p.Client().width() == 1280, 10000);
        qInfo() << "maximized" << p.Client();

        // A double click on the title bar restores the window, another maximizes it again.
        p.Click({640, -10}, 2);
        QTRY_COMPARE_WITH_TIMEOUT(p.Client().size(), QSize(701, 615), 5000);
        QVERIFY(!p.Maximized());
        const QRect client = p.Client();
        const QList<int> frame = p.FrameExtents(); // left, right, top, bottom
        QCOMPARE(frame.size(), 4);
        qInfo() << "restored" << client << "frame" << frame;
        QVERIFY(frame[2] > 0);
        const QRect outer = client.adjusted(-frame[0], -frame[2], frame[1], frame[3]);
        QVERIFY(QRect(0, 0, 1280, 1024).contains(outer));

        p.Click({350, -frame[2] / 2}, 2);
        QTRY_VERIFY_WITH_TIMEOUT(p.Maximized() && p.Client().width() == 1280, 5000);
    }

    void withoutWindowManagerCoversTheScreen() {
        XServer bare;
        QVERIFY(bare.Start(false));
        Program p(bare);
        QVERIFY(p.Start());
        QTRY_COMPARE_WITH_TIMEOUT(p.Client(), QRect(0, 0, 1280, 1024), 5000);
    }
};

QTEST_MAIN(TestX11Window)
#include "tst_x11_window.moc"
