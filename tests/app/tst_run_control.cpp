// Run control, the step view and the step texts, driven through real clicks on the window with
// fake sorts that make a few steps.

#include "display/graph_colours.h"
#include "sorting/random_source.h"
#include "window_fixture.h"

#include <QScreen>

using namespace testing;

namespace {

QColor BarColourOf(frm_SortMain& w, int i) {
    return w.Graph().shp_bar[i]->Colour();
}

enum class SizeChange { Resize, Minimize, Restore };

} // namespace

Q_DECLARE_METATYPE(sortsteps::RunMode)
Q_DECLARE_METATYPE(SizeChange)
Q_DECLARE_METATYPE(sortsteps::GraphMarks)

class TestRunControl : public QObject, public FakeSorts {
    Q_OBJECT

    std::unique_ptr<frm_SortMain> w;
    SleepScript sleeps;

    // A window after start-up whose waits run the script's actions instead of sleeping.
    void StartWindow(int position = 5) {
        w = std::make_unique<frm_SortMain>(Services());
        w->Load();
        // A compositor exposes the window only after a round trip; until then nothing paints.
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        if (position != 5) {
            w->Ui().scr_NumElement->setValue(position);
        }
        sleeps = SleepScript{};
        SetSleep([this](int ms) { sleeps(ms); });
    }

private slots:
    void init() {
        Script() = FakeSortScript{};
        StartWindow();
    }
    void cleanup() { w.reset(); }

    // A thumb still held when a fill or a sort disables the scroll bar: the drag is dropped,
    // so no count is applied in the middle of the run and the array stays the one it sorts.
    void dragCutShortByARunAppliesNoCount_data() {
        QTest::addColumn<bool>("sort"); // else a fill
        QTest::newRow("sort") << true;
        QTest::newRow("fill") << false;
    }
    void dragCutShortByARunAppliesNoCount() {
        QFETCH(bool, sort);
        Script().steps = 1;
        QString during;
        Script().beforeStep = [&](int) { during = ObservedMode(*w); };
        sleeps.actions = {[&] { Click(w->Ui().cmd_Next); }};
        w->Ui().scr_NumElement->setSliderDown(true);
        w->Ui().scr_NumElement->setSliderPosition(20);
        QCOMPARE(w->Ui().lbl_NumElements->Text(), QString("200"));
        Click(sort ? w->Ui().cmd_Bubble : w->Ui().cmd_Fill);
        if (sort) {
            QCOMPARE(during, kStepMode);
            QCOMPARE(Script().stepsDone, 1);
        }
        QCOMPARE(ObservedMode(*w), kIdle);
        QCOMPARE(w->State().NumElements, 50);
        QCOMPARE(UpperBound(w->State().ValueArray), 50);
        QCOMPARE(w->Ui().scr_NumElement->value(), 5);
        QVERIFY(!w->Ui().scr_NumElement->isSliderDown());
        QCOMPARE(w->Ui().lbl_NumElements->Text(), QString("50"));
    }

    // A test whose script runs out (an action that returned early on a failed check) fails at
    // the first sleep beyond the script, which closes the window: the run ends at once instead
    // of waiting for a Next until the test's timeout.
    void aSleepBeyondTheScriptFailsAndEndsTheRun() {
        Script().steps = 3;
        sleeps.actions = {nullptr}; // the first sleep passes; the second has nothing to do
        QEXPECT_FAIL("", "the fixture fails the second sleep, which the script leaves out",
                     Continue);
        Click(w->findChild<QPushButton*>("cmd_Bubble"));
        QCOMPARE(sleeps.sleeps, 2);
        QVERIFY(w->IsClosing());
        QCOMPARE(Script().stepsDone, 0);
    }

