// The classroom features on a real X server with a window manager, driven by real key presses:
// a lesson's --sort opening on its first step whenever the window manager maximizes, stepping
// forward and back through a run exactly as its trace gives it and as it was drawn, quick
// presses each granting a step, a presenter remote's keys at idle changing nothing, auto-play
// advancing by itself, "fit" showing every control on an 800 x 600 screen, and bad usage that
// opens no window.

#include "display/twips.h"
#include "display/zoom.h"
#include "x11_pictures.h"

using namespace x11;

namespace {

// What a step puts on the screen besides the title: the graph with its marker strip, and the
// step lines with the legend.
struct StepPicture {
    QImage graph;
    QImage texts;

    bool operator==(const StepPicture&) const = default;
};

StepPicture PictureOf(const QImage& client) {
    return {client.copy(QRect(Px(0, 0), Px(15135, 6855))),
            client.copy(QRect(Px(0, 7320), Px(8655, 10815)))};
}

// Grabs until the screen shows the traced step (and, when given, exactly the picture drawn
// of it before); returns the picture, or a null one with the last finding.
StepPicture WaitForStep(const Program& p, const TracedStep& step, QString& finding,
                        const StepPicture* drawnBefore = nullptr) {
    StepPicture picture;
    finding = p.WaitFor([&](const QImage& client) {
        QString f = CheckStep(client, step);
        picture = PictureOf(client);
        if (f.isEmpty() && drawnBefore != nullptr && !(picture == *drawnBefore)) {
            f = "not the picture drawn of this step before";
        }
        return f;
    });
    return finding.isEmpty() ? picture : StepPicture{};
}

// Starts the program and its Bubble Sort by the key 2; returns the picture of step 1, or a null
// one with the finding that stopped it.
StepPicture StartBubble(Program& p, const std::vector<TracedStep>& steps, QString& finding) {
    finding = p.StartAndWaitFor(CheckStartUp);
    if (!finding.isEmpty()) {
        return {};
    }
    p.Key("2");
    return WaitForStep(p, steps[0], finding);
}

// The graph area with its marker strip, within the designed client area (the right edge of
// the graph's picture is the window's background).
QImage GraphOf(const QImage& client) {
    return client.copy(QRect(Px(0, 0), Px(15135, 6855)).adjusted(0, 0, -1, 0));
}

// The graph and its marker strip as sortsteps-render draws the first step of a sort.
QImage RenderedFirstStep(const QString& sort) {
    QTemporaryDir dir;
    const QString file = dir.filePath("first.png");
    QProcess render;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    render.setProcessEnvironment(env);
    render.start(SORTSTEPS_RENDER, {sort, "--first", "1", "--out", file});
    if (!render.waitForFinished(30000) || render.exitCode() != 0) {
        return {};
    }
    return GraphOf(QImage(file).convertToFormat(QImage::Format_RGB32));
}

// The pixels in which two pictures of the same size differ (all of them for another size).
int DifferingPixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) {
        return a.width() * a.height();
    }
    int differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            differing += a.pixel(x, y) != b.pixel(x, y);
        }
    }
    return differing;
}

} // namespace

class TestX11Classroom : public QObject {
    Q_OBJECT
    XServer x;

private slots:
    void initTestCase() { QVERIFY2(x.Start(true), "Xvfb and openbox did not start"); }

    // A lesson's --sort draws its first step after the window manager's maximize has arrived,
    // so the step stays on screen in its colours at every start.
    void sortOptionOpensOnItsFirstStep_data() {
        QTest::addColumn<QString>("sort");
        for (const char* sort : {"simple", "bubble", "bubble-exit", "selection", "insertion",
                                 "shell", "quick", "merge"}) {
            QTest::newRow(sort) << sort;
        }
    }
    void sortOptionOpensOnItsFirstStep() {
        QFETCH(QString, sort);
        const QImage rendered = RenderedFirstStep(sort);
        QVERIFY(!rendered.isNull());
        for (int start = 1; start <= 3; ++start) {
            Program p(x);
            QVERIFY(p.Start({"--sort", sort}));
            QTRY_VERIFY_WITH_TIMEOUT(p.Maximized() && p.Client().width() > 1100, 10000);
            // Past the time a late maximize could take to redraw the graph.
            QTest::qWait(300);
            const QString finding = p.WaitFor(
                [&](const QImage& client) {
                    const int off = DifferingPixels(GraphOf(client), rendered);
                    return off == 0 ? QString()
                                    : QString("%1 pixels off step 1 as rendered").arg(off);
                },
                3000);
            QVERIFY2(finding.isEmpty(), qPrintable(QString("start %1: ").arg(start) + finding));
        }
    }

