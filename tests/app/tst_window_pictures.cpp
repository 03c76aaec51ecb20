// The window's pictures for slides: Ctrl+C copies the window as it stands, in any mode, and
// leaves the run as it was.

#include "window_fixture.h"

#include <QClipboard>
#include <QGuiApplication>

using namespace testing;

class TestWindowPictures : public QObject {
    Q_OBJECT
private slots:
    void init() { Script() = FakeSortScript{}; }

    void copyTakesTheWindowsPictureAndChangesNothing() {
        frm_SortMain w(FakeSortTable());
        w.Load();
        QGuiApplication::clipboard()->clear();

        // Idle.
        QTest::keyClick(&w, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->image(), w.grab().toImage());

        // In the middle of a run, while step 2 waits.
        Script().steps = 3;
        Script().marks = [](int k) { return GraphMarks{1, -1, 10 + k, -1, 20, -1}; };
        SleepScript sleeps;
        QImage copied;
        QImage window;
        QString mode;
        sleeps.actions = {[&] { Click(w.cmd_Next); },
                          [&] {
                              w.Frames().Flush();
                              QTest::keyClick(&w, Qt::Key_C, Qt::ControlModifier);
                              copied = QGuiApplication::clipboard()->image();
                              window = w.grab().toImage();
                              mode = EnabledStates(w);
                          },
                          [&] { Click(w.cmd_Next); }, [&] { Click(w.cmd_Next); }};
        w.SetSleepFunction([&](int ms) { sleeps(ms); });
        Click(w.cmd_Merge);
        QCOMPARE(copied, window);
        QCOMPARE(copied.size(), w.size());
        QCOMPARE(mode, kStepMode);
        // The copy granted nothing: step 2 waited twice, the second time for the Next click.
        QCOMPARE(sleeps.sleeps, 4);
        QCOMPARE(Script().stepsDone, 3);
        QCOMPARE(EnabledStates(w), kIdle);
    }
};

QTEST_MAIN(TestWindowPictures)
#include "tst_window_pictures.moc"
