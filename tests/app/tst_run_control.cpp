// Run control, the step view and the step texts, driven through real clicks on the window with
// fake sorts that make a few steps.

#include "graph_colours.h"
#include "random_source.h"
#include "window_fixture.h"

#include <QScreen>

using namespace testing;

namespace {

QColor BarColourOf(frm_SortMain& w, int i) {
    return w.Graph().shp_bar[i]->Colour();
}

} // namespace

class TestRunControl : public QObject {
    Q_OBJECT

    std::unique_ptr<frm_SortMain> w;
    SleepScript sleeps;

    // A window after start-up whose waits run the script's actions instead of sleeping.
    void StartWindow(int position = 5) {
        w = std::make_unique<frm_SortMain>(FakeSortTable());
        w->Load();
        // A compositor exposes the window only after a round trip; until then nothing paints.
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        if (position != 5) {
            w->scr_NumElement->setValue(position);
        }
        sleeps = SleepScript{};
        w->SetSleepFunction([this](int ms) { sleeps(ms); });
    }

private slots:
    void init() {
        Script() = FakeSortScript{};
        StartWindow();
    }
    void cleanup() { w.reset(); }

    void nextGrantsOneStepPerWait() {
        Script().steps = 3;
        QStringList modes;
        const auto next = [&] {
            modes << EnabledStates(*w) + (w->FinishIt ? " finish" : " wait");
            Click(w->cmd_Next);
        };
        // The first wait sees three Next clicks: one step only.
        sleeps.actions = {[&] {
                              next();
                              Click(w->cmd_Next);
                              Click(w->cmd_Next);
                          },
                          next, next};
        Click(w->cmd_Bubble);
        QCOMPARE(sleeps.sleeps, 3);
        QCOMPARE(sleeps.lengths, (std::vector<int>{200, 200, 200}));
        QCOMPARE(modes, QStringList(3, kStepMode + " wait"));
        QCOMPARE(Script().stepsDone, 3);
        QCOMPARE(EnabledStates(*w), kIdle);
        QVERIFY(w->FinishIt);
        QCOMPARE(w->lbl_SortType->Text(), QString());
    }

    void waitSleepsUntilNext() {
        Script().steps = 1;
        sleeps.actions = {nullptr, nullptr, nullptr, [&] { Click(w->cmd_Next); }};
        Click(w->cmd_Simple);
        QCOMPARE(sleeps.sleeps, 4);
    }

    void titleShowsWhileTheSortRuns() {
        Script().steps = 1;
        QString title;
        sleeps.actions = {[&] {
            title = w->lbl_SortType->Text();
            Click(w->cmd_Next);
        }};
        Click(w->cmd_BubbleStop);
        QCOMPARE(title, QString("Bubble Exit Sort"));
        QCOMPARE(w->lbl_SortType->Text(), QString());
        // The sort's last texts stay.
        QCOMPARE(w->lbl_1->Text(), QString("Step 1"));
    }

    void nextClickedDuringTheRedrawIsLost() {
        Script().steps = 2;
        // Handled in the redraw of step 2, before its wait begins.
        Script().beforeStep = [&](int k) {
            if (k == 2) {
                QTimer::singleShot(0, w.get(), [&] { Click(w->cmd_Next); });
            }
        };
        sleeps.actions = {[&] { Click(w->cmd_Next); }, nullptr, [&] { Click(w->cmd_Next); }};
        Click(w->cmd_Simple);
        QCOMPARE(sleeps.sleeps, 3);
    }

    void finishEndsThisWaitAndEveryLaterOne() {
        Script().steps = 5;
        QString modeAfterFinish;
        sleeps.actions = {[&] {
            Click(w->cmd_Finish);
            modeAfterFinish = EnabledStates(*w);
        }};
        Click(w->cmd_Selection);
        QCOMPARE(modeAfterFinish, kRunToEnd);
        QCOMPARE(sleeps.sleeps, 1);
        QCOMPARE(Script().stepsDone, 5);
        QCOMPARE(EnabledStates(*w), kIdle);
        for (int i = 1; i <= 50; ++i) {
            QCOMPARE(BarColourOf(*w, i), kNeutralBarColour);
        }
    }