    void keysStepForwardAndBack() {
        const std::vector<TracedStep> steps = Trace("bubble");
        QVERIFY(steps.size() > 5);
        Program p(x);
        QString finding = p.StartAndWaitFor(CheckStartUp);
        QVERIFY2(finding.isEmpty(), qPrintable(finding));

        // Live: key 2 starts Bubble Sort; the presenter's Right and Page Down grant steps.
        std::vector<StepPicture> live;
        p.Key("2");
        for (const char* key : {"Right", "Next", ""}) {
            live.push_back(WaitForStep(p, steps[live.size()], finding));
            QVERIFY2(finding.isEmpty(),
                     qPrintable(QString("live step %1: ").arg(live.size()) + finding));
            if (*key) {
                p.Key(key);
            }
        }
        // Back to the first step and forward again, each exactly as drawn live.
        const struct {
            const char* key;
            std::size_t step;
        } moves[] = {{"Left", 1}, {"Prior", 0}, {"Next", 1}, {"n", 2}};
        for (const auto& move : moves) {
            p.Key(move.key);
            WaitForStep(p, steps[move.step], finding, &live[move.step]);
            QVERIFY2(
                finding.isEmpty(),
                qPrintable(QString("%1 to step %2: ").arg(move.key).arg(move.step + 1) + finding));
        }
        // On the live step Next grants the run's next step.
        p.Key("Right");
        WaitForStep(p, steps[3], finding);
        QVERIFY2(finding.isEmpty(), qPrintable("step 4: " + finding));
    }

    // Zooming in, out, to fit and back to actual size while a step waits, live or from the
    // history, leaves that step on screen exactly as it was drawn.
    void zoomKeepsTheStep() {
        const std::vector<TracedStep> steps = Trace("bubble");
        Program p(x);
        QString finding;
        const StepPicture first = StartBubble(p, steps, finding);
        QVERIFY2(finding.isEmpty(), qPrintable(finding));
        p.Key("Right");
        const StepPicture second = WaitForStep(p, steps[1], finding);
        QVERIFY2(finding.isEmpty(), qPrintable(finding));
        for (const char* zoom : {"ctrl+plus", "ctrl+minus", "ctrl+0"}) {
            p.Key(zoom);
            QTest::qWait(200);
            p.Key("ctrl+1");
            WaitForStep(p, steps[1], finding, &second);
            QVERIFY2(finding.isEmpty(), qPrintable(QString("live, %1: ").arg(zoom) + finding));
        }
        p.Key("Left");
        WaitForStep(p, steps[0], finding, &first);
        QVERIFY2(finding.isEmpty(), qPrintable(finding));
        for (const char* zoom : {"ctrl+plus", "ctrl+minus", "ctrl+0"}) {
            p.Key(zoom);
            QTest::qWait(200);
            p.Key("ctrl+1");
            WaitForStep(p, steps[0], finding, &first);
            QVERIFY2(finding.isEmpty(), qPrintable(QString("earlier, %1: ").arg(zoom) + finding));
        }
    }

    // Presses as quick as a presenter's clicks: each one grants a step.
    void quickPressesEachGrantAStep() {
        const std::vector<TracedStep> steps = Trace("bubble");
        Program p(x);
        QString finding;
        StartBubble(p, steps, finding);
        QVERIFY2(finding.isEmpty(), qPrintable(finding));
        x.Tool("xdotool", {"key", "--delay", "20", "Right", "Right", "Right", "Right", "Right",
                           "Right", "Right", "Right", "Right", "Right"});
        WaitForStep(p, steps[10], finding);
        QVERIFY2(finding.isEmpty(), qPrintable("step 11: " + finding));
        // And no step more.
        QTest::qWait(500);
        WaitForStep(p, steps[10], finding);
        QVERIFY2(finding.isEmpty(), qPrintable("still step 11: " + finding));
    }

    // A remote's keys at idle change nothing: not the focus, not the count, not the array,
    // before a run and after its end.
    void remoteKeysAtIdleKeepTheLesson() {
        Program p(x);
        QVERIFY(p.Start({"--values", "3000,2000,1000"}));
        QTRY_VERIFY_WITH_TIMEOUT(p.Maximized() && p.Client().width() > 1100, 10000);
        const auto lesson = [&] {
            QImage picture;
            p.WaitFor([&](const QImage& client) {
                picture = client.copy(QRect(Px(0, 0), Px(15135, 10815)));
                return QString();
            });
            return picture;
        };
        // The first key shows the focus frame; from then on the picture is the lesson's.
        p.Key("Right");
        QTest::qWait(200);
        const QImage before = lesson();
        for (int i = 0; i < 15; ++i) {
            p.Key(i % 2 ? "Next" : "Right");
        }
        QTest::qWait(300);
        QVERIFY(lesson() == before);
        // Bubble Sort of three values to its end by Right presses, then more Rights.
        p.Key("2");
        for (int i = 0; i < 6; ++i) {
            QTest::qWait(150);
            p.Key("Right");
        }
        QTest::qWait(500);
        const QImage sorted = lesson();
        QVERIFY(!(sorted == before));
        for (int i = 0; i < 15; ++i) {
            p.Key(i % 2 ? "Left" : "Right");
        }
        QTest::qWait(300);
        QVERIFY(lesson() == sorted);
    }

