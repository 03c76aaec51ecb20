// Floods of resizes and of minimize/restore during a redraw: every redraw processes events
// after each bar, so each event of the flood arrives inside the redraw of the one before.

#include "display/bar_layout.h"
#include "display/graph_colours.h"
#include "window_fixture.h"

using namespace testing;

namespace {

// Answers each redraw-starting event of the window with the next request of the flood, so that
// the next one is pending when the redraw it starts processes events.
class Flood : public QObject {
public:
    Flood(frm_SortMain& w, bool minimizeStorm, int requests)
        : w_(w), minimizeStorm_(minimizeStorm), left_(requests) {
        w.installEventFilter(this);
    }
    void Next() {
        if (left_-- <= 0) {
            return;
        }
        if (minimizeStorm_) {
            if (w_.isMinimized()) {
                w_.showNormal();
            } else {
                w_.showMinimized();
            }
        } else {
            w_.resize(600 + left_ % 2 * 40, 500 + left_ % 3 * 30);
        }
    }
    int Left() const { return left_; }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        // Queued, so that the request is made from the event processing of the redraw.
        if (e->type() == QEvent::Resize || e->type() == QEvent::WindowStateChange) {
            QMetaObject::invokeMethod(
                this, [this] { Next(); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    frm_SortMain& w_;
    bool minimizeStorm_;
    int left_;
};

} // namespace

class TestRedrawNesting : public QObject, public FakeSorts {
    Q_OBJECT
private slots:
    void floodKeepsRedrawsFlat_data() {
        QTest::addColumn<bool>("minimizeStorm");
        QTest::newRow("resizes") << false;
        QTest::newRow("minimize and restore") << true;
    }
    void floodKeepsRedrawsFlat() {
        QFETCH(bool, minimizeStorm);
        frm_SortMain w(Services());
        w.Load();
        w.showNormal();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const int before = w.Graph().DeepestNesting();

        Flood flood(w, minimizeStorm, 300);
        flood.Next();
        QTRY_VERIFY(flood.Left() < 0);
        QTest::qWait(50);

        // Without a bound each request nested one more redraw; a fill's redraw inside an idle
        // one is the deepest that may remain.
        QVERIFY2(w.Graph().DeepestNesting() <= std::max(before, 2),
                 qPrintable(QString::number(w.Graph().DeepestNesting())));
        QVERIFY(!w.Graph().Drawing());
        // The last redraw ran to its end: every bar stands at its layout place, neutral.
        const BarLayout layout = ComputeBarLayout(50, 14775, 6375, 15);
        for (int i = 1; i <= 50; ++i) {
            const LineShape& bar = *w.Graph().shp_bar[i];
            QCOMPARE(bar.X1(), BarCentre(layout, i));
            QCOMPARE(bar.Colour(), kNeutralBarColour);
            QCOMPARE(bar.Y2(), layout.graphHeight - w.State().ValueArray[i]);
        }
    }
    // A sort started from the event processing of an idle redraw suspends that redraw under
    // it; a resize during the sort's wait still redraws at once.
    void resizeInTheWaitOfASortStartedDuringARedraw() {
        Script() = FakeSortScript{};
        Script().steps = 1;
        Script().marks = [](int) { return GraphMarks{2, -1, 3, -1, 4, -1}; };
        frm_SortMain w(Services());
        w.Load();
        w.showNormal();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        SleepScript sleeps;
        bool neutral = true;
        bool markerHidden = false;
        // The resize arrives through the wait's event processing, as the window system's do.
        sleeps.actions = {[&] { QTimer::singleShot(0, &w, [&] { w.resize(650, 520); }); },
                          [&] {
                              for (int i = 1; i <= 50; ++i) {
                                  neutral &= w.Graph().shp_bar[i]->Colour() == kNeutralBarColour;
                              }
                              markerHidden = !w.Graph().lin_Red->Visible();
                              Click(w.Ui().cmd_Next);
                          }};
        SetSleep([&](int ms) { sleeps(ms); });
        QTimer::singleShot(0, &w, [&] { Click(w.Ui().cmd_Bubble); });
        w.RedrawGraph();
        QCOMPARE(Script().stepsDone, 1);
        QVERIFY(neutral);
        QVERIFY(markerHidden);
    }
};

QTEST_MAIN(TestRedrawNesting)
#include "tst_redraw_nesting.moc"
