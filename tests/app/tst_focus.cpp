// The keyboard focus across the enabled-state changes of fills and sorts, driven by keys.

#include "window_fixture.h"

#include <QApplication>

using namespace testing;

class TestFocus : public QObject, public FakeSorts {
    Q_OBJECT
    std::unique_ptr<frm_SortMain> w;
    SleepScript sleeps;

    static QWidget* Focused() { return QApplication::focusWidget(); }
    static void Key(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }

private slots:
    void init() {
        w = LoadedWindow(*this, sleeps);
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
    }
    void cleanup() { w.reset(); }

    void countKeysStayOnTheScrollBarThroughTheFill() {
        w->Ui().scr_NumElement->setFocus(Qt::TabFocusReason);
        Key(Qt::Key_Right);
        QCOMPARE(w->State().NumElements, 60);
        QCOMPARE(Focused(), w->Ui().scr_NumElement);
        Key(Qt::Key_Right);
        QCOMPARE(w->State().NumElements, 70);
        QCOMPARE(w->Ui().cmd_Show->text(), QString("Hide Steps"));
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
                w->Ui().cmd_Finish->setFocus();
                Key(Qt::Key_Space);
                focused << Focused();
            } else if (step == 3) {
                focused << Focused();
                Key(Qt::Key_Space);
            }
        };
        w->Ui().cmd_Bubble->setFocus();
        Key(Qt::Key_Space);
        QCOMPARE(Script().stepsDone, 3);
        QCOMPARE(focused, (QList<QWidget*>{w->Ui().cmd_Next, w->Ui().cmd_pause, w->Ui().cmd_pause,
                                           w->Ui().cmd_Next}));
        // Steps stayed shown throughout, and the sort's button has the focus again.
        QVERIFY(w->State().ShowSteps);
        QCOMPARE(Focused(), w->Ui().cmd_Bubble);
    }

    // A sort started by a key or a click puts the focus on Next at once, the same every time,
    // without passing through the buttons being disabled; the run's end gives it back to the
    // control that had it.
    void aStartPutsTheFocusStraightOnNext_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<bool>("byKey");
        QTest::newRow("key 2 on Hide Steps") << "cmd_Show" << true;
        QTest::newRow("key 2 on Simple") << "cmd_Simple" << true;
        QTest::newRow("key 2 on Fill") << "cmd_Fill" << true;
        QTest::newRow("Space on Bubble") << "cmd_Bubble" << true;
        QTest::newRow("click on Bubble") << "cmd_Bubble" << false; // a click focuses Bubble
    }
    void aStartPutsTheFocusStraightOnNext() {
        QFETCH(QString, from);
        QFETCH(bool, byKey);
        QWidget* start = w->findChild<QWidget*>(from);
        QVERIFY(start);
        for (int run = 0; run < 2; ++run) {
            start->setFocus();
            QCOMPARE(Focused(), start);
            Script().steps = 1;
            QList<QWidget*> focusedOnTheWay;
            QWidget* focusedInTheWait = nullptr;
            const auto connection =
                connect(qApp, &QApplication::focusChanged, this,
                        [&](QWidget*, QWidget* now) { focusedOnTheWay << now; });
            sleeps.actions.assign(1, [&] {
                focusedInTheWait = Focused();
                Key(Qt::Key_Space);
            });
            sleeps.sleeps = 0;
            if (!byKey) {
                Click(w->Ui().cmd_Bubble);
            } else if (from == "cmd_Bubble") {
                Key(Qt::Key_Space);
            } else {
                Key(Qt::Key_2);
            }
            disconnect(connection);
            QCOMPARE(Script().stepsDone, 1);
            QCOMPARE(focusedInTheWait, w->Ui().cmd_Next);
            // Straight to Next and, at the end, straight back.
            QCOMPARE(focusedOnTheWay, (QList<QWidget*>{w->Ui().cmd_Next, start}));
            QCOMPARE(Focused(), start);
            Script().stepsDone = 0;
        }
    }
};

QTEST_MAIN(TestFocus)
#include "tst_focus.moc"
