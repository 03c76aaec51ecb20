// The window's layout, the element count and the fill, and the bar layout as drawn.

#include "display/bar_layout.h"
#include "display/graph_colours.h"
#include "display/twips.h"
#include "sorting/fill.h"
#include "sorting/random_source.h"
#include "window_fixture.h"

#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionSlider>

using namespace testing;

namespace {

// Samples a few things at every pass of event processing, through a zero timer.
class PassRecorder : public QObject {
public:
    // The timer is a member and its connection has this object as context, so sampling ends when
    // the recorder is destroyed. Whatever the callback captures by reference must live at least as
    // long as the recorder.
    explicit PassRecorder(std::function<void()> sample) : sample_(std::move(sample)) {
        timer_.setInterval(0);
        connect(&timer_, &QTimer::timeout, this, [this] { sample_(); });
        timer_.start();
    }

private:
    std::function<void()> sample_;
    QTimer timer_;
};

// Fills a style option by hand from the bar's current state and asks the bar's own style where the
// part lies, so clicks hit the right spot in whatever style is active. The point is in the bar's
// own coordinates and holds for its present size and range.
QPoint ScrollBarPoint(QScrollBar* bar, QStyle::SubControl part) {
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    option.upsideDown = bar->invertedAppearance();
    option.subControls = QStyle::SC_All;
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar).center();
}

// Starts at index 1 because bar 0 stands for no element and stays hidden. Counting what is
// visible, rather than taking the size of the vector, lets the tests compare the result directly
// with NumElements.
int VisibleBars(frm_SortMain& w) {
    int visible = 0;
    const auto& bars = w.Graph().shp_bar;
    for (std::size_t i = 1; i < bars.size(); ++i) {
        visible += bars[i]->Visible() ? 1 : 0;
    }
    return visible;
}

bool FiveLinesHidden(frm_SortMain& w) {
    GraphView& g = w.Graph();
    return !g.lin_Split1->Visible() && !g.lin_Split2->Visible() && !g.lin_Red->Visible() &&
           !g.lin_Yellow->Visible() && !g.lin_Green->Visible();
}

} // namespace

// Each test builds its own window from Services(), but SharedRandom() is one generator for the
// whole process, so its position depends on which tests ran before. Tests that check drawn values
// therefore compare differences in Draws() or work on a copy of the generator. Qt Test runs the
// slots in the order they are declared, and a slot ending in _data supplies the rows for the slot
// named without that ending.
class TestWindow : public QObject, public FakeSorts {
    Q_OBJECT
private slots:
    // Runs first, on the generator as the program starts with it.
    void startUpShowsTheSameFiftyBars() {
        // This absolute count holds only while no earlier test has loaded a window. The later
        // tests record the count first and compare against that.
        QCOMPARE(SharedRandom().Draws(), std::uint64_t{0});
        frm_SortMain w(Services());
        QCOMPARE(w.State().NumElements, 0);
        w.Load();

        // A hundred draws for fifty elements means that the start fills twice. The array in force
        // comes from the second round, which is why the comparison below skips the first 50 values
        // of a fresh generator.
        QCOMPARE(SharedRandom().Draws(), std::uint64_t{100});
        QCOMPARE(w.State().NumElements, 50);
        QCOMPARE(w.Ui().lbl_NumElements->Text(), QString("50"));
        // The scroll bar counts in tens: position 5 stands for 50 elements.
        QCOMPARE(w.Ui().scr_NumElement->value(), 5);
        QVERIFY(w.State().ShowSteps);
        QCOMPARE(ObservedMode(w), kIdle);
        QVERIFY(w.State().FinishIt);
        QCOMPARE(w.Ui().lbl_SortType->Text(), QString());

        // Values 51 to 100 of a generator in its starting state, scaled by the graph height.
        RandomSource fresh;
        for (int i = 0; i < 50; ++i) {
            fresh.Next();
        }
        // Elements are numbered from 1, so 50 of them need 51 slots. Slot 0 stays 0 and its bar
        // stays hidden.
        QCOMPARE(w.State().ValueArray.size(), std::size_t{51});
        QCOMPARE(w.State().ValueArray[0], 0);
        for (int i = 1; i <= 50; ++i) {
            // 6375 is the height of the graph in twips, so the array holds bar heights in the
            // graph's own units and can be subtracted from 6375 to find a bar's top.
            QCOMPARE(w.State().ValueArray[i], ScaledValue(6375, fresh.Next()));
        }

        QCOMPARE(VisibleBars(w), 50);
        QVERIFY(w.Graph().shp_bar[50]->Visible());
        QVERIFY(!w.Graph().shp_bar[0]->Visible());
        QVERIFY(FiveLinesHidden(w));
        QCOMPARE(w.windowTitle(), QString("Next"));
        QVERIFY(w.windowState() & Qt::WindowMaximized);
        // Until a sort sets the legend its sample lines show without text.
        for (LineControl* sample :
             {w.Ui().lin_exred, w.Ui().lin_exyellow, w.Ui().lin_exgreen, w.Ui().lin_exblue}) {
            QVERIFY(sample->isVisible());
        }
        for (TextLabel* label : {w.Ui().lbl_red, w.Ui().lbl_yellow, w.Ui().lbl_green,
                                 w.Ui().lbl_blue, w.Ui().lbl_1, w.Ui().lbl_2, w.Ui().lbl_3}) {
            QCOMPARE(label->Text(), QString());
        }
        // ShowSteps is on after loading, as checked above, so the button offers the opposite
        // action.
        QCOMPARE(w.Ui().cmd_Show->text(), QString("Hide Steps"));
    }

