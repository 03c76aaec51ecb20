// Stepping back: the window shows earlier steps of the run exactly as they were drawn, then
// forwards again to the live step; Finish from an earlier step; resizing and closing while an
// earlier step shows. Auto-play keeps time by an injected clock.

#include "display/graph_colours.h"
#include "window_fixture.h"

using namespace testing;

namespace {

// What the window shows of a step: the pixels of the graph and the marker strip, the three
// step lines, and the legend's texts and sample lines.
struct Screen {
    QImage graph;
    QImage markers;
    QStringList texts;

    bool operator==(const Screen&) const = default;
};

Screen Capture(frm_SortMain& w) {
    w.Frames().Flush();
    Screen s{w.Ui().Picture1->grab().toImage(), w.Ui().Picture2->grab().toImage(), {}};
    for (const TextLabel* l : {w.Ui().lbl_1, w.Ui().lbl_2, w.Ui().lbl_3, w.Ui().lbl_red,
                               w.Ui().lbl_yellow, w.Ui().lbl_green, w.Ui().lbl_blue}) {
        s.texts << l->Text();
    }
    for (const QWidget* sample :
         {w.Ui().lin_exred, w.Ui().lin_exyellow, w.Ui().lin_exgreen, w.Ui().lin_exblue}) {
        s.texts << (sample->isHidden() ? "hidden" : "shown");
    }
    return s;
}

void Press(QWidget* w, Qt::Key key) {
    QTest::keyClick(w, key);
}

} // namespace

class TestHistory : public QObject, public FakeSorts {
    Q_OBJECT

    std::unique_ptr<frm_SortMain> w;
    SleepScript sleeps;
    std::int64_t now = 0;

    // A window with the real sorts on 10 elements, whose waits run the script's actions and
    // whose clock moves only as the waits sleep.
    void StartWindow(const SortEntries& sorts) {
        w = std::make_unique<frm_SortMain>(Services(&sorts));
        w->Load();
        w->Ui().scr_NumElement->setValue(1);
        sleeps = SleepScript{};
        now = 0;
        SetSleep([this](int ms) {
            now += ms;
            sleeps(ms);
        });
        SetClock([this] { return now; });
    }

private slots:
    void init() {
        Script() = FakeSortScript{};
        StartWindow(SortTable());
    }
    void cleanup() { w.reset(); }

    // Every sort, because each colours, marks and narrates its steps its own way.
    void backAndForthShowTheRecordedSteps_data() {
        QTest::addColumn<int>("sort");
        for (int s = 0; s < int(kSortCount); ++s) {
            QTest::newRow(SortTable()[static_cast<std::size_t>(s)].name.data()) << s;
        }
    }
    void backAndForthShowTheRecordedSteps() {
        QFETCH(int, sort);
        constexpr int kLive = 8; // steps shown before stepping back
        std::vector<Screen> recorded;
        QStringList titles;
        QString fault; // the first step that differs; the window is closed then
        const QString title =
            QString::fromUtf8(SortTable()[static_cast<std::size_t>(sort)].title.data());
        std::function<void()> wait = [&] {
            recorded.push_back(Capture(*w));
            if (static_cast<int>(recorded.size()) < kLive) {
                Press(w.get(), Qt::Key_Right);
                return;
            }
            // Back to the first step, comparing each with its recording.
            for (int k = kLive - 2; k >= 0; --k) {
                Press(w.get(), Qt::Key_Left);
                titles << w->Ui().lbl_SortType->Text();
                if (!(Capture(*w) == recorded[static_cast<std::size_t>(k)])) {
                    fault = QString("back at step %1").arg(k + 1);
                    w->close();
                    return;
                }
            }
            // Back at the first step does nothing more.
            Press(w.get(), Qt::Key_PageUp);
            QCOMPARE(w->Browser().Target(), std::size_t(0));
            for (int k = 1; k < kLive; ++k) {
                Press(w.get(), Qt::Key_PageDown);
                if (!(Capture(*w) == recorded[static_cast<std::size_t>(k)])) {
                    fault = QString("forward at step %1").arg(k + 1);
                    w->close();
                    return;
                }
            }
            titles << w->Ui().lbl_SortType->Text();
            const bool grantedBefore = w->State().StepGranted;
            Press(w.get(), Qt::Key_N); // the live step: a new step is granted
            if (grantedBefore || !w->State().StepGranted) {
                fault = "Next on the live step granted no step";
            }
            Click(w->Ui().cmd_Finish);
        };
        sleeps.actions.assign(kLive, [&] { wait(); });
        w->StartSort(static_cast<std::size_t>(sort)); // a button's click, or a key's start
        QCOMPARE(fault, QString());
        QCOMPARE(static_cast<int>(recorded.size()), kLive);
        QCOMPARE(titles.size(), kLive);
        QCOMPARE(titles.first(), title + QString(" (step %1 of %2)").arg(kLive - 1).arg(kLive));
        QCOMPARE(titles[kLive - 2], title + QString(" (step 1 of %1)").arg(kLive));
        QCOMPARE(titles.last(), title);
        QCOMPARE(ObservedMode(*w), kIdle);
        QVERIFY(w->Browser().History().Empty()); // dropped at the end of the run
        QVERIFY(w->Browser().LastRun().steps > static_cast<std::size_t>(kLive));
    }

