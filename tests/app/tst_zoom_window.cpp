// Zoom places every control from its twips at the zoomed factor, scales fonts, line widths and
// bars, fits the client area when asked and keeps fitting while the window is resized; at 100 %
// the window is exactly as laid out.

#include "display/graph_colours.h"
#include "display/twips.h"
#include "display/zoom.h"
#include "window_fixture.h"

#include <QPainter>

using namespace testing;

namespace {

struct Placed {
    const char* name;
    int left, top, width, height;
    double points; // 0: no font checked
};

// The layout's table, in twips.
const Placed kControls[] = {
    {"Picture1", 240, 120, 14775, 6375, 0},
    {"Picture2", 240, 6480, 14775, 375, 0},
    {"lbl_SortType", 240, 6960, 8415, 375, 14.25},
    {"lbl_3", 240, 8040, 8415, 375, 14.25},
    {"lbl_blue", 1800, 9720, 6855, 375, 14.25},
    {"cmd_Simple", 8880, 7080, 1455, 495, 11.25},
    {"cmd_Insertion", 8880, 9600, 1455, 495, 11.25},
    {"cmd_Quick", 10680, 8280, 1455, 495, 11.25},
    {"Label3", 10560, 10320, 1695, 375, 15.75},
    {"cmd_Fill", 12600, 7080, 2415, 495, 11.25},
    {"cmd_Show", 12600, 9480, 2415, 495, 11.25},
    {"scr_NumElement", 12600, 10200, 2415, 495, 0},
    {"Label1", 240, 10320, 7455, 495, 14.25},
    {"lbl_NumElements", 7800, 10320, 855, 495, 15.75},
};

QWidget* Control(frm_SortMain& w, const char* name) {
    const QString n = QString::fromUtf8(name);
    if (n == "Picture1")
        return w.Ui().Picture1;
    if (n == "Picture2")
        return w.Ui().Picture2;
    if (n == "lbl_SortType")
        return w.Ui().lbl_SortType;
    if (n == "lbl_3")
        return w.Ui().lbl_3;
    if (n == "lbl_blue")
        return w.Ui().lbl_blue;
    if (n == "Label3")
        return w.Ui().Label3;
    if (n == "Label1")
        return w.Ui().Label1;
    if (n == "lbl_NumElements")
        return w.Ui().lbl_NumElements;
    return w.findChild<QWidget*>(n);
}

} // namespace

class TestZoomWindow : public QObject, public FakeSorts {
    Q_OBJECT

    std::unique_ptr<frm_SortMain> w;
    SleepScript sleeps;

    // Every control of the table at its twips divided by t; fonts at points × scale.
    QString Misplaced(double t, double scale) {
        for (const Placed& c : kControls) {
            QWidget* widget = Control(*w, c.name);
            if (widget == nullptr) {
                return QString("%1 not found").arg(c.name);
            }
            if (widget->geometry() != TwipRect(c.left, c.top, c.width, c.height, t)) {
                return QString("%1 at %2,%3 %4x%5")
                    .arg(c.name)
                    .arg(widget->x())
                    .arg(widget->y())
                    .arg(widget->width())
                    .arg(widget->height());
            }
            if (c.points > 0 && widget->font().pointSizeF() != c.points * scale) {
                return QString("%1 font %2").arg(c.name).arg(widget->font().pointSizeF());
            }
        }
        return QString();
    }

private slots:
    void init() { w = LoadedWindow(*this, sleeps); }
    void cleanup() { w.reset(); }

    void controlsStandAtTheirTwipsZoomed_data() {
        QTest::addColumn<int>("percent");
        QTest::addColumn<int>("barWidth"); // pixels, 50 elements
        QTest::addColumn<int>("sampleWidth");
        // 0.8 × 14480 / 50 / T, rounded, minus 1: T = 30 at 50 %, 10 at 150 %.
        QTest::newRow("50 %") << 50 << 7 << 4;
        QTest::newRow("100 %") << 100 << 14 << 8;
        QTest::newRow("150 %") << 150 << 22 << 12;
    }
    void controlsStandAtTheirTwipsZoomed() {
        QFETCH(int, percent);
        QFETCH(int, barWidth);
        QFETCH(int, sampleWidth);
        const double screen = TwipsPerPixel(w.get());
        QCOMPARE(screen, 15.0);
        QCOMPARE(Misplaced(screen, 1.0), QString());
        w->SetZoom({percent, false});
        QCOMPARE(w->Layout().Percent(), percent);
        QCOMPARE(Misplaced(screen * 100 / percent, percent / 100.0), QString());
        QCOMPARE(w->Graph().shp_bar[1]->Width(), barWidth);
        QCOMPARE(w->Ui().lin_exred->LineWidth(), sampleWidth);
        QCOMPARE(w->Graph().shp_bar[1]->Colour(), kNeutralBarColour);
    }

