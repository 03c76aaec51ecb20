// The options for students who need them, on an X server with a window manager: the colour-blind
// palette by real clicks and the key C, and the sound on a machine without an audio output.

#include "x11_pictures.h"

#include <QAudioDevice>
#include <QMediaDevices>

using namespace x11;

namespace {

// The colour expected on screen for a bar in the colour-blind palette, over the graph's
// background; CheckStep serves for the window's own colours.
QColor ColourBlind(BarColour colour) {
    return StepColour(PaletteFor(PaletteId::ColourBlind), colour, kGraphBackground);
}

} // namespace

// Both tests share one X server, started before them, and each runs its own Program on it.
class TestX11Access : public QObject {
    Q_OBJECT
    XServer x;

private slots:
    void initTestCase() { QVERIFY2(x.Start(true), "Xvfb and openbox did not start"); }

    void colourBlindPaletteAndTheKeyC() {
        const std::vector<TracedStep> steps = Trace("quick");
        QVERIFY(steps.size() > 3);
        Program p(x);
        QVERIFY(p.Start({"--palette", "colour-blind"}));
        // No run has begun, so every bar must have the same grey whatever its index.
        QString finding = p.WaitFor([](const QImage& c) {
            return CheckBars(c, StartUpValues(), [](int) { return QColor(100, 100, 100); });
        });
        QVERIFY2(finding.isEmpty(), qPrintable("start-up: " + finding));

        p.Click(kQuick);
        const TracedStep& first = steps[0];
        finding = p.WaitFor([&](const QImage& c) {
            // The bars come first, so the marker is looked at only once they match, and a bar's
            // finding is never replaced by the marker's.
            QString bars = CheckBars(c, first.values,
                                     [&](int i) { return ColourBlind(ColourOf(i, first.marks)); });
            // The layout is for 50 bars, the count without a --count option; this x is a pixel
            // column and hides the server x.
            const int x = BarColumn(LayoutOf(50), first.marks.IRed);
            if (bars.isEmpty() && StripPixel(c, x) != qRgb(213, 94, 0)) {
                bars = "red marker: " + ColourText(StripPixel(c, x));
            }
            return bars;
        });
        QVERIFY2(finding.isEmpty(), qPrintable("colour-blind step 1: " + finding));

        // C during the wait: the same step at once in the window's own colours.
        p.Key("c");
        // No step is granted in between, so matching the first step again shows that C changes
        // colours without moving the run on.
        finding = p.WaitFor([&](const QImage& c) { return CheckStep(c, first); }, 3000);
        QVERIFY2(finding.isEmpty(), qPrintable("default step 1: " + finding));

        qint64 ms = 0;
        QVERIFY(p.CloseWithin(2000, ms));
        QCOMPARE(p.Process().exitCode(), 0);
    }

    void soundWithoutAnAudioOutputRunsASortAndEndsAfterOneLine() {
        // With an output present the message checked at the end would not be due, so the test is
        // skipped.
        if (!QMediaDevices::audioOutputs().isEmpty()) {
            QSKIP("This machine has an audio output.");
        }
        const std::vector<TracedStep> steps = Trace("quick");
        Program p(x);
        QString finding = p.StartAndWaitFor(CheckStartUp, {"--sound"}, true);
        QVERIFY2(finding.isEmpty(), qPrintable(finding));
        p.Click(kQuick);
        finding = p.WaitFor([&](const QImage& c) { return CheckStep(c, steps[0]); });
        QVERIFY2(finding.isEmpty(), qPrintable("step 1: " + finding));
        // The wait ends at the trace's last values with every bar neutral, so no step's marks may
        // remain.
        p.Click(kFinish);
        finding = p.WaitFor([&](const QImage& c) {
            return CheckBars(c, steps.back().values, [](int) { return kNeutralBarColour; });
        });
        QVERIFY2(finding.isEmpty(), qPrintable("sorted: " + finding));

        qint64 ms = 0;
        QVERIFY(p.CloseWithin(2000, ms));
        // An exit code means something only after a normal exit, so the status is checked first.
        QCOMPARE(p.Process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.Process().exitCode(), 0);
        // The whole text is compared: a second line, or the same one repeated, fails the test.
        QCOMPARE(p.Errors(), QString("sortsteps: no audio output found; going on without sound\n"));
    }
};

QTEST_MAIN(TestX11Access)
#include "tst_x11_access.moc"