    void everyNextGrantsOneStep() {
        Script().steps = 3;
        QStringList modes;
        const auto next = [&] {
            modes << ObservedMode(*w);
            Click(w->Ui().cmd_Next);
        };
        // Three presses handled in the first wait's pass: each grants a step, so no later wait
        // sleeps.
        sleeps.actions = {[&] {
            next();
            next();
            next();
        }};
        Click(w->Ui().cmd_Bubble);
        QCOMPARE(sleeps.sleeps, 1);
        QCOMPARE(sleeps.lengths, (std::vector<int>(1, frm_SortMain::kStepWaitMilliseconds)));
        QCOMPARE(modes, QStringList(3, kStepMode));
        QCOMPARE(Script().stepsDone, 3);
        QCOMPARE(ObservedMode(*w), kIdle);
        QVERIFY(w->State().FinishIt);
        QCOMPARE(w->Ui().lbl_SortType->Text(), QString());
    }

    void extraPressesDoNotOutliveTheRun() {
        // Two presses more than the run has steps, then a new run: it waits for its own presses.
        Script().steps = 1;
        sleeps.actions = {[&] {
            for (int i = 0; i < 3; ++i) {
                Click(w->Ui().cmd_Next);
            }
        }};
        Click(w->Ui().cmd_Simple);
        QCOMPARE(Script().stepsDone, 1);
        Script().stepsDone = 0;
        sleeps.actions.push_back(nullptr);
        sleeps.actions.push_back([&] { Click(w->Ui().cmd_Next); });
        Click(w->Ui().cmd_Simple);
        QCOMPARE(Script().stepsDone, 1);
        QCOMPARE(sleeps.sleeps, 3);
    }

    void finishDropsPressesNotYetUsed() {
        // Presses queued for later steps are dropped by Finish; after Pause the next step waits
        // for a press of its own.
        Script().steps = 2;
        sleeps.actions = {[&] {
                              Click(w->Ui().cmd_Next);
                              Click(w->Ui().cmd_Next);
                              Click(w->Ui().cmd_Next);
                              Click(w->Ui().cmd_Finish);
                              Click(w->Ui().cmd_pause);
                          },
                          [&] { Click(w->Ui().cmd_Next); }};
        Click(w->Ui().cmd_Quick);
        QCOMPARE(Script().stepsDone, 2);
        QCOMPARE(sleeps.sleeps, 2);
    }

    void waitSleepsUntilNext() {
        Script().steps = 1;
        sleeps.actions = {nullptr, nullptr, nullptr, [&] { Click(w->Ui().cmd_Next); }};
        Click(w->Ui().cmd_Simple);
        QCOMPARE(sleeps.sleeps, 4);
    }

    void titleShowsWhileTheSortRuns() {
        Script().steps = 1;
        QString title;
        sleeps.actions = {[&] {
            title = w->Ui().lbl_SortType->Text();
            Click(w->Ui().cmd_Next);
        }};
        Click(w->Ui().cmd_BubbleStop);
        QCOMPARE(title, QString("Bubble Exit Sort"));
        QCOMPARE(w->Ui().lbl_SortType->Text(), QString());
        // The sort's last texts stay.
        QCOMPARE(w->Ui().lbl_1->Text(), QString("Step 1"));
    }

    void nextClickedDuringTheRedrawGrantsTheNextStep() {
        Script().steps = 2;
        // Handled in the redraw of step 2, before its wait begins: that wait needs no sleep.
        Script().beforeStep = [&](int k) {
            if (k == 2) {
                QTimer::singleShot(0, w.get(), [&] { Click(w->Ui().cmd_Next); });
            }
        };
        sleeps.actions = {[&] { Click(w->Ui().cmd_Next); }};
        Click(w->Ui().cmd_Simple);
        QCOMPARE(sleeps.sleeps, 1);
        QCOMPARE(Script().stepsDone, 2);
    }

    void finishEndsThisWaitAndEveryLaterOne() {
        Script().steps = 5;
        QString modeAfterFinish;
        sleeps.actions = {[&] {
            Click(w->Ui().cmd_Finish);
            modeAfterFinish = ObservedMode(*w);
        }};
        Click(w->Ui().cmd_Selection);
        QCOMPARE(modeAfterFinish, kRunToEnd);
        QCOMPARE(sleeps.sleeps, 1);
        QCOMPARE(Script().stepsDone, 5);
        QCOMPARE(ObservedMode(*w), kIdle);
        for (int i = 1; i <= 50; ++i) {
            QCOMPARE(BarColourOf(*w, i), kNeutralBarColour);
        }
    }

