// The keyboard focus across the enabled-state changes of fills and sorts, driven by keys.

#include "window_fixture.h"

#include <QApplication>

using namespace testing;

class TestFocus : public QObject {
    Q_OBJECT
    std::unique_ptr<frm_SortMain> w;
    SleepScript sleeps;

    static QWidget* Focused() { return QApplication::focusWidget(); }
    static void Key(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }

private slots:
    void init() {
        w = LoadedWindow(sleeps);
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
    }
    void cleanup() { w.reset(); }

    void countKeysStayOnTheScrollBarThroughTheFill() {
        w->scr_NumElement->setFocus(Qt::TabFocusReason);
        Key(Qt::Key_Right);
        QCOMPARE(w->NumElements, 60);
        QCOMPARE(Focused(), w->scr_NumElement);
        Key(Qt::Key_Right);
        QCOMPARE(w->NumElements, 70);
        QCOMPARE(w->cmd_Show->text(), QString("Hide Steps"));
    }

    void sortByKeysKeepsTheFocusOnTheRunControls() {
        Script().steps = 3;
        QList<QWidget*> focused;
        // Step 1's wait: Next is focused, and Space on it grants the step. Before step 2 is
        // shown Finish is clicked; in the run to its end Pause is focused, and Space on it
        // returns to the wait, again on Next.
        sleeps.actions = {[&] {
                              focused << Focused();
                              Key(Qt::Key_Space);
                          },
                          [&] {
                              focused << Focused();
                              Key(Qt::Key_Space);
                          }};
        Script().beforeStep = [&](int step) {
            if (step == 2) {
                w->cmd_Finish->setFocus();
                Key(Qt::Key_Space);
                focused << Focused();
            } else if (step == 3) {
                focused << Focused();
                Key(Qt::Key_Space);
            }
        };
        w->cmd_Bubble->setFocus();
        Key(Qt::Key_Space);
        QCOMPARE(Script().stepsDone, 3);
        QCOMPARE(focused, (QList<QWidget*>{w->cmd_Next, w->cmd_pause, w->cmd_pause, w->cmd_Next}));
        // Steps stayed shown throughout, and the sort's button has the focus again.
        QVERIFY(w->ShowSteps);
        QCOMPARE(Focused(), w->cmd_Bubble);
    }
};

QTEST_MAIN(TestFocus)
#include "tst_focus.moc"
