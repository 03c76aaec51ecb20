// Closing the window in every mode ends the event loop with status 0: the handler that started
// the work returns, the work is abandoned, and nothing is painted after the close.

#include "sorting/random_source.h"
#include "window_fixture.h"

#include <QApplication>

using namespace testing;

namespace {

// Counts the paints of the window and its controls once it is closing.
class PaintsAfterClose : public QObject {
public:
    // A filter on the application sees events for all its objects, so child controls need no
    // filters of their own.
    explicit PaintsAfterClose(frm_SortMain& w) : w_(w) { qApp->installEventFilter(this); }
    ~PaintsAfterClose() override { qApp->removeEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject* target, QEvent* event) override {
        if (event->type() == QEvent::Paint && w_.IsClosing()) {
            auto* widget = qobject_cast<QWidget*>(target);
            // Paints of other top-level windows are left out; the window itself and its children
            // count.
            if (widget && widget->window() == &w_) {
                ++count;
            }
        }
        // Returning false passes the event on, so counting does not change what gets painted.
        return false;
    }

private:
    // Held by reference, so the window must outlive the counter. The tests keep the counter local
    // and destroy the window later, in cleanup().
    frm_SortMain& w_;
};

// The close waits for the next time events are processed, which lets it land inside work begun
// after this call. With the window as context, the timer dies with it.
void CloseSoon(frm_SortMain& w) {
    QTimer::singleShot(0, &w, [&w] { w.close(); });
}

} // namespace

// Each test starts work through RunLoop and arranges a close at one chosen moment. The paint
// counter is created before the loop runs and checked after it ends.
class TestClosing : public QObject, public FakeSorts {
    Q_OBJECT

    std::unique_ptr<frm_SortMain> w;
    SleepScript sleeps;
    // Set only once the starting function has returned, which shows that the abandoned work
    // unwound to its caller.
    bool handlerReturned = false;

    // Runs start inside the event loop, as the program does, and returns the loop's status.
    int RunLoop(const std::function<void()>& start) {
        // The work is posted rather than called directly, because a quit issued before exec()
        // would have no loop to end and exec() would then not return.
        QuitWhenClosed(*w);
        QTimer::singleShot(0, w.get(), [&] {
            start();
            handlerReturned = true;
        });
        return QApplication::exec();
    }

    void StartWindow() {
        w = std::make_unique<frm_SortMain>(Services());
        w->Load();
        SetSleep([this](int ms) { sleeps(ms); });
    }

private slots:
    void init() {
        // The script is shared between tests, so the hooks and counts of the last one must be
        // cleared.
        Script() = FakeSortScript{};
        sleeps = SleepScript{};
        handlerReturned = false;
    }
    void cleanup() { w.reset(); }

    void whileIdle() {
        StartWindow();
        PaintsAfterClose paints(*w);
        QCOMPARE(RunLoop([&] { w->close(); }), 0);
        QVERIFY(handlerReturned);
        QVERIFY(w->IsClosing());
        QCOMPARE(paints.count, 0);
    }

    void duringStartUp() {
        w = std::make_unique<frm_SortMain>(Services());
        PaintsAfterClose paints(*w);
        // The generator outlives each window, so only the difference in draws tells what this test
        // used.
        const std::uint64_t draws = SharedRandom().Draws();
        QCOMPARE(RunLoop([&] {
                     // Queued before Load, so that the close arrives while Load is processing
                     // events.
                     CloseSoon(*w);
                     w->Load();
                 }),
                 0);
        QVERIFY(handlerReturned);
        QVERIFY(SharedRandom().Draws() - draws < 100); // the second fill never ran
        // A finished Load leaves the steps shown; finding them off means it stopped before that
        // point.
        QVERIFY(!w->State().ShowSteps);
        QCOMPARE(paints.count, 0);
    }

    void duringAFill() {
        StartWindow();
        PaintsAfterClose paints(*w);
        const std::uint64_t draws = SharedRandom().Draws();
        QCOMPARE(RunLoop([&] {
                     CloseSoon(*w);
                     Click(w->Ui().cmd_Fill);
                 }),
                 0);
        QVERIFY(handlerReturned);
        // The window holds 50 elements, so fewer than 50 new draws means the fill stopped partway.
        QVERIFY(SharedRandom().Draws() - draws < 50);
        QCOMPARE(paints.count, 0);
    }

    void inTheMiddleOfARedraw() {
        StartWindow();
        Script().steps = 3;
        // Queued just before the step is shown, the close fires during its redraw, ahead of the
        // wait.
        Script().beforeStep = [&](int) { CloseSoon(*w); };
        PaintsAfterClose paints(*w);
        QCOMPARE(RunLoop([&] { Click(w->Ui().cmd_Bubble); }), 0);
        QVERIFY(handlerReturned);
        QCOMPARE(Script().stepsDone, 0);
        QCOMPARE(sleeps.sleeps, 0); // the step never reached its wait
        QCOMPARE(paints.count, 0);
    }

    void whileASortWaitsForNext() {
        StartWindow();
        Script().steps = 3;
        // The first wait completes step 1 and the second is ended by the close, hence one step
        // done but two waits.
        sleeps.actions = {[&] { Click(w->Ui().cmd_Next); }, [&] { w->close(); }};
        PaintsAfterClose paints(*w);
        QCOMPARE(RunLoop([&] { Click(w->Ui().cmd_Quick); }), 0);
        QVERIFY(handlerReturned);
        QCOMPARE(Script().stepsDone, 1);
        QCOMPARE(sleeps.sleeps, 2);
        QCOMPARE(paints.count, 0);
    }

    void inRunToEndMode() {
        StartWindow();
        // Far more steps than the close should allow, so a run that ignored it would break the
        // upper bound below.
        Script().steps = 100000;
        Script().beforeStep = [&](int k) {
            if (k == 20) {
                CloseSoon(*w);
            }
        };
        sleeps.actions = {[&] { Click(w->Ui().cmd_Finish); }};
        PaintsAfterClose paints(*w);
        QCOMPARE(RunLoop([&] { Click(w->Ui().cmd_Merge); }), 0);
        QVERIFY(handlerReturned);
        // With the close requested before step 20, either 19 steps are done or step 20 still
        // completes.
        QVERIFY(Script().stepsDone >= 19 && Script().stepsDone < 21);
        QCOMPARE(paints.count, 0);
    }

    void duringAResizeInsideAWait() {
        StartWindow();
        Script().steps = 2;
        // The close arrives inside the redraw of a resize that is itself inside the wait.
        sleeps.actions = {[&] {
            // Queued ahead of the resize so that it is pending when the redraw processes events;
            // showNormal leaves any maximised state first.
            CloseSoon(*w);
            w->showNormal();
            w->resize(640, 480);
        }};
        PaintsAfterClose paints(*w);
        QCOMPARE(RunLoop([&] { Click(w->Ui().cmd_Simple); }), 0);
        QVERIFY(handlerReturned);
        QCOMPARE(Script().stepsDone, 0);
        QCOMPARE(paints.count, 0);
    }
};

QTEST_MAIN(TestClosing)
#include "tst_closing.moc"