    void finishFromAnEarlierStepReturnsToTheLiveOne() {
        Screen live;
        Screen afterFinish;
        sleeps.actions = {[&] { Click(w->Ui().cmd_Next); }, [&] { Click(w->Ui().cmd_Next); },
                          [&] {
                              live = Capture(*w);
                              Press(w.get(), Qt::Key_Backspace);
                              Press(w.get(), Qt::Key_Backspace);
                              Press(w.get(), Qt::Key_F);
                              afterFinish = Capture(*w);
                          }};
        Click(w->Ui().cmd_Bubble);
        QVERIFY(afterFinish == live);
        QCOMPARE(sleeps.sleeps, 3);
        QCOMPARE(ObservedMode(*w), kIdle);
        QVERIFY(std::is_sorted(w->State().ValueArray.begin() + 1, w->State().ValueArray.end()));
    }

    // A resize while an earlier step is on screen keeps that step, in its colours and with its
    // lines; only the live step is redrawn neutral.
    void resizeOnAnEarlierStepKeepsIt() {
        Screen second;
        bool secondKept = false;
        bool secondAgain = false;
        bool liveNeutral = false;
        sleeps.actions = {[&] { Click(w->Ui().cmd_Next); },
                          [&] {
                              second = Capture(*w);
                              Click(w->Ui().cmd_Next);
                          },
                          [&] {
                              Press(w.get(), Qt::Key_Left);
                              w->showNormal();
                              w->resize(640, 480);
                              secondKept = Capture(*w) == second;
                              Press(w.get(), Qt::Key_Left);
                              Press(w.get(), Qt::Key_Right);
                              secondAgain = Capture(*w) == second;
                              Press(w.get(), Qt::Key_Right);
                              w->resize(700, 500);
                              liveNeutral = w->Graph().shp_bar[1]->Colour() == kNeutralBarColour &&
                                            !w->Graph().lin_Red->Visible() &&
                                            !w->Graph().lin_Split1->Visible();
                              Click(w->Ui().cmd_Finish);
                          }};
        Click(w->Ui().cmd_Simple);
        QVERIFY(secondKept);
        QVERIFY(secondAgain);
        QVERIFY(liveNeutral);
    }

    void closingOnAnEarlierStepEndsTheRun() {
        sleeps.actions = {[&] { Click(w->Ui().cmd_Next); },
                          [&] {
                              Press(w.get(), Qt::Key_Left);
                              w->close();
                          }};
        Click(w->Ui().cmd_Selection);
        QVERIFY(w->IsClosing());
        QCOMPARE(sleeps.sleeps, 2);
    }

    void closingDuringAutoPlayEndsTheRun() {
        sleeps.actions = {[&] { Press(w.get(), Qt::Key_A); }, nullptr, [&] { w->close(); }};
        Click(w->Ui().cmd_Insertion);
        QVERIFY(w->IsClosing());
        QCOMPARE(sleeps.sleeps, 3);
    }

    // P pauses auto-play (its button stays disabled in step mode), and Finish ends it: the title
    // never says auto-play in a run to the end.
    void pauseAndFinishEndAutoPlay_data() {
        QTest::addColumn<Qt::Key>("key");
        QTest::newRow("P") << Qt::Key_P;
        QTest::newRow("F") << Qt::Key_F;
    }
    void pauseAndFinishEndAutoPlay() {
        QFETCH(Qt::Key, key);
        StartWindow(FakeSortTable());
        Script().steps = 3;
        QStringList titles;
        Script().beforeStep = [&](int) { titles << w->Ui().lbl_SortType->Text(); };
        bool playing = true;
        QString mode;
        sleeps.actions = {[&] {
            Press(w.get(), Qt::Key_A);
            Press(w.get(), key);
            playing = w->AutoPlayer().On();
            mode = ObservedMode(*w);
        }};
        // After P the steps wait for Next again.
        for (int i = 0; i < 3; ++i) {
            sleeps.actions.push_back([&] { Click(w->Ui().cmd_Next); });
        }
        Click(w->Ui().cmd_Bubble);
        QVERIFY(!playing);
        QCOMPARE(mode, key == Qt::Key_P ? kStepMode : kRunToEnd);
        QCOMPARE(Script().stepsDone, 3);
        QCOMPARE(titles.filter("auto-play"), QStringList());
    }