    void pauseInRunToEndModeMakesTheNextStepWait() {
        Script().steps = 6;
        QString modeAfterPause;
        Script().beforeStep = [&](int k) {
            if (k == 3) {
                Click(w->cmd_pause);
                modeAfterPause = EnabledStates(*w);
            }
        };
        sleeps.actions = {[&] { Click(w->cmd_Finish); }, [&] { Click(w->cmd_Next); },
                          [&] { Click(w->cmd_Finish); }};
        Click(w->cmd_Insertion);
        QCOMPARE(modeAfterPause, kStepMode);
        QCOMPARE(EnabledStates(*w), kIdle);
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
            pauseWasDisabled = !w->cmd_pause->isEnabled();
            Click(w->cmd_Fill);
            Click(w->cmd_Quick);
            Click(w->cmd_pause);
            fillsDuringTheRun = static_cast<int>(SharedRandom().Draws() - draws);
            Click(w->cmd_Next);
        }};
        Click(w->cmd_Merge);
        QVERIFY(pauseWasDisabled);
        QCOMPARE(fillsDuringTheRun, 0);
        QCOMPARE(Script().stepsDone, 1); // no second sort started
        // Idle: Next, Finish and Pause are disabled and change nothing.
        Click(w->cmd_Finish);
        Click(w->cmd_pause);
        QVERIFY(w->FinishIt);
        QCOMPARE(EnabledStates(*w), kIdle);
    }

    void showTogglesInEveryMode() {
        QCOMPARE(w->cmd_Show->text(), QString("Hide Steps"));
        Click(w->cmd_Show); // idle
        QVERIFY(!w->ShowSteps);
        QCOMPARE(w->cmd_Show->text(), QString("Show Steps"));

        // While filling.
        QTimer::singleShot(0, w.get(), [&] { Click(w->cmd_Show); });
        Click(w->cmd_Fill);
        QVERIFY(w->ShowSteps);
        QCOMPARE(w->cmd_Show->text(), QString("Hide Steps"));

        // In step mode and in run-to-end mode.
        Script().steps = 2;
        Script().beforeStep = [&](int k) {
            if (k == 2) {
                Click(w->cmd_Show);
            }
        };
        sleeps.actions = {[&] {
            Click(w->cmd_Show);
            Click(w->cmd_Finish);
        }};
        Click(w->cmd_Shell);
        QVERIFY(w->ShowSteps);
        QCOMPARE(w->cmd_Show->text(), QString("Hide Steps"));
    }

    void hiddenStepsKeepTextsAndWaits() {
        Script().steps = 3;
        Script().marks = [](int k) { return GraphMarks{k, -1, k + 1, -1, k + 2, -1}; };
        QStringList texts;
        QList<QColor> redBar;
        QList<bool> splitVisible;
        const auto record = [&] {
            texts << w->lbl_1->Text();
            redBar << BarColourOf(*w, 3);
            splitVisible << w->Graph().lin_Split1->Visible();
        };
        sleeps.actions = {[&] {
                              record();
                              Click(w->cmd_Show); // hide
                              Click(w->cmd_Next);
                          },
                          [&] {
                              record();
                              Click(w->cmd_Show); // show again
                              Click(w->cmd_Next);
                          },
                          [&] {
                              record();
                              Click(w->cmd_Next);
                          }};
        Click(w->cmd_Simple);
        QCOMPARE(sleeps.sleeps, 3);
        QCOMPARE(texts, (QStringList{"Step 1", "Step 2", "Step 3"}));
        // Step 1 coloured bar 2 red and bar 3 green; step 2 was not drawn; step 3 redraws.
        QCOMPARE(redBar, (QList<QColor>{QColor(0, 255, 0), QColor(0, 255, 0), QColor(0, 0, 255)}));
        QCOMPARE(w->Graph().shp_bar[4]->Colour(), kNeutralBarColour); // after the run
        QCOMPARE(splitVisible, (QList<bool>{true, true, true}));
    }

    void plainStepColoursAndPlacesLines() {
        Script().steps = 1;
        Script().marks = [](int) { return GraphMarks{1, 7, 3, 4, 5, 6}; };
        QList<QColor> colours;
        double split1 = 0, split2 = 0, red = 0;
        int markerWidth = 0;
        sleeps.actions = {[&] {
            for (int i = 1; i <= 8; ++i) {
                colours << BarColourOf(*w, i);
            }
            split1 = w->Graph().lin_Split1->X1();
            split2 = w->Graph().lin_Split2->X1();
            red = w->Graph().lin_Red->X1();
            markerWidth = w->Graph().lin_Red->Width();
            Click(w->cmd_Next);
        }};
        Click(w->cmd_Simple);
        const QColor blue(0, 0, 255);
        QCOMPARE(colours, (QList<QColor>{blue, blue, QColor(255, 0, 0), QColor(255, 255, 0),
                                         QColor(0, 255, 0), QColor(128, 255, 255), blue, blue}));
        QCOMPARE(split1, 148.0);           // left of bar 1: the left margin
        QCOMPARE(split2, 148.0 + 7 * 290); // right of bar 7
        QCOMPARE(red, 148.0 + 2.5 * 290);  // under bar 3
        QCOMPARE(markerWidth, 14);
    }

    void gappedAndSectionSteps() {
        StartWindow(1); // 10 elements
        Script().steps = 3;
        Script().marks = [](int k) {
            GraphMarks m = GraphMarks{6, -1, -1, -1, 2, -1};
            if (k == 1) {
                m.IStart = 6;
                m.IStep = 4;
            } else {
                m.ILeft = 3;
                m.IRight = 8;
                if (k == 2) {
                    m.IMiddle = 5;
                }
            }
            return m;
        };
        QStringList letters;
        const auto record = [&] {
            QString s;
            for (int i = 1; i <= 10; ++i) {
                const QColor c = BarColourOf(*w, i);
                s += c == QColor(255, 0, 0)     ? 'R'
                     : c == QColor(255, 255, 0) ? 'Y'
                     : c == QColor(0, 255, 0)   ? 'G'
                     : c == QColor(0, 0, 255)   ? 'B'
                                                : '?';
            }
            letters << s;
            Click(w->cmd_Next);
        };
        sleeps.actions = {record, record, record};
        Click(w->cmd_Shell);
        QCOMPARE(letters, (QStringList{"BGBBBRBBBY", "BBYYYGGGBB", "BBRRRRRRBB"}));
    }

    void linesAtFourHundredElements() {
        StartWindow(40);
        Script().steps = 1;
        Script().marks = [](int) { return GraphMarks{401, 400, 400, -1, -1, -1}; };
        double split1 = 0, split2 = 0;
        int markerWidth = 0;
        sleeps.actions = {[&] {
            split1 = w->Graph().lin_Split1->X1();
            split2 = w->Graph().lin_Split2->X1();
            markerWidth = w->Graph().lin_Red->Width();
            Click(w->cmd_Next);
        }};
        Click(w->cmd_Insertion);
        QCOMPARE(split1, 14548.0); // one spacing right of bar 400, less half a spacing
        QCOMPARE(split2, 14548.0);
        QCOMPARE(markerWidth, 1);
    }

    void greenZeroMarksNoBar() {
        Script().steps = 2;
        Script().marks = [](int k) {
            return k == 1 ? GraphMarks{1, -1, 4, -1, 2, -1} : GraphMarks{1, -1, 4, -1, 0, -1};
        };
        QList<bool> greenVisible;
        QList<int> greenBars;
        const auto record = [&] {
            greenVisible << w->Graph().lin_Green->Visible();
            int green = 0;
            for (int i = 1; i <= 50; ++i) {
                green += BarColourOf(*w, i) == QColor(0, 255, 0) ? 1 : 0;
            }
            greenBars << green;
            Click(w->cmd_Next);
        };
        sleeps.actions = {record, record};
        Click(w->cmd_Insertion);
        QCOMPARE(greenVisible, (QList<bool>{true, false}));
        QCOMPARE(greenBars, (QList<int>{1, 0}));
    }

    void allMinusOneHidesTheFiveLines() {
        Script().steps = 2;
        Script().marks = [](int k) {
            return k == 1 ? GraphMarks{2, 3, 4, 5, 6, -1} : GraphMarks{-1, -1, -1, -1, -1, -1};
        };
        QList<int> visibleLines;
        const auto record = [&] {
            GraphView& g = w->Graph();
            int n = 0;
            for (LineShape* l :
                 {g.lin_Split1, g.lin_Split2, g.lin_Red, g.lin_Yellow, g.lin_Green}) {
                n += l->Visible() ? 1 : 0;
            }
            visibleLines << n;
            Click(w->cmd_Next);
        };
        sleeps.actions = {record, record};
        Click(w->cmd_Bubble);
        QCOMPARE(visibleLines, (QList<int>{5, 0}));
    }

    void resizeWhileWaitingTurnsBarsNeutral_data() {
        QTest::addColumn<int>("change");
        QTest::newRow("resize") << 0;
        QTest::newRow("minimize") << 1;
        QTest::newRow("restore from minimized") << 2;
    }
    void resizeWhileWaitingTurnsBarsNeutral() {
        QFETCH(int, change);
        if (change == 2 && QGuiApplication::platformName() == QLatin1String("wayland")) {
            QSKIP("A Wayland client is never told that it was minimized or restored");
        }
        if (change == 2) {
            w->showMinimized();
        }
        Script().steps = 2;
        Script().marks = [](int) { return GraphMarks{2, -1, 3, -1, 4, -1}; };
        bool neutral = true;
        bool linesHidden = false;
        sleeps.actions = {[&] {
                              if (change == 0) {
                                  w->showNormal();
                                  w->resize(700, 500);
                              } else if (change == 1) {
                                  w->showMinimized();
                              } else {
                                  w->showNormal();
                              }
                              for (int i = 1; i <= 50; ++i) {
                                  neutral &= BarColourOf(*w, i) == kNeutralBarColour;
                              }
                              linesHidden = !w->Graph().lin_Split1->Visible() &&
                                            !w->Graph().lin_Red->Visible() &&
                                            !w->Graph().lin_Green->Visible();
                              Click(w->cmd_Next);
                          },
                          [&] { Click(w->cmd_Next); }};
        Click(w->cmd_Bubble);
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
        w->Picture1->installEventFilter(&counter);
        sleeps.actions = {[&] {
            paintsBeforeSleep = paints;
            QVERIFY(!w->Frames().HasPending());
            Click(w->cmd_Next);
        }};
        Click(w->cmd_Simple);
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
                std::fill(w->ValueArray.begin() + 1, w->ValueArray.end(), Value{300});
                w->ValueArray[10] = 6000;
            }
            const Value heights[] = {0, 6000, 500, 6000, 100, 4000, 6375};
            w->ValueArray[k <= 2 ? 10 : 20] = heights[k];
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
            if (onScreen(w->Picture1) == rendered(w->Picture1) &&
                onScreen(w->Picture2) == rendered(w->Picture2)) {
                ++compared;
            }
            Click(w->cmd_Next);
        };
        sleeps.actions = {compare, compare, compare, compare, compare, compare};
        Click(w->cmd_Simple);
        QCOMPARE(sleeps.sleeps, 6);
        QCOMPARE(compared, 6);
    }

    void legendAndStepText() {
        w->SetLegend(std::string("Current Element"), std::nullopt, std::string(""), std::nullopt);
        QVERIFY(w->lin_exred->isVisible());
        QVERIFY(!w->lin_exyellow->isVisible());
        QVERIFY(w->lin_exgreen->isVisible()); // a given empty text shows its sample line
        QVERIFY(!w->lin_exblue->isVisible());
        QCOMPARE(w->lbl_red->Text(), QString("Current Element"));
        QCOMPARE(w->lbl_green->Text(), QString());
        w->ClearLegend();
        for (LineControl* l : {w->lin_exred, w->lin_exyellow, w->lin_exgreen, w->lin_exblue}) {
            QVERIFY(!l->isVisible());
        }
        QCOMPARE(w->lbl_red->Text(), QString());
        w->ShowStepText("Pass 1", "Comparing Elements 400 and 399", "");
        QCOMPARE(w->lbl_1->Text(), QString("Pass 1"));
        QCOMPARE(w->lbl_2->Text(), QString("Comparing Elements 400 and 399"));
        QCOMPARE(w->lbl_3->Text(), QString());
    }
};

QTEST_MAIN(TestRunControl)
#include "tst_run_control.moc"