    void pauseInRunToEndModeMakesTheNextStepWait() {
        Script().steps = 6;
        QString modeAfterPause;
        Script().beforeStep = [&](int k) {
            if (k == 3) {
                Click(w->Ui().cmd_pause);
                modeAfterPause = ObservedMode(*w);
            }
        };
        sleeps.actions = {[&] { Click(w->Ui().cmd_Finish); }, [&] { Click(w->Ui().cmd_Next); },
                          [&] { Click(w->Ui().cmd_Finish); }};
        Click(w->Ui().cmd_Insertion);
        QCOMPARE(modeAfterPause, kStepMode);
        QCOMPARE(ObservedMode(*w), kIdle);
        // Waits: step 1, step 3 after the pause, step 4 finished again.
        QCOMPARE(sleeps.sleeps, 3);
        QCOMPARE(Script().stepsDone, 6);
    }

    void clicksOnDisabledControlsDoNothing() {
        Script().steps = 1;
        int fillsDuringTheRun = -1;
        bool pauseWasDisabled = false;
        sleeps.actions = {[&] {
            const std::uint64_t draws = SharedRandom().Draws();
            pauseWasDisabled = !w->Ui().cmd_pause->isEnabled();
            Click(w->Ui().cmd_Fill);
            Click(w->Ui().cmd_Quick);
            Click(w->Ui().cmd_pause);
            fillsDuringTheRun = static_cast<int>(SharedRandom().Draws() - draws);
            Click(w->Ui().cmd_Next);
        }};
        Click(w->Ui().cmd_Merge);
        QVERIFY(pauseWasDisabled);
        QCOMPARE(fillsDuringTheRun, 0);
        QCOMPARE(Script().stepsDone, 1); // no second sort started
        // Idle: Next, Finish and Pause are disabled and change nothing.
        Click(w->Ui().cmd_Finish);
        Click(w->Ui().cmd_pause);
        QVERIFY(w->State().FinishIt);
        QCOMPARE(ObservedMode(*w), kIdle);
    }

    void showTogglesInEveryMode() {
        QCOMPARE(w->Ui().cmd_Show->text(), QString("Hide Steps"));
        Click(w->Ui().cmd_Show); // idle
        QVERIFY(!w->State().ShowSteps);
        QCOMPARE(w->Ui().cmd_Show->text(), QString("Show Steps"));

        // While filling.
        QTimer::singleShot(0, w.get(), [&] { Click(w->Ui().cmd_Show); });
        Click(w->Ui().cmd_Fill);
        QVERIFY(w->State().ShowSteps);
        QCOMPARE(w->Ui().cmd_Show->text(), QString("Hide Steps"));

        // In step mode and in run-to-end mode.
        Script().steps = 2;
        Script().beforeStep = [&](int k) {
            if (k == 2) {
                Click(w->Ui().cmd_Show);
            }
        };
        sleeps.actions = {[&] {
            Click(w->Ui().cmd_Show);
            Click(w->Ui().cmd_Finish);
        }};
        Click(w->Ui().cmd_Shell);
        QVERIFY(w->State().ShowSteps);
        QCOMPARE(w->Ui().cmd_Show->text(), QString("Hide Steps"));
    }

    void hiddenStepsKeepTextsAndWaits() {
        Script().steps = 3;
        Script().marks = [](int k) { return GraphMarks{k, -1, k + 1, -1, k + 2, -1}; };
        QStringList texts;
        QList<QColor> redBar;
        QList<bool> splitVisible;
        const auto record = [&] {
            texts << w->Ui().lbl_1->Text();
            redBar << BarColourOf(*w, 3);
            splitVisible << w->Graph().lin_Split1->Visible();
        };
        sleeps.actions = {[&] {
                              record();
                              Click(w->Ui().cmd_Show); // hide
                              Click(w->Ui().cmd_Next);
                          },
                          [&] {
                              record();
                              Click(w->Ui().cmd_Show); // show again
                              Click(w->Ui().cmd_Next);
                          },
                          [&] {
                              record();
                              Click(w->Ui().cmd_Next);
                          }};
        Click(w->Ui().cmd_Simple);
        QCOMPARE(sleeps.sleeps, 3);
        QCOMPARE(texts, (QStringList{"Step 1", "Step 2", "Step 3"}));
        // Step 1 coloured bar 2 red and bar 3 green; step 2 was not drawn; step 3 redraws.
        QCOMPARE(redBar, (QList<QColor>{QColor(0, 255, 0), QColor(0, 255, 0), QColor(0, 0, 255)}));
        QCOMPARE(w->Graph().shp_bar[4]->Colour(), kNeutralBarColour); // after the run
        QCOMPARE(splitVisible, (QList<bool>{true, true, true}));
    }

