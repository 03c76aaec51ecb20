// Clicks, keys (the scroll bar's and the window's own), drags and resizes at random moments (during
// fills, redraws, waits and runs to the end) never break the window: it is always in one of its
// four modes, with the flags that go with it, and closing it at the end ends the event loop with
// status 0.

#include "random_source.h"
#include "window_fixture.h"
#include "window_keys.h"

#include <QApplication>
#include <QStyleOptionSlider>

#include <random>

using namespace testing;

class TestRandomClicks : public QObject {
    Q_OBJECT

    std::unique_ptr<frm_SortMain> w;
    std::mt19937 random;
    int actions = 0;
    int actionLimit = 0;
    QStringList faults;

    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }

    // The mode table: every control's state and FinishIt must match one row.
    void CheckMode(const char* where) {
        const QString states = EnabledStates(*w);
        const bool ok = (states == kIdle && w->FinishIt) || (states == kFilling && !w->FinishIt) ||
                        (states == kStepMode && !w->FinishIt) ||
                        (states == kRunToEnd && w->FinishIt);
        if (!ok && faults.size() < 5) {
            faults << QString("%1: %2 with FinishIt %3").arg(where, states).arg(w->FinishIt);
        }
        if (UpperBound(w->ValueArray) != w->NumElements || w->ValueArray[0] != 0) {
            faults << QString("%1: array does not match the count").arg(where);
        }
        // An earlier step of the history shows only while the run waits in step mode.
        const std::size_t steps = w->History().Size();
        const bool earlier = steps > 0 && w->HistoryPosition() + 1 < steps;
        if ((steps > 0 && w->HistoryPosition() >= steps) || (earlier && states != kStepMode)) {
            faults << QString("%1: history step %2 of %3 in %4")
                          .arg(where)
                          .arg(w->HistoryPosition() + 1)
                          .arg(steps)
                          .arg(states);
        }
    }

    void Act(const char* where) {
        if (w->IsClosing()) {
            return;
        }
        CheckMode(where);
        if (++actions >= actionLimit) {
            w->close();
            return;
        }
        QScrollBar* bar = w->scr_NumElement;
        switch (Pick(14)) {
        case 0:
            Click(w->SortButtons[Pick(8)]);
            break;
        case 1:
        case 2:
        case 3:
            Click(w->cmd_Next);
            break;
        case 4:
            Click(w->cmd_Finish);
            break;
        case 5:
            Click(w->cmd_pause);
            break;
        case 6:
            Click(w->cmd_Show);
            break;
        case 7:
            Click(w->cmd_Fill);
            break;
        case 8:
            // Small counts keep the runs short.
            QTest::keyClick(bar, Pick(2) ? Qt::Key_Left : Qt::Key_Right);
            break;
        case 9:
            bar->setSliderDown(true);
            bar->setSliderPosition(1 + Pick(4));
            bar->setSliderDown(false);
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
            // Something happens during the next pass of event processing instead.
            QTimer::singleShot(0, w.get(), [this] { Act("a pass of event processing"); });
            break;
        }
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
        random.seed(seed);
        actions = 0;
        actionLimit = 600;
        faults.clear();
        w = std::make_unique<frm_SortMain>();
        w->SetSleepFunction([this](int) { Act("a wait"); });
        // A timer keeps acting while nothing waits, also in the middle of fills and redraws.
        QTimer ticker;
        connect(&ticker, &QTimer::timeout, this, [this] { Act("a tick"); });
        ticker.start(1);
        QTimer::singleShot(0, w.get(), [this] {
            w->Load();
            w->scr_NumElement->setValue(1);
        });
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(w->IsClosing());
        QVERIFY(actions >= actionLimit);
        QCOMPARE(faults, QStringList());
        w.reset();
    }
};

QTEST_MAIN(TestRandomClicks)
#include "tst_random_clicks.moc"
