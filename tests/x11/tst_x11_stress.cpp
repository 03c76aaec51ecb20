// The real window on an X server with a window manager under floods of resizes and of
// minimize/restore with 400 elements and a sort waiting for Next, and closed in every mode.

#include "x11_pictures.h"

using namespace x11;

namespace {

// A red marker somewhere in the strip: the sort has shown its first step and waits.
QString MarkerShown(const QImage& client) {
    for (int x = Px(kGraphX, 0).x(); x < Px(kGraphX + kGraphW, 0).x(); ++x) {
        if (StripPixel(client, x) == qRgb(255, 0, 0)) {
            return {};
        }
    }
    return "no red marker";
}

// Element 400 of the array filled after start-up, a count of 60 and then of 400.
int LastOf400() {
    RandomSource r;
    for (int i = 0; i < 100 + 60 + 399; ++i) {
        r.Next();
    }
    return ScaledValue(kGraphH, r.Next());
}

// Bar 400 drawn neutral: the last bar a redraw of all 400 draws.
QString Bar400Neutral(const QImage& client) {
    const BarLayout layout = LayoutOf(400);
    const int x = BarColumn(layout, 400);
    const int y = (kGraphY + layout.graphHeight - LastOf400() / 2) / 15;
    if (!client.rect().contains(x + 1, y)) {
        return "bar 400 outside the client area";
    }
    for (int dx : {-1, 0, 1}) {
        if (client.pixel(x + dx, y) == kNeutralBarColour.rgb()) {
            return {};
        }
    }
    return QString("bar 400: %1").arg(ColourText(client.pixel(x, y)));
}

// Count 400 through the scroll bar: its right arrow (count 60, and the focus), then End.
void Count400(Program& p) {
    p.Click(kCountUp);
    p.Key("End");
}

} // namespace

class TestX11Stress : public QObject {
    Q_OBJECT
    XServer x;

private slots:
    void initTestCase() { QVERIFY2(x.Start(true), "Xvfb and openbox did not start"); }

    void floodWhileWaitingKeepsTheStackFlat_data() {
        QTest::addColumn<bool>("minimizeStorm");
        QTest::newRow("resizes") << false;
        QTest::newRow("minimize and restore") << true;
    }
    void floodWhileWaitingKeepsTheStackFlat() {
        QFETCH(bool, minimizeStorm);
        Program p(x);
        QString finding = p.StartAndWaitFor(CheckStartUp);
        QVERIFY2(finding.isEmpty(), qPrintable(finding));
        Count400(p);
        finding = p.WaitFor(Bar400Neutral);
        QVERIFY2(finding.isEmpty(), qPrintable(finding));
        p.Click(kQuick);
        finding = p.WaitFor(MarkerShown);
        QVERIFY2(finding.isEmpty(), qPrintable(finding));
        // Restored, so that the window manager passes on every size asked for.
        p.Click({640, -p.FrameExtents().value(2, 20) / 2}, 2);
        QTRY_VERIFY_WITH_TIMEOUT(!p.Maximized(), 5000);
        const int before = p.PeakStackKb();

        // Four chains of requests at once, as fast as xdotool sends them.
        const QString w = p.Window();
        QStringList chain;
        for (int k = 0; k < (minimizeStorm ? 150 : 5000); ++k) {
            if (minimizeStorm) {
                chain << "windowminimize" << w << "windowmap" << w;
            } else {
                chain << "windowsize" << w << QString::number(600 + k % 7 * 50)
                      << QString::number(500 + k % 5 * 40);
            }
        }
        std::vector<std::unique_ptr<QProcess>> senders;
        for (int s = 0; s < 4; ++s) {
            senders.push_back(std::make_unique<QProcess>());
            senders.back()->setProcessEnvironment(x.Environment());
            senders.back()->start("xdotool", chain);
        }
        for (auto& sender : senders) {
            QVERIFY(sender->waitForFinished(120000));
            QCOMPARE(sender->exitCode(), 0);
        }
        // A last request big enough to show bar 400, whose redraw turns every bar neutral, bar
        // 400 last.
        // The window manager may still be working through the storm: map the window until
        // it shows.
        QTRY_VERIFY_WITH_TIMEOUT(
            (x.Tool("xdotool", {"windowmap", w, "windowactivate", w}), p.Viewable()), 30000);
        x.Tool("xdotool", {"windowsize", w, "1100", "760"});
        finding = p.WaitFor(Bar400Neutral, 90000);
        QVERIFY2(finding.isEmpty(), qPrintable(finding));
        QVERIFY(p.Process().state() == QProcess::Running);
        const int after = p.PeakStackKb();
        qInfo() << "peak stack before" << before << "kB, after" << after << "kB";
        QVERIFY2(after - before < 64, qPrintable(QString("%1 kB -> %2 kB").arg(before).arg(after)));

        qint64 ms = 0;
        QVERIFY2(p.CloseWithin(1000, ms), "still running a second after the close");
        QCOMPARE(p.Process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.Process().exitCode(), 0);
    }

    void closingEndsPromptlyInEveryMode_data() {
        QTest::addColumn<QString>("mode");
        for (const char* mode :
             {"start-up", "idle", "filling", "waiting for Next", "running to the end", "paused"}) {
            QTest::newRow(mode) << QString(mode);
        }
    }
    void closingEndsPromptlyInEveryMode() {
        QFETCH(QString, mode);
        Program p(x);
        QVERIFY(p.Start());
        if (mode != "start-up") {
            const QString finding = p.WaitFor(CheckStartUp);
            QVERIFY2(finding.isEmpty(), qPrintable(finding));
        }
        if (mode == "filling") {
            Count400(p);
        } else if (mode != "start-up" && mode != "idle") {
            p.Click(kQuick);
            const QString finding = p.WaitFor(MarkerShown);
            QVERIFY2(finding.isEmpty(), qPrintable(finding));
            if (mode != "waiting for Next") {
                p.Click(kFinish);
            }
            if (mode == "paused") {
                p.Click(kPause);
            }
        }
        qint64 ms = 0;
        QVERIFY2(p.CloseWithin(1000, ms), "still running a second after the close");
        qInfo() << mode << "closed in" << ms << "ms";
        QCOMPARE(p.Process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.Process().exitCode(), 0);
    }
};

QTEST_MAIN(TestX11Stress)
#include "tst_x11_stress.moc"