    // F1 shows and hides the key list; Escape closes it, also after a click on the window.
    void keyListClosesByEscape() {
        Program p(x);
        QVERIFY(p.Start());
        QTRY_VERIFY_WITH_TIMEOUT(p.Maximized(), 10000);
        const auto listShown = [&] {
            return !x.Tool("xdotool", {"search", "--onlyvisible", "--name", "^Keys$"})
                        .trimmed()
                        .isEmpty();
        };
        p.Key("F1");
        QTRY_VERIFY_WITH_TIMEOUT(listShown(), 5000);
        p.Key("Escape");
        QTRY_VERIFY_WITH_TIMEOUT(!listShown(), 5000);
        p.Key("F1");
        QTRY_VERIFY_WITH_TIMEOUT(listShown(), 5000);
        // A click on the window's frame of labels makes it the active one; F1 hides the list.
        p.Click(Px(120, 6900));
        QTest::qWait(300);
        p.Key("F1");
        QTRY_VERIFY_WITH_TIMEOUT(!listShown(), 5000);
        p.Key("F1");
        QTRY_VERIFY_WITH_TIMEOUT(listShown(), 5000);
        p.Click(Px(120, 6900));
        QTest::qWait(300);
        // Back to the list by the window manager's own key, then Escape.
        x.Tool("xdotool", {"search", "--onlyvisible", "--name", "^Keys$", "windowactivate"});
        QTest::qWait(300);
        p.Key("Escape");
        QTRY_VERIFY_WITH_TIMEOUT(!listShown(), 5000);
    }

    void autoPlayAdvancesByItself() {
        const std::vector<TracedStep> steps = Trace("bubble");
        Program p(x);
        QString finding;
        StartBubble(p, steps, finding);
        QVERIFY2(finding.isEmpty(), qPrintable(finding));
        // Two steps a second: step 3 within a few seconds, and no key pressed meanwhile.
        p.Key("a");
        WaitForStep(p, steps[4], finding);
        QVERIFY2(finding.isEmpty(), qPrintable("step 5: " + finding));
    }

    void fitShowsEveryControlOnASmallScreen() {
        XServer small;
        QVERIFY(small.Start(true, {800, 600}));
        Program p(small);
        QVERIFY(p.Start({"--zoom", "fit"}));
        QTRY_VERIFY_WITH_TIMEOUT(p.Maximized() && p.Client().width() == 800, 10000);
        const QRect client = p.Client();
        // The window's layout reaches 15135 x 10815 twips.
        const int percent = FitZoom(client.width(), client.height(), kTwipsPerPixel, 15135, 10815);
        QCOMPARE(percent, 75);
        const double t = ZoomedTwipsPerPixel(kTwipsPerPixel, percent);
        QVERIFY(TwipsToPixels(15135, t) <= client.width());
        QVERIFY(TwipsToPixels(10815, t) <= client.height());
        // Every button shows its own colour just inside its left edge, the last of them at the
        // layout's right and bottom.
        const struct {
            int left, top;
            QColor colour;
        } buttons[] = {{8880, 7080, {0, 255, 0}},      {8880, 9600, {0, 255, 0}},
                       {10680, 7080, {128, 128, 255}}, {10680, 8280, {128, 128, 255}},
                       {12600, 7080, {255, 128, 128}}, {12600, 7680, {255, 128, 128}},
                       {12600, 8280, {255, 128, 128}}, {12600, 8880, {255, 128, 128}},
                       {12600, 9480, {255, 128, 128}}, {10560, 10320, Qt::black}};
        const QString found = p.WaitFor([&](const QImage& c) {
            for (const auto& b : buttons) {
                const QPoint at(TwipsToPixels(b.left, t) + 4, TwipsToPixels(b.top + 180, t));
                if (c.pixel(at) != b.colour.rgb()) {
                    return QString("%1,%2: %3")
                        .arg(at.x())
                        .arg(at.y())
                        .arg(ColourText(c.pixel(at)));
                }
            }
            return QString();
        });
        QVERIFY2(found.isEmpty(), qPrintable(found));
    }

    void badUsageOpensNoWindow() {
        QProcess program;
        QProcessEnvironment env = x.Environment();
        env.insert("QT_QPA_PLATFORM", "xcb");
        program.setProcessEnvironment(env);
        program.start(SORTSTEPS_PROGRAM, {"--zoom", "110"});
        QVERIFY(program.waitForFinished(10000));
        QCOMPARE(program.exitCode(), 2);
        QCOMPARE(program.readAllStandardError().count('\n'), 1);
        QVERIFY(x.Tool("xdotool", {"search", "--name", "^Next$"}).trimmed().isEmpty());
    }
};

QTEST_MAIN(TestX11Classroom)
#include "tst_x11_classroom.moc"