    void actualSizeAfterZoomingIsAsLaidOut() {
        // A first key shows the focus frame, which then stays.
        QTest::keyClick(w.get(), Qt::Key_1, Qt::ControlModifier);
        w->Frames().Flush();
        const QImage before = w->grab().toImage();
        QTest::keyClick(w.get(), Qt::Key_Plus, Qt::ControlModifier);
        QTest::keyClick(w.get(), Qt::Key_Equal, Qt::ControlModifier);
        QCOMPARE(w->Layout().Percent(), 150);
        QTest::keyClick(w.get(), Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(w->Layout().Percent(), 125);
        QTest::keyClick(w.get(), Qt::Key_1, Qt::ControlModifier);
        QCOMPARE(w->Layout().Percent(), 100);
        QCOMPARE(Misplaced(15.0, 1.0), QString());
        w->Frames().Flush();
        QCOMPARE(w->grab().toImage(), before);
    }

    // Fit and the picture window go by the layout's extent: every control shown lies within it,
    // and the last of them reach its right and bottom edges.
    void extentIsHowFarTheControlsReach() {
        const QRect reach = w->childrenRect();
        const QSize extent = w->Layout().Extent();
        QCOMPARE(extent, QSize(15135, 10815));
        QCOMPARE(QSize(TwipsToPixels(extent.width(), 15.0), TwipsToPixels(extent.height(), 15.0)),
                 QSize(reach.right() + 1, reach.bottom() + 1));
    }

    void fitShowsEveryControlAndKeepsFitting() {
        w->showNormal();
        w->resize(800, 575);
        QTest::keyClick(w.get(), Qt::Key_0, Qt::ControlModifier);
        QVERIFY(w->Layout().Fits());
        QCOMPARE(w->Layout().Percent(), 75);
        for (QWidget* child : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            QVERIFY2(w->rect().contains(child->geometry()), qPrintable(child->objectName()));
        }
        QCOMPARE(Misplaced(20.0, 0.75), QString());
        w->resize(1600, 1100);
        QCOMPARE(w->Layout().Percent(), 150);
        // Another zoom ends the fitting.
        QTest::keyClick(w.get(), Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(w->Layout().Percent(), 125);
        w->resize(800, 575);
        QCOMPARE(w->Layout().Percent(), 125);
        QVERIFY(!w->Layout().Fits());
    }

    // The graph and the marker strip of step `step` of a Quick Sort drawn at `percent`, reached
    // either by zooming while that step waits (after going back to it when browse is set) or
    // with the zoom set before the run.
    QImage StepAtZoom(int step, int percent, bool zoomInTheWait, bool browse) {
        // Both windows show the same array.
        SharedRandom() = RandomSource();
        w = LoadedWindow(*this, sleeps);
        Script().steps = 3;
        Script().marks = [](int k) { return GraphMarks{1, 5, 3 + k, 4, 2, -1}; };
        if (!zoomInTheWait) {
            w->SetZoom({percent, false});
        }
        QImage picture;
        const auto take = [&] {
            if (zoomInTheWait) {
                w->SetZoom({percent, false});
            }
            w->Frames().Flush();
            picture = w->Ui().Picture1->grab().toImage();
            QPainter(&picture).drawImage(0, 0, w->Ui().Picture2->grab().toImage().scaled(50, 5));
            Click(w->Ui().cmd_Finish);
        };
        std::vector<std::function<void()>> actions;
        for (int k = 1; k < step; ++k) {
            actions.push_back([&] { Click(w->Ui().cmd_Next); });
        }
        if (browse) {
            actions.push_back([&] { Click(w->Ui().cmd_Next); });
            actions.push_back([&] {
                QTest::keyClick(w.get(), Qt::Key_Left);
                take();
            });
        } else {
            actions.push_back(take);
        }
        sleeps.actions = actions;
        Click(w->Ui().cmd_Quick);
        return picture;
    }

    // A zoom while a step waits, live or from the history, shows that step in its colours and
    // with its lines exactly as a run at that zoom draws it.
    void zoomKeepsTheStepOnScreen_data() {
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("percent");
        QTest::addColumn<bool>("browse");
        QTest::newRow("live step, zoom in") << 1 << 150 << false;
        QTest::newRow("live step, zoom out") << 2 << 75 << false;
        QTest::newRow("earlier step") << 1 << 125 << true;
    }
    void zoomKeepsTheStepOnScreen() {
        QFETCH(int, step);
        QFETCH(int, percent);
        QFETCH(bool, browse);
        const QImage zoomed = StepAtZoom(step, percent, true, browse);
        QCOMPARE(w->Graph().lin_Split1->Width(), percent >= 150 ? 2 : 1);
        const QImage drawnSo = StepAtZoom(step, percent, false, browse);
        QVERIFY(!zoomed.isNull());
        QCOMPARE(zoomed, drawnSo);
    }

    // In a run to the end a zoom redraws the graph as a resize does.
    void zoomInARunToTheEndRedrawsAsAResize() {
        Script().steps = 3;
        Script().marks = [](int) { return GraphMarks{1, 5, 3, 4, 2, -1}; };
        bool neutral = false;
        Script().beforeStep = [&](int k) {
            if (k == 3) {
                QTest::keyClick(w.get(), Qt::Key_Plus, Qt::ControlModifier);
                neutral = !w->Graph().lin_Red->Visible() &&
                          w->Graph().shp_bar[3]->Colour() == kNeutralBarColour;
            }
        };
        sleeps.actions = {[&] { Click(w->Ui().cmd_Finish); }};
        Click(w->Ui().cmd_Quick);
        QVERIFY(neutral);
    }
};

QTEST_MAIN(TestZoomWindow)
#include "tst_zoom_window.moc"
