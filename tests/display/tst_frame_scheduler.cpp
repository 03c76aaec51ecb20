// Changes to the drawing reach the screen once per frame, or at once when flushed; processing
// events in between paints nothing.

#include "display/frame_scheduler.h"
#include "display/picture_area.h"
#include "display/text_label.h"

#include <QtTest>

using namespace sortsteps;

namespace {

class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
        }
        return false;
    }
};

// A picture area and a label on a shown window, both repainting through the scheduler.
struct Scene {
    explicit Scene(int frameMilliseconds) : frames(frameMilliseconds) {
        window.resize(400, 300);
        area = new PictureArea(&window, 3000, 1500, 15);
        area->setGeometry(0, 0, 200, 100);
        area->SetScheduler(&frames);
        label = new TextLabel(&window);
        label->setGeometry(0, 150, 200, 30);
        label->SetScheduler(&frames);
        line = &area->AddLine();
        line->SetEnds(300, 0, 300, 1500);
        window.show();
        // A failure here would not stop the test; each test checks exposed itself.
        exposed = QTest::qWaitForWindowExposed(&window);
        frames.Flush();
        QCoreApplication::processEvents();
        area->installEventFilter(&areaPaints);
        label->installEventFilter(&labelPaints);
    }

    bool exposed = false;
    FrameScheduler frames;
    QWidget window;
    PictureArea* area;
    TextLabel* label;
    LineShape* line;
    PaintCounter areaPaints;
    PaintCounter labelPaints;
};

} // namespace

class TestFrameScheduler : public QObject {
    Q_OBJECT
private slots:
    void eventsInBetweenPaintNothing() {
        Scene scene(60 * 60 * 1000); // a frame that does not come during the test
        QVERIFY(scene.exposed);
        for (int i = 0; i < 400; ++i) {
            scene.line->SetX(300 + i);
            scene.label->SetText(QString("Filling Element %1").arg(i));
            QCoreApplication::processEvents();
        }
        QCOMPARE(scene.areaPaints.paints, 0);
        QCOMPARE(scene.labelPaints.paints, 0);
        QVERIFY(scene.frames.HasPending());

        scene.frames.Flush();
        QCOMPARE(scene.areaPaints.paints, 1);
        QCOMPARE(scene.labelPaints.paints, 1);
        QVERIFY(!scene.frames.HasPending());
    }

    void theNextFrameShowsTheChange() {
        Scene scene(FrameScheduler::kFrameMilliseconds);
        QVERIFY(scene.exposed);
        scene.line->SetColour(Qt::red);
        QTRY_COMPARE(scene.areaPaints.paints, 1);
        QVERIFY(!scene.frames.HasPending());
        QCOMPARE(scene.labelPaints.paints, 0); // only what changed is repainted
    }

    void unchangedValuesScheduleNothing() {
        Scene scene(FrameScheduler::kFrameMilliseconds);
        QVERIFY(scene.exposed);
        scene.line->SetEnds(300, 0, 300, 1500);
        scene.line->SetVisible(true);
        scene.label->SetText(QString());
        QVERIFY(!scene.frames.HasPending());
    }

    void aHiddenLineNeedsNoRepaint() {
        Scene scene(FrameScheduler::kFrameMilliseconds);
        QVERIFY(scene.exposed);
        scene.line->SetVisible(false);
        scene.frames.Flush();
        QCOMPARE(scene.areaPaints.paints, 1); // where it stood
        scene.line->SetX(900);
        scene.line->SetColour(Qt::green);
        QVERIFY(!scene.frames.HasPending());
    }
};

QTEST_MAIN(TestFrameScheduler)
#include "tst_frame_scheduler.moc"