    // What each shown step leaves on screen, read at its wait: the colours of the first bars and
    // where the split lines and markers stand.
    void stepsColourBarsAndPlaceLines_data() {
        QTest::addColumn<int>("position"); // of the scroll bar: the count / 10
        QTest::addColumn<QList<GraphMarks>>("marks");
        QTest::addColumn<QStringList>("colours"); // per step, bars 1.. (empty: not checked)
        QTest::addColumn<QStringList>("lines");   // per step (empty: not checked)
        const auto gapped = [] {
            GraphMarks m{6, -1, -1, -1, 2, -1};
            m.IStart = 6;
            m.IStep = 4;
            return m;
        };
        const auto section = [](std::optional<int> middle) {
            GraphMarks m{6, -1, -1, -1, 2, -1};
            m.ILeft = 3;
            m.IMiddle = middle;
            m.IRight = 8;
            return m;
        };
        // 50 bars 290 twips apart from a left margin of 148: bar i stands at 148 + (i - 0.5) 290.
        QTest::newRow("plain step")
            << 5 << QList<GraphMarks>{{1, 7, 3, 4, 5, 6}} << QStringList{"BBRYGHBB"}
            << QStringList{"148 2178 873 1163 1453 w14"};
        QTest::newRow("gapped, then section with and without middle")
            << 1 << QList<GraphMarks>{gapped(), section(5), section(std::nullopt)}
            << QStringList{"BGBBBRBBBY", "BBYYYGGGBB", "BBRRRRRRBB"} << QStringList{};
        // One spacing right of bar 400, less half a spacing; markers one pixel wide.
        QTest::newRow("split lines right of bar 400")
            << 40 << QList<GraphMarks>{{401, 400, 400, -1, -1, -1}} << QStringList{}
            << QStringList{"14548 14548 14530 - - w1"};
        QTest::newRow("green 0 marks no bar")
            << 5 << QList<GraphMarks>{{1, -1, 4, -1, 2, -1}, {1, -1, 4, -1, 0, -1}}
            << QStringList{"BGBR" + QString(46, 'B'), "BBBR" + QString(46, 'B')}
            << QStringList{"148 - 1163 - 583 w14", "148 - 1163 - - w14"};
        QTest::newRow("-1 hides every line")
            << 5 << QList<GraphMarks>{{2, 3, 4, 5, 6, -1}, {-1, -1, -1, -1, -1, -1}}
            << QStringList{} << QStringList{"438 1018 1163 1453 1743 w14", "- - - - - w14"};
    }
    void stepsColourBarsAndPlaceLines() {
        QFETCH(int, position);
        QFETCH(QList<GraphMarks>, marks);
        QFETCH(QStringList, colours);
        QFETCH(QStringList, lines);
        StartWindow(position);
        Script().steps = static_cast<int>(marks.size());
        Script().marks = [&](int k) { return marks[k - 1]; };
        const int bars = colours.isEmpty() ? 0 : static_cast<int>(colours[0].size());
        QStringList seenColours, seenLines;
        const auto record = [&] {
            QString letters;
            for (int i = 1; i <= bars; ++i) {
                const QColor c = BarColourOf(*w, i);
                letters += c == kRedBarColour                    ? 'R'
                           : c == kYellowBarColour               ? 'Y'
                           : c == kGreenBarColour                ? 'G'
                           : c == kBlueBarColour                 ? 'B'
                           : c == w->Ui().Picture1->BackColour() ? 'H'
                                                                 : '?';
            }
            seenColours << letters;
            const GraphView& g = w->Graph();
            QStringList where;
            for (const LineShape* l :
                 {g.lin_Split1, g.lin_Split2, g.lin_Red, g.lin_Yellow, g.lin_Green}) {
                where << (l->Visible() ? QString::number(l->X1()) : QString("-"));
            }
            seenLines << where.join(' ') + QString(" w%1").arg(g.lin_Red->Width());
            Click(w->Ui().cmd_Next);
        };
        sleeps.actions = std::vector<std::function<void()>>(marks.size(), record);
        Click(w->Ui().cmd_Simple);
        QCOMPARE(Script().stepsDone, static_cast<int>(marks.size()));
        if (!colours.isEmpty()) {
            QCOMPARE(seenColours, colours);
        }
        if (!lines.isEmpty()) {
            QCOMPARE(seenLines, lines);
        }
    }