    void restoringFromMaximizedGivesTheDesignedClientArea() {
        frm_SortMain w(Services());
        w.Load();
        QVERIFY(w.windowState() & Qt::WindowMaximized);
        w.showNormal();
        // 10515 x 9225 twips, with the frame's title bar inside the screen.
        QTRY_COMPARE(w.size(), QSize(701, 615));
        // A Wayland client is never told where its window stands.
        if (QGuiApplication::platformName() != QLatin1String("wayland")) {
            // Just the top left corner of the frame has to be on the screen. Asking for the whole
            // frame would fail on a screen too low for 615 pixels plus the title bar.
            QVERIFY(w.screen()->availableGeometry().contains(w.frameGeometry().topLeft()));
        }
    }

    // Rows give left, top, width and height in twips. The first column is also the key into the
    // map in the test body, so a new row needs an entry there too: at() throws for a name it does
    // not find.
    void controlsStandAtTheirTwips_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("twips");
        const auto row = [](const char* name, int l, int t, int w, int h) {
            QTest::newRow(name) << QString(name) << QRect(l, t, w, h);
        };
        row("Picture1", 240, 120, 14775, 6375);
        row("Picture2", 240, 6480, 14775, 375);
        row("lbl_SortType", 240, 6960, 8415, 375);
        row("lbl_1", 240, 7320, 8415, 375);
        row("lbl_2", 240, 7680, 8415, 375);
        row("lbl_3", 240, 8040, 8415, 375);
        row("lbl_red", 1800, 8640, 6855, 375);
        row("lbl_blue", 1800, 9720, 6855, 375);
        row("cmd_Simple", 8880, 7080, 1455, 495);
        row("cmd_Insertion", 8880, 9600, 1455, 495);
        row("cmd_Merge", 10680, 7080, 1455, 495);
        row("cmd_Quick", 10680, 8280, 1455, 495);
        row("Label2", 8760, 10320, 1695, 375);
        row("Label3", 10560, 10320, 1695, 375);
        row("cmd_Fill", 12600, 7080, 2415, 495);
        row("cmd_Show", 12600, 9480, 2415, 495);
        row("scr_NumElement", 12600, 10200, 2415, 495);
        row("Label1", 240, 10320, 7455, 495);
        row("lbl_NumElements", 7800, 10320, 855, 495);
    }
    void controlsStandAtTheirTwips() {
        QFETCH(QString, name);
        QFETCH(QRect, twips);
        frm_SortMain w(Services());
        const std::map<QString, QWidget*> controls{{"Picture1", w.Ui().Picture1},
                                                   {"Picture2", w.Ui().Picture2},
                                                   {"lbl_SortType", w.Ui().lbl_SortType},
                                                   {"lbl_1", w.Ui().lbl_1},
                                                   {"lbl_2", w.Ui().lbl_2},
                                                   {"lbl_3", w.Ui().lbl_3},
                                                   {"lbl_red", w.Ui().lbl_red},
                                                   {"lbl_blue", w.Ui().lbl_blue},
                                                   {"cmd_Simple", w.Ui().cmd_Simple},
                                                   {"cmd_Insertion", w.Ui().cmd_Insertion},
                                                   {"cmd_Merge", w.Ui().cmd_Merge},
                                                   {"cmd_Quick", w.Ui().cmd_Quick},
                                                   {"Label2", w.Ui().Label2},
                                                   {"Label3", w.Ui().Label3},
                                                   {"cmd_Fill", w.Ui().cmd_Fill},
                                                   {"cmd_Show", w.Ui().cmd_Show},
                                                   {"scr_NumElement", w.Ui().scr_NumElement},
                                                   {"Label1", w.Ui().Label1},
                                                   {"lbl_NumElements", w.Ui().lbl_NumElements}};
        // An inch has 1440 twips, so at 96 DPI a pixel is 1440 / 96 = 15 twips. Picture1 at 240,
        // 120 with 14775 x 6375 twips thus becomes 985 x 425 pixels at 16, 8. The exact check of
        // 15 keeps the test from passing at some other scale unnoticed.
        const double t = TwipsPerPixel(&w);
        QCOMPARE(t, 15.0); // the offscreen screen has 96 DPI
        QCOMPARE(controls.at(name)->geometry(),
                 TwipRect(twips.x(), twips.y(), twips.width(), twips.height(), t));
    }

    void controlsCarryTheirCaptionsAndLook() {
        // Load() is deliberately absent here: these are the values that the controls have from
        // construction. Loading replaces several of them, such as the count label, the scroll
        // bar's position and the visibility of the graph's lines.
        frm_SortMain w(Services());
        const QStringList captions{"Simple",    "Bubble", "Bubble Exit", "Selection",
                                   "Insertion", "Shell",  "Quick",       "Merge"};
        // The captions follow the index order of SortButtons, which is not the order of the
        // buttons' places in the window.
        for (int s = 0; s < 8; ++s) {
            QCOMPARE(w.Ui().SortButtons[s]->text(), captions[s]);
        }
        QCOMPARE(w.Ui().cmd_Fill->text(), QString("Fill"));
        QCOMPARE(w.Ui().cmd_Next->text(), QString("Next"));
        QCOMPARE(w.Ui().cmd_Finish->text(), QString("Finish"));
        QCOMPARE(w.Ui().cmd_pause->text(), QString("Pause"));
        QCOMPARE(w.Ui().Label1->Text(), QString("Number of Elements:"));
        QCOMPARE(w.Ui().Label2->Text(), QString("N * N"));
        QCOMPARE(w.Ui().Label3->Text(), QString("N Lg(N)"));
        QCOMPARE(w.Ui().lbl_NumElements->Text(), QString("400")); // until the first count
        QCOMPARE(w.Ui().lbl_NumElements->TextColour(), QColor(255, 0, 0));
        QCOMPARE(w.Ui().lbl_green->TextColour(), QColor(0, 192, 0));
        QCOMPARE(w.Ui().lbl_blue->TextColour(), QColor(0, 0, 192));
        QCOMPARE(w.Ui().lbl_SortType->TextAlignment(), Qt::Alignment(Qt::AlignHCenter));
        QCOMPARE(w.Ui().lbl_1->font().family(), QString("Verdana"));
        QCOMPARE(w.Ui().lbl_1->font().pointSizeF(), 14.25);
        QCOMPARE(w.Ui().lbl_NumElements->font().pointSizeF(), 15.75);
        QCOMPARE(w.Ui().cmd_Fill->font().pointSizeF(), 11.25);
        QCOMPARE(w.Ui().scr_NumElement->minimum(), 1);
        QCOMPARE(w.Ui().scr_NumElement->maximum(), 40);
        // Before loading, the position of 1 and the label's 400 do not agree. Load() brings both
        // to the same count, with position 5 and the text 50.
        QCOMPARE(w.Ui().scr_NumElement->value(), 1);
        QCOMPARE(w.Ui().lin_exgreen->Colour(), QColor(0, 255, 0));
        QCOMPARE(w.Ui().lin_exgreen->LineWidth(), 8);
        GraphView& g = w.Graph();
        QCOMPARE(g.lin_Green->Colour(), QColor(0, 192, 0));
        QCOMPARE(g.lin_Red->Width(), 5);
        QVERIFY(g.lin_Red->Visible()); // until the first redraw
        QVERIFY(g.lin_Split1->Dashed());
        QCOMPARE(g.lin_Split2->Colour(), QColor(255, 255, 255));
        QCOMPARE(w.Ui().Picture1->BackColour(), QColor(128, 255, 255));
    }

    void fillCountsUpThenDrawsWithEveryControlButShowDisabled() {
        frm_SortMain w(Services());
        w.Load();
        QStringList titles;
        {
            // The title and the enabled states at every pass, without repeats.
            PassRecorder recorder([&] {
                const QString seen = w.Ui().lbl_SortType->Text() + " | " + ObservedMode(w);
                // A state is stored when it differs from the last one, so the list does not depend
                // on how many passes a state lasts. A state that no pass of event processing falls
                // into is still missed, and the comparison then fails.
                if (titles.isEmpty() || titles.last() != seen) {
                    titles << seen;
                }
            });
            // The fill runs inside this call. The recorder goes out of scope right after it, so
            // the closing idle state must also be seen by a pass before the click returns.
            Click(w.Ui().cmd_Fill);
        }
        // The list has 54 entries: the empty title with the controls already disabled, 50 titles
        // that count up, the drawing title, the empty title again while still disabled, and last
        // the idle state. The title is therefore cleared before the controls are enabled.
        QStringList expected{" | " + kFilling};
        for (int i = 1; i <= 50; ++i) {
            expected << QString("Filling Element %1 | ").arg(i) + kFilling;
        }
        expected << "Drawing Array | " + kFilling << " | " + kFilling << " | " + kIdle;
        QCOMPARE(titles, expected);
        QCOMPARE(ObservedMode(w), kIdle);
    }

    void fillKeepsTheCountAndDrawsNewValues() {
        frm_SortMain w(Services());
        w.Load();
        // This is a copy, so calling Next() on it in the loop does not advance the shared
        // generator. It has to be taken before the click, which moves the shared one on.
        RandomSource next = SharedRandom(); // the values the fill is about to draw
        Click(w.Ui().cmd_Fill);
        QCOMPARE(w.State().NumElements, 50);
        QCOMPARE(w.State().ValueArray.size(), std::size_t{51});
        QCOMPARE(w.State().ValueArray[0], 0);
        for (int i = 1; i <= 50; ++i) {
            QCOMPARE(w.State().ValueArray[i], ScaledValue(6375, next.Next()));
            // Y grows downwards and bars stand on the bottom edge at 6375. A value of 6375 puts
            // the upper end at 0, the top of the graph, and a value of 0 leaves it at 6375, a line
            // without length.
            QCOMPARE(w.Graph().shp_bar[i]->Y2(), 6375.0 - w.State().ValueArray[i]);
        }
        QVERIFY(w.State().FinishIt);
    }

    void dragShowsTheCountAndAppliesItOnRelease() {
        frm_SortMain w(Services());
        w.Load();
        QScrollBar* bar = w.Ui().scr_NumElement;
        const std::uint64_t draws = SharedRandom().Draws();

        // Setting the slider down and up again stands in for a mouse drag. While it is down,
        // position 12 changes the label to 120 but leaves NumElements at 50; the release applies
        // the new count.
        bar->setSliderDown(true);
        bar->setSliderPosition(12);
        QCOMPARE(w.Ui().lbl_NumElements->Text(), QString("120"));
        QCOMPARE(w.State().NumElements, 50);
        bar->setSliderDown(false);
        QCOMPARE(w.State().NumElements, 120);
        QCOMPARE(VisibleBars(w), 120);
        // Exactly 120 more draws show that the release filled the array once, not twice, and that
        // the moves during the drag filled nothing.
        QCOMPARE(SharedRandom().Draws(), draws + 120);

        // Released where it started: nothing is applied, the label shows the count in force.
        bar->setSliderDown(true);
        // The slider goes from 12 to 20 and back before the release. A fill for the unchanged
        // count would add another 120 draws, which the last check would catch.
        bar->setSliderPosition(20);
        bar->setSliderPosition(12);
        bar->setSliderDown(false);
        QCOMPARE(w.Ui().lbl_NumElements->Text(), QString("120"));
        QCOMPARE(SharedRandom().Draws(), draws + 120);
    }

    // Positions 1 and 40 are the ends of the scroll bar's range. None of the rows uses 5, where
    // Load() leaves the bar: setting a value that is already set emits no change, so such a row
    // would test just the start-up fill.
    void countFollowsThePosition_data() {
        QTest::addColumn<int>("position");
        QTest::newRow("10 elements") << 1;
        QTest::newRow("160 elements") << 16;
        QTest::newRow("400 elements") << 40;
    }
    void countFollowsThePosition() {
        QFETCH(int, position);
        frm_SortMain w(Services());
        w.Load();
        // The slider is not held down here, so the new count is applied within this call and no
        // release is needed.
        w.Ui().scr_NumElement->setValue(position);
        QCOMPARE(w.State().NumElements, 10 * position);
        QCOMPARE(VisibleBars(w), 10 * position);
        QCOMPARE(w.Ui().lbl_NumElements->Text(), QString::number(10 * position));
        QVERIFY(!w.Graph().shp_bar[0]->Visible());
        QCOMPARE(UpperBound(w.State().ValueArray), 10 * position);
        // Every bar stands where the layout puts it.
        const BarLayout layout = ComputeBarLayout(10 * position, 14775, 6375, 15);
        for (int i = 1; i <= 10 * position; ++i) {
            const LineShape& b = *w.Graph().shp_bar[i];
            // A bar is one thick vertical line: both ends share the X of the bar's centre, and the
            // line width makes up the bar's breadth.
            QCOMPARE(b.X1(), BarCentre(layout, i));
            QCOMPARE(b.X2(), BarCentre(layout, i));
            QCOMPARE(b.Width(), static_cast<int>(layout.barWidth));
            QCOMPARE(b.Y1(), 6375.0);
            QCOMPARE(b.Y2(), 6375.0 - w.State().ValueArray[i]);
            QCOMPARE(b.Colour(), kNeutralBarColour);
        }
    }

    void arrowClickAppliesOneStep() {
        frm_SortMain w(Services());
        w.Load();
        QScrollBar* bar = w.Ui().scr_NumElement;
        // The bar starts at position 5, and the four inputs take it to 6, 5, 6 and 5 again. The
        // count is read straight after each input, so the fill it starts must be finished by the
        // time the input call returns.
        QTest::mouseClick(bar, Qt::LeftButton, {},
                          ScrollBarPoint(bar, QStyle::SC_ScrollBarAddLine));
        QCOMPARE(w.State().NumElements, 60);
        QTest::keyClick(bar, Qt::Key_Left);
        QCOMPARE(w.State().NumElements, 50);
        QTest::keyClick(bar, Qt::Key_Right);
        QCOMPARE(w.State().NumElements, 60);
        QTest::mouseClick(bar, Qt::LeftButton, {},
                          ScrollBarPoint(bar, QStyle::SC_ScrollBarSubLine));
        QCOMPARE(w.State().NumElements, 50);
    }

    void releaseDuringTheFillEndsTheArrowPress() {
        frm_SortMain w(Services());
        w.Load();
        QScrollBar* bar = w.Ui().scr_NumElement;
        const QPoint arrow = ScrollBarPoint(bar, QStyle::SC_ScrollBarAddLine);
        // The release arrives while the fill runs and the bar is disabled.
        QTimer::singleShot(0, bar, [&] { QTest::mouseRelease(bar, Qt::LeftButton, {}, arrow); });
        // This call returns after the fill that the press has started. The release queued above
        // can therefore arrive only through the events processed during that fill; it had to be
        // queued first, since a release sent after this line would come too late for the case.
        QTest::mousePress(bar, Qt::LeftButton, {}, arrow);
        QCOMPARE(w.State().NumElements, 60);
        // If the bar missed the release, it would take the arrow as still held, and its repeat
        // would carry the count beyond 60 during this wait.
        QTest::qWait(800); // longer than the arrow's repeat delay
        QCOMPARE(w.State().NumElements, 60);
    }

    // The redraw of a resize finds no array and no bar yet, and must leave it at that.
    void resizeBeforeTheFirstCountDrawsNoBar() {
        frm_SortMain w(Services());
        w.show();
        w.resize(800, 600);
        // The test must wait here, so that the events of showing and resizing have been handled
        // before the checks look at the graph.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.Graph().shp_bar.size(), std::size_t{1});
        // The lines start out visible, as the test of the captions shows. Finding them hidden
        // proves that a redraw really ran, even though there was nothing to draw.
        QVERIFY(FiveLinesHidden(w));
        QVERIFY(!w.Graph().shp_bar[0]->Visible());
    }

    void countAppliedDuringAnIdleRedrawIsDrawnWhole() {
        frm_SortMain w(Services());
        w.Load();
        // The resize's redraw processes events after its first bar; the scroll bar is enabled
        // while idle, so a new count can be applied in there.
        QTimer::singleShot(0, &w, [&] { w.Ui().scr_NumElement->setValue(1); });
        // The outer redraw starts with 50 bars. While it processes events, the queued change fills
        // and draws 10 elements, and then the outer one resumes with a layout that is out of date.
        // The bars must still end up in the layout for 10.
        w.RedrawGraph();
        QCOMPARE(w.State().NumElements, 10);
        const BarLayout layout = ComputeBarLayout(10, 14775, 6375, 15);
        for (int i = 1; i <= 10; ++i) {
            QCOMPARE(w.Graph().shp_bar[i]->X1(), BarCentre(layout, i));
            QCOMPARE(w.Graph().shp_bar[i]->Width(), static_cast<int>(layout.barWidth));
        }
        QCOMPARE(VisibleBars(w), 10);
    }

    // The redraw of a small window lays the bars out over the whole graph area, which the
    // window merely cuts off.
    void smallWindowCutsTheGraphOffWithoutShrinkingIt() {
        frm_SortMain w(Services());
        w.Load();
        const BarLayout layout = ComputeBarLayout(50, 14775, 6375, 15);
        w.showNormal();
        w.resize(300, 200);
        QCOMPARE(w.State().NumElements, 50);
        // Bar 50 is the one furthest to the right. It keeps its place in the full width of 985
        // pixels although the window is now 300 pixels wide.
        QCOMPARE(w.Graph().shp_bar[50]->X1(), BarCentre(layout, 50));
        QCOMPARE(VisibleBars(w), 50);
    }

    void paintedBarsMatchTheLayout() {
        // The start-up array with bar 1 tall enough to sample, one bar 0 and one full height.
        Values values;
        {
            // This window serves to supply a start-up array and is gone before the second one is
            // built. The edited array then goes in through the start options, so the second window
            // shows known heights.
            frm_SortMain startUp(Services());
            startUp.Load();
            values = startUp.State().ValueArray;
        }
        values[1] = 3000;
        values[2] = 0;
        values[3] = 6375;
        frm_SortMain w(Services());
        StartOptions shown;
        shown.array.values = values;
        w.Load(shown);
        const QImage image = w.Ui().Picture1->grab().toImage();
        QCOMPARE(image.size(), QSize(985, 425));
        const QColor background(128, 255, 255);
        const BarLayout layout = ComputeBarLayout(50, 14775, 6375, 15);
        for (int i = 1; i <= 50; ++i) {
            const double centre = BarCentre(layout, i) / 15.0;
            const int x = static_cast<int>(centre);
            // Trace for bar 1: 6375 - 3000 = 3375 twips, and 3375 / 15 = 225. Its upper end is at
            // row 225, so row 227 must show the bar and row 223 the background. The two rows of
            // margin keep rounding at the edge out of the result.
            const int top = static_cast<int>((6375 - w.State().ValueArray[i]) / 15.0);
            // Sixty twips are 4 pixels. Shorter bars are left out, because the sample two rows
            // below the upper end could miss them.
            if (w.State().ValueArray[i] > 60) {
                QCOMPARE(image.pixelColor(x, 424), kNeutralBarColour);
                QCOMPARE(image.pixelColor(x, top + 2), kNeutralBarColour);
                // 14 pixels wide: the edges are in, the pixels beyond them are not.
                QCOMPARE(image.pixelColor(static_cast<int>(centre - 6.5), 424), kNeutralBarColour);
                QCOMPARE(image.pixelColor(static_cast<int>(centre + 6.5), 424), kNeutralBarColour);
                // Half of 14 pixels is 7, so 6.5 from the centre is still inside the bar and 8 is
                // outside it. Background on both sides also shows that neighbouring bars do not
                // touch.
                QCOMPARE(image.pixelColor(static_cast<int>(centre - 8), 424), background);
                QCOMPARE(image.pixelColor(static_cast<int>(centre + 8), 424), background);
            }
            // A bar of full height has its upper end at row 0, and there is no row above it to
            // sample.
            if (top > 2) {
                QCOMPARE(image.pixelColor(x, top - 2), background);
            }
        }
        // A value of 0 draws nothing; the full height reaches the top row.
        const int x2 = static_cast<int>(BarCentre(layout, 2) / 15.0);
        QCOMPARE(image.pixelColor(x2, 424), background);
        QCOMPARE(image.pixelColor(static_cast<int>(BarCentre(layout, 3) / 15.0), 0),
                 kNeutralBarColour);

        // Buttons are painted in exactly their own colour.
        const QImage button = w.Ui().cmd_Simple->grab().toImage();
        QCOMPARE(button.pixelColor(4, button.height() / 2), QColor(0, 255, 0));
        const QImage fill = w.Ui().cmd_Fill->grab().toImage();
        QCOMPARE(fill.pixelColor(4, fill.height() / 2), QColor(255, 128, 128));
    }

    void windowBackgroundShowsBetweenControls() {
        frm_SortMain w(Services());
        w.Load();
        const QImage image = w.grab().toImage();
        // The graph begins at pixel 16, 8, so this point lies in the margin above and to the left
        // of it.
        QCOMPARE(image.pixelColor(5, 5), QColor(0, 192, 192));
        // The framing rectangle round the graph draws its outline over the graph's edge.
        QCOMPARE(image.pixelColor(16, 100), QColor(Qt::black));
    }
};

QTEST_MAIN(TestWindow)
#include "tst_window.moc"