    // Auto-play grants a step per interval of the chosen speed; waits shorter than 200 ms only
    // while it is on.
    void autoPlayKeepsItsSpeed_data() {
        QTest::addColumn<QString>("keys"); // pressed in the first wait, after A
        QTest::addColumn<int>("speed");
        QTest::addColumn<std::vector<int>>("waits"); // the sleeps of a later step
        QTest::newRow("default") << "" << 2 << std::vector<int>{200, 200, 100};
        QTest::newRow("slower") << "-" << 1 << std::vector<int>{200, 200, 200, 200, 200};
        QTest::newRow("slowest stays") << "--" << 1 << std::vector<int>{200, 200, 200, 200, 200};
        QTest::newRow("faster") << "+" << 5 << std::vector<int>{200};
        QTest::newRow("faster with =") << "==" << 10 << std::vector<int>{100};
        QTest::newRow("fastest") << "+++" << 20 << std::vector<int>{50};
        QTest::newRow("fastest stays") << "++++" << 20 << std::vector<int>{50};
    }
    void autoPlayKeepsItsSpeed() {
        QFETCH(QString, keys);
        QFETCH(int, speed);
        QFETCH(std::vector<int>, waits);
        StartWindow(FakeSortTable());
        Script().steps = 4;
        QString title;
        std::vector<std::int64_t> grants;
        Script().beforeStep = [&](int step) {
            if (step > 1) {
                grants.push_back(now);
            }
        };
        sleeps.actions = {[&] {
            Press(w.get(), Qt::Key_A);
            for (QChar c : keys) {
                QTest::keyClick(w.get(), c.toLatin1());
            }
            title = w->Ui().lbl_SortType->Text();
        }};
        // Then auto-play grants by itself: each of the four steps' waits passes without an
        // action.
        sleeps.actions.resize(1 + 4 * waits.size());
        Click(w->Ui().cmd_Bubble);
        QCOMPARE(sleeps.sleeps, static_cast<int>(sleeps.actions.size()));
        QCOMPARE(title, QString("Bubble Sort (auto-play, %1 %2/s)")
                            .arg(speed)
                            .arg(speed == 1 ? "step" : "steps"));
        QCOMPARE(w->AutoPlayer().StepsPerSecond(), speed);
        // Steps 2, 3 and 4 were granted one interval apart, from the moment A was pressed.
        const std::int64_t interval = 1000 / speed;
        QCOMPARE(grants, (std::vector<std::int64_t>{200 + interval, 200 + 2 * interval,
                                                    200 + 3 * interval}));
        // The last step's wait, by itself.
        std::vector<int> last(sleeps.lengths.end() - static_cast<long>(waits.size()),
                              sleeps.lengths.end());
        QCOMPARE(last, waits);
        QVERIFY(!w->AutoPlayer().On()); // off when the run ends
        QCOMPARE(w->Ui().lbl_SortType->Text(), QString());
    }

    void nextOrBackStopAutoPlay_data() {
        QTest::addColumn<Qt::Key>("key");
        QTest::newRow("Next") << Qt::Key_N;
        QTest::newRow("Back") << Qt::Key_Left;
    }
    void nextOrBackStopAutoPlay() {
        QFETCH(Qt::Key, key);
        StartWindow(FakeSortTable());
        Script().steps = 4;
        QStringList titles;
        // Auto-play grants step 2 after 500 ms; the key then stops it in step 2's first wait.
        sleeps.actions = {[&] { Press(w.get(), Qt::Key_A); }, nullptr, nullptr, nullptr,
                          [&] {
                              titles << w->Ui().lbl_SortType->Text();
                              Press(w.get(), key);
                              titles << w->Ui().lbl_SortType->Text();
                          }};
        Script().beforeStep = [&](int step) {
            if (step == 3) {
                titles << w->Ui().lbl_SortType->Text();
                Click(w->Ui().cmd_Finish);
            }
        };
        sleeps.actions.resize(20, [&] { Click(w->Ui().cmd_Next); });
        Click(w->Ui().cmd_Bubble);
        QCOMPARE(titles.first(), QString("Bubble Sort (auto-play, 2 steps/s)"));
        QVERIFY(titles[1].startsWith("Bubble Sort") && !titles[1].contains("auto-play"));
        QVERIFY(!w->AutoPlayer().On());
        // Every wait after the key slept the full 200 ms again.
        QCOMPARE(std::vector<int>(sleeps.lengths.begin() + 5, sleeps.lengths.end()),
                 std::vector<int>(sleeps.lengths.size() - 5, 200));
    }
};

QTEST_MAIN(TestHistory)
#include "tst_history.moc"