    void resizeWhileWaitingTurnsBarsNeutral_data() {
        QTest::addColumn<SizeChange>("change");
        QTest::newRow("resize") << SizeChange::Resize;
        QTest::newRow("minimize") << SizeChange::Minimize;
        QTest::newRow("restore from minimized") << SizeChange::Restore;
    }
    void resizeWhileWaitingTurnsBarsNeutral() {
        QFETCH(SizeChange, change);
        if (change == SizeChange::Restore &&
            QGuiApplication::platformName() == QLatin1String("wayland")) {
            QSKIP("A Wayland client is never told that it was minimized or restored");
        }
        if (change == SizeChange::Resize &&
            QGuiApplication::platformName() == QLatin1String("wayland")) {
            // Under xdg-shell only the compositor sizes a maximized window; a client that
            // resizes itself while the restore is still unconfirmed breaks the protocol.
            QSKIP("A Wayland client cannot resize its maximized window itself");
        }
        if (change == SizeChange::Restore) {
            w->showMinimized();
        }
        Script().steps = 2;
        Script().marks = [](int) { return GraphMarks{2, -1, 3, -1, 4, -1}; };
        bool neutral = true;
        bool linesHidden = false;
        sleeps.actions = {[&] {
                              switch (change) {
                              case SizeChange::Resize:
                                  w->showNormal();
                                  w->resize(700, 500);
                                  break;
                              case SizeChange::Minimize:
                                  w->showMinimized();
                                  break;
                              case SizeChange::Restore:
                                  w->showNormal();
                                  break;
                              }
                              for (int i = 1; i <= 50; ++i) {
                                  neutral &= BarColourOf(*w, i) == kNeutralBarColour;
                              }
                              linesHidden = !w->Graph().lin_Split1->Visible() &&
                                            !w->Graph().lin_Red->Visible() &&
                                            !w->Graph().lin_Green->Visible();
                              Click(w->Ui().cmd_Next);
                          },
                          [&] { Click(w->Ui().cmd_Next); }};
        Click(w->Ui().cmd_Bubble);
        QVERIFY(neutral);
        QVERIFY(linesHidden);
        QCOMPARE(Script().stepsDone, 2);
    }

    void stepIsOnScreenBeforeTheWait() {
        Script().steps = 1;
        int paintsBeforeSleep = 0;
        int paints = 0;
        struct PaintCounter : QObject {
            int* count;
            bool eventFilter(QObject*, QEvent* e) override {
                if (e->type() == QEvent::Paint) {
                    ++*count;
                }
                return false;
            }
        } counter;
        counter.count = &paints;
        w->Ui().Picture1->installEventFilter(&counter);
        bool pendingAtTheWait = true;
        sleeps.actions = {[&] {
            paintsBeforeSleep = paints;
            pendingAtTheWait = w->Frames().HasPending();
            Click(w->Ui().cmd_Next);
        }};
        Click(w->Ui().cmd_Simple);
        QVERIFY(!pendingAtTheWait);
        QVERIFY(paintsBeforeSleep >= 1);
    }

