// Clicks, keys (the scroll bar's and the window's own), drags and resizes at random moments (during
// fills, redraws, waits and runs to the end) never break the window: it is always in one of its
// four modes, with the flags that go with it, and closing it at the end ends the event loop with
// status 0.

#include "app/window_export.h"
#include "app/window_keys.h"
#include "sorting/random_source.h"
#include "window_fixture.h"

#include <QApplication>
#include <QStyleOptionSlider>

#include <random>

using namespace testing;

class TestRandomClicks : public QObject, public FakeSorts {
    Q_OBJECT

    std::unique_ptr<frm_SortMain> w;
    std::unique_ptr<WindowExport> exporter; // answers Ctrl+S; goes before the window
    std::mt19937 random;
    int actions = 0;
    int actionLimit = 0;
    bool passQueued = false;
    QStringList history;
    std::unique_ptr<RandomSource> values;
    std::int64_t now = 0;
    QStringList faults;

    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }

    // The mode table: the mode, every control's state and FinishIt must match one row.
    void CheckMode(const char* where) {
        const QString observed = ObservedMode(*w);
        history << QString("%1: %2, %3 elements").arg(where, observed).arg(w->State().NumElements);
        const bool ok = observed == kIdle || observed == kFilling || observed == kStepMode ||
                        observed == kRunToEnd;
        if (!ok && faults.size() < 5) {
            faults << QString("%1: %2").arg(where, observed);
        }
        if (UpperBound(w->State().ValueArray) != w->State().NumElements ||
            w->State().ValueArray[0] != 0) {
            faults << QString("%1: array does not match the count").arg(where);
        }
        // An earlier step of the history shows only while the run waits in step mode.
        const std::size_t steps = w->Browser().History().Size();
        const bool earlier = steps > 0 && w->Browser().Target() + 1 < steps;
        if ((steps > 0 && w->Browser().Target() >= steps) || (earlier && observed != kStepMode)) {
            faults << QString("%1: history step %2 of %3 in %4")
                          .arg(where)
                          .arg(w->Browser().Target() + 1)
                          .arg(steps)
                          .arg(observed);
        }
    }

    // Keeps one action queued for the next pass of event processing, so that something happens
    // while nothing waits too, in the middle of fills and redraws, without a clock.
    void QueuePass() {
        if (!passQueued) {
            passQueued = true;
            QTimer::singleShot(0, w.get(), [this] {
                passQueued = false;
                // Most passes go by: the window must also get on with its work.
                if (Pick(16) == 0) {
                    Act("a pass of event processing");
                } else if (!w->IsClosing()) {
                    QueuePass();
                }
            });
        }
    }

    void Act(const char* where) {
        if (w->IsClosing()) {
            return;
        }
        QueuePass();
        CheckMode(where);
        if (++actions >= actionLimit) {
            w->close();
            return;
        }
        QScrollBar* bar = w->Ui().scr_NumElement;
        switch (Pick(14)) {
        case 0:
            Click(w->Ui().SortButtons[Pick(int(kButtonSorts))]);
            break;
        case 1:
        case 2:
        case 3:
            Click(w->Ui().cmd_Next);
            break;
        case 4:
            Click(w->Ui().cmd_Finish);
            break;
        case 5:
            Click(w->Ui().cmd_pause);
            break;
        case 6:
            Click(w->Ui().cmd_Show);
            break;
        case 7:
            Click(w->Ui().cmd_Fill);
            break;
        case 8:
            // Small counts keep the runs short. The bar takes arrow keys once the user has
            // tabbed to it.
            bar->setFocus(Qt::TabFocusReason);
            QTest::keyClick(bar, Pick(2) ? Qt::Key_Left : Qt::Key_Right);
            break;
        case 9:
            // A drag, as a user can make it: only on an enabled bar.
            if (bar->isEnabled()) {
                bar->setSliderDown(true);
                bar->setSliderPosition(1 + Pick(4));
                bar->setSliderDown(false);
            }
            break;
        case 10:
            w->showNormal();
            w->resize(400 + Pick(800), 300 + Pick(600));
            break;
        case 11:
        case 12: {
            // Any key of the window's table, to whichever control has the focus.
            const KeyRow& row = KeyTable()[static_cast<std::size_t>(Pick(int(KeyTable().size())))];
            const QKeyCombination key =
                row.keys[static_cast<std::size_t>(Pick(int(row.keys.size())))];
            QWidget* focus = QApplication::focusWidget();
            QTest::keyClick(focus ? focus : w.get(), key.key(), key.keyboardModifiers());
            break;
        }
        default:
            // Nothing this time; the queued pass acts next.
            break;
        }
    }

    // One run of actions from seed, with the window's own generator seeded alike; returns where
    // each action happened and the mode the window was in.
    QStringList Run(unsigned seed) {
        random.seed(seed);
        actions = 0;
        actionLimit = 600;
        faults.clear();
        history.clear();
        passQueued = false;
        values = std::make_unique<RandomSource>(seed);
        exporter.reset();
        w = std::make_unique<frm_SortMain>(Services(&SortTable(), values.get()));
        exporter = std::make_unique<WindowExport>(*w);
        QuitWhenClosed(*w);
        // Auto-play keeps time by the waits alone, so that the clock decides nothing either.
        now = 0;
        SetSleep([this](int ms) {
            now += ms;
            Act("a wait");
        });
        SetClock([this] { return now; });
        // Ctrl+S is one of the keys: its dialogs are answered at once (nothing is saved), so that
        // no modal loop holds the run up until the final close.
        exporter->SetDialogs({[] { return QString(); }, [](const QString&) {}});
        QTimer::singleShot(0, w.get(), [this] {
            w->Load();
            w->Ui().scr_NumElement->setValue(1);
            QueuePass();
        });
        if (QApplication::exec() != 0) {
            faults << "the event loop ended with an error";
        }
        return history;
    }

private slots:
    void neverBreaks_data() {
        QTest::addColumn<unsigned>("seed");
        for (unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
            QTest::newRow(qPrintable(QString("seed %1").arg(seed))) << seed;
        }
    }
    void neverBreaks() {
        QFETCH(unsigned, seed);
        const QStringList first = Run(seed);
        QVERIFY(w->IsClosing());
        QVERIFY(actions >= actionLimit);
        QCOMPARE(faults, QStringList());
        // The actions reached every mode.
        for (const QString& row : {kIdle, kFilling, kStepMode, kRunToEnd}) {
            QVERIFY2(!first.filter(row).isEmpty(), qPrintable(row));
        }
        exporter.reset();
        w.reset();
        // Nothing but the seed decides what happens: a second run replays the first.
        QCOMPARE(Run(seed), first);
        exporter.reset();
        w.reset();
    }
};

QTEST_MAIN(TestRandomClicks)
#include "tst_random_clicks.moc"
