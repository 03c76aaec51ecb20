// SIGTERM and SIGINT close the window like its close button: the event loop ends with status 0,
// idle or in the middle of a sort's wait.

#include "app/close_on_signal.h"
#include "window_fixture.h"

#include <QApplication>

#include <csignal>

using namespace testing;

class TestCloseOnSignal : public QObject, public FakeSorts {
    Q_OBJECT

private slots:
    void init() { Script() = FakeSortScript{}; }

    void closesTheWindow_data() {
        QTest::addColumn<int>("signal");
        QTest::addColumn<bool>("duringASort");
        QTest::newRow("SIGTERM, idle") << SIGTERM << false;
        QTest::newRow("SIGINT, idle") << SIGINT << false;
        QTest::newRow("SIGTERM, waiting for Next") << SIGTERM << true;
        QTest::newRow("SIGINT, waiting for Next") << SIGINT << true;
    }
    void closesTheWindow() {
        QFETCH(int, signal);
        QFETCH(bool, duringASort);
        frm_SortMain w(Services());
        CloseOnTerminationSignals(w);
        QuitWhenClosed(w);
        w.Load();
        SleepScript sleeps;
        // The signal arrives in the first wait between steps; the waits after it, if any,
        // would mean the close was missed.
        sleeps.actions = {[signal] { std::raise(signal); }};
        SetSleep([&sleeps](int ms) { sleeps(ms); });
        Script().steps = 3;

        bool handlerReturned = false;
        QTimer::singleShot(0, &w, [&] {
            if (duringASort) {
                Click(w.Ui().cmd_Bubble);
            } else {
                std::raise(signal);
            }
            handlerReturned = true;
        });
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(handlerReturned);
        QVERIFY(w.IsClosing());
        QVERIFY(!w.isVisible());
        if (duringASort) {
            QCOMPARE(Script().stepsDone, 0);
            QCOMPARE(sleeps.sleeps, 1);
        }
    }
};

QTEST_MAIN(TestCloseOnSignal)
#include "tst_close_on_signal.moc"