    void screenShowsWhatAFullRepaintWould() {
        if (QGuiApplication::platformName() == QLatin1String("wayland")) {
            QSKIP("Wayland lets no client read the screen back");
        }
        // The screen repaints only what changed; at every wait it must look as if all was
        // repainted. Steps in the three colouring modes, moving markers and split lines.
        Script().steps = 6;
        // In steps 1 to 3 one blue bar grows or shrinks beside the same red and green ones, with
        // the split lines left where they are; the later steps recolour many bars.
        Script().marks = [](int k) {
            const int red[] = {0, 11, 11, 21};
            GraphMarks m{3, 40, k <= 3 ? red[k] : 10, -1, k <= 3 ? red[k] + 1 : 30, -1};
            if (k == 4) {
                m.IStart = 9;
                m.IStep = 4;
            } else if (k == 5) {
                m.ILeft = 12;
                m.IMiddle = 30;
                m.IRight = 40;
            } else if (k == 6) {
                m = GraphMarks{k, 51 - k, 10, 3, 50 - 5 * k, 20};
            }
            return m;
        };
        Script().beforeStep = [&](int k) {
            if (k == 1) {
                std::fill(Script().values->begin() + 1, Script().values->end(), Value{300});
                (*Script().values)[10] = 6000;
            }
            const Value heights[] = {0, 6000, 500, 6000, 100, 4000, 6375};
            (*Script().values)[k <= 2 ? 10 : 20] = heights[k];
        };
        // The framing rectangle draws over the areas' edges and the strip over the graph's
        // last row; the window on the offscreen screen is narrower than the layout. Compare
        // what is left.
        const auto inner = [&](QWidget* area, const QImage& image) {
            const int visibleWidth = std::min(area->width(), w->width() - area->x());
            return image.convertToFormat(QImage::Format_RGB32)
                .copy(1, 1, visibleWidth - 2, area->height() - 3);
        };
        const auto onScreen = [&](QWidget* area) {
            return inner(area, area->screen()
                                   ->grabWindow(w->winId(), area->x(), area->y(), area->width(),
                                                area->height())
                                   .toImage());
        };
        const auto rendered = [&](QWidget* area) { return inner(area, area->grab().toImage()); };
        int compared = 0;
        const auto compare = [&] {
            if (onScreen(w->Ui().Picture1) == rendered(w->Ui().Picture1) &&
                onScreen(w->Ui().Picture2) == rendered(w->Ui().Picture2)) {
                ++compared;
            }
            Click(w->Ui().cmd_Next);
        };
        sleeps.actions = {compare, compare, compare, compare, compare, compare};
        Click(w->Ui().cmd_Simple);
        QCOMPARE(sleeps.sleeps, 6);
        QCOMPARE(compared, 6);
    }

    void legendAndStepText() {
        w->SetLegend(std::string("Current Element"), std::nullopt, std::string(""), std::nullopt);
        QVERIFY(w->Ui().lin_exred->isVisible());
        QVERIFY(!w->Ui().lin_exyellow->isVisible());
        QVERIFY(w->Ui().lin_exgreen->isVisible()); // a given empty text shows its sample line
        QVERIFY(!w->Ui().lin_exblue->isVisible());
        QCOMPARE(w->Ui().lbl_red->Text(), QString("Current Element"));
        QCOMPARE(w->Ui().lbl_green->Text(), QString());
        w->ClearLegend();
        for (LineControl* l :
             {w->Ui().lin_exred, w->Ui().lin_exyellow, w->Ui().lin_exgreen, w->Ui().lin_exblue}) {
            QVERIFY(!l->isVisible());
        }
        QCOMPARE(w->Ui().lbl_red->Text(), QString());
        w->ShowStepText("Pass 1", "Comparing Elements 400 and 399", "");
        QCOMPARE(w->Ui().lbl_1->Text(), QString("Pass 1"));
        QCOMPARE(w->Ui().lbl_2->Text(), QString("Comparing Elements 400 and 399"));
        QCOMPARE(w->Ui().lbl_3->Text(), QString());
    }
};

QTEST_MAIN(TestRunControl)
#include "tst_run_control.moc"
