// The lesson panel in the window: L during a Quick Sort of 60 shows it beside the layout with
// the step's line and counts, which follow the history back and forth; fit counts it, the zoom
// and the palettes reach it; its shape choice is what Fill makes.

#include "display/graph_colours.h"
#include "display/lesson_panel.h"
#include "sorting/step_protocol.h"
#include "window_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

using namespace testing;

namespace {

// The run as the test sees it: each step's listing line and the counter's figures at it,
// gathered from a run of the counting twin on copies made before the window's run.
struct ExpectedStep {
    int line;
    RunCounts counts;
};

class Expectation : public StepProtocol {
public:
    explicit Expectation(const SortCounter& counter) : counter_(counter) {}
    void SetLegend(const LegendText&, const LegendText&, const LegendText&,
                   const LegendText&) override {}
    void ShowStepText(const std::string&, const std::string&, const std::string&) override {}
    std::vector<ExpectedStep> steps;

protected:
    void ShowStep(const Values&, const GraphMarks&) override {
        steps.push_back({StepLine(), RunCounts{counter_.Counts(), steps.size() + 1}});
    }

private:
    const SortCounter& counter_;
};

std::vector<ExpectedStep> ExpectedRun(const SortEntry& sort, Values values, RandomSource random) {
    SortCounter counter;
    Expectation expectation(counter);
    sort.counted(values, expectation, random, counter);
    return expectation.steps;
}

// The layout's controls the panel must never lie over: every other visible child.
QString Covered(const frm_SortMain& w) {
    const QWidget* panel = w.Lesson().Panel();
    for (const QWidget* child : w.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child != panel && child->isVisible() &&
            child->geometry().intersects(panel->geometry())) {
            return child->objectName().isEmpty() ? child->metaObject()->className()
                                                 : child->objectName();
        }
    }
    return {};
}

bool HasColour(const QImage& image, const QColor& colour) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) == colour) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

class TestLessonWindow : public QObject, public FakeSorts {
    Q_OBJECT

    std::unique_ptr<frm_SortMain> w;
    SleepScript sleeps;

    void StartWindow(int count) {
        w = std::make_unique<frm_SortMain>(Services(&SortTable()));
        StartOptions options;
        options.array.count = count;
        w->Load(options);
        sleeps = SleepScript{};
        SetSleep([this](int ms) { sleeps(ms); });
    }

private slots:
    void cleanup() { w.reset(); }

    void followsTheShownStep() {
        StartWindow(60);
        const SortEntry& quick = *FindSort("quick");
        const std::vector<ExpectedStep> expected =
            ExpectedRun(quick, w->State().ValueArray, SharedRandom());
        QVERIFY(expected.size() > 4);
        QVERIFY(w->Lesson().Panel() == nullptr); // nothing of it before it is asked for

        // The panel shows step k of the history: its line lit, its counts and the whole run's.
        const auto shows = [&](std::size_t k) {
            const LessonView& view = w->Lesson().Panel()->View();
            QCOMPARE(w->Browser().Target(), k);
            QCOMPARE(view.title, QString("Quick Sort"));
            QCOMPARE(view.line, expected[k].line);
            QVERIFY(view.soFar.has_value());
            QCOMPARE(*view.soFar, expected[k].counts);
            QCOMPARE(view.total->steps, std::uint64_t(expected.size()));
        };
        const auto press = [&](Qt::Key key) { QTest::keyClick(w.get(), key); };
        sleeps.actions = {
            [&] {
                press(Qt::Key_L);
                QVERIFY(w->Lesson().Shown());
                QVERIFY(w->Lesson().Panel()->isVisible());
                QCOMPARE(Covered(*w), QString());
                shows(0);
                press(Qt::Key_Right);
            },
            [&] {
                shows(1);
                press(Qt::Key_Right);
            },
            [&] {
                shows(2);
                press(Qt::Key_Right);
            },
            [&] {
                shows(3);
                press(Qt::Key_Left);
                shows(2);
                press(Qt::Key_Left);
                shows(1);
                press(Qt::Key_Right);
                shows(2);
                press(Qt::Key_Right);
                shows(3);
                // Hidden and shown again on an earlier step, it shows that step.
                press(Qt::Key_Left);
                press(Qt::Key_L);
                QVERIFY(!w->Lesson().Panel()->isVisible());
                press(Qt::Key_L);
                shows(2);
                press(Qt::Key_F);
            },
        };
        Click(w->Ui().cmd_Quick);
        QCOMPARE(sleeps.sleeps, 4);
        // The run ended: the panel keeps its last step.
        QCOMPARE(w->Lesson().Panel()->View().soFar->steps, std::uint64_t(expected.size()));
        QCOMPARE(w->Lesson().Panel()->View().line, expected.back().line);
    }

    // V opens the panel in a window of its own, which follows the step on screen live and from
    // the history while the panel in the window stays closed; its keys act on the window, and
    // closing it closes only the view, which V opens again on the step on screen.
    void presenterViewFollowsTheStep() {
        StartWindow(60);
        const std::vector<ExpectedStep> expected =
            ExpectedRun(*FindSort("quick"), w->State().ValueArray, SharedRandom());
        QVERIFY(expected.size() > 4);
        const PresenterView& presenter = w->Lesson().Presenter();
        const auto shows = [&](std::size_t k) {
            QVERIFY(presenter.Open());
            const LessonView& view = presenter.Panel()->View();
            QCOMPARE(w->Browser().Target(), k);
            QCOMPARE(view.title, QString("Quick Sort"));
            QCOMPARE(view.line, expected[k].line);
            QCOMPARE(*view.soFar, expected[k].counts);
        };
        const auto pressIn = [&](QWidget* target, Qt::Key key) { QTest::keyClick(target, key); };
        QWidget* view = nullptr;
        sleeps.actions = {
            [&] {
                pressIn(w.get(), Qt::Key_V);
                view = presenter.ViewWindow();
                QVERIFY(view != nullptr && view->isWindow() && view->isVisible());
                QVERIFY(view != w.get() && !w->isAncestorOf(view));
                QVERIFY(!w->Lesson().Shown());
                shows(0);
                // The view's panel fills its window's height or width, in its own shape.
                const QRect panel = presenter.Panel()->geometry();
                QVERIFY(panel.height() == view->height() || panel.width() == view->width());
                pressIn(view, Qt::Key_Right);
            },
            [&] {
                shows(1);
                pressIn(w.get(), Qt::Key_Right);
            },
            [&] {
                shows(2);
                pressIn(view, Qt::Key_Left);
                shows(1);
                view->close();
                QVERIFY(!presenter.Open());
                QVERIFY(w->isVisible());
                pressIn(w.get(), Qt::Key_Right);
            },
            [&] {
                // Closed, the view is left as it was; opened again it shows the step on screen.
                QCOMPARE(presenter.Panel()->View().line, expected[1].line);
                pressIn(w.get(), Qt::Key_V);
                shows(2);
                pressIn(w.get(), Qt::Key_F);
            },
        };
        Click(w->Ui().cmd_Quick);
        QCOMPARE(sleeps.sleeps, 4);
        QVERIFY(presenter.Open());
        QCOMPARE(presenter.Panel()->View().soFar->steps, std::uint64_t(expected.size()));
        // Closed and opened again after the run, it keeps the run's last step.
        QTest::keyClick(w.get(), Qt::Key_V);
        QVERIFY(!presenter.Open());
        QTest::keyClick(w.get(), Qt::Key_V);
        QVERIFY(presenter.Open());
        QCOMPARE(presenter.Panel()->View().line, expected.back().line);
        QCOMPARE(presenter.Panel()->View().soFar->steps, std::uint64_t(expected.size()));
        // The shape chosen in the view is what Fill makes, and the panel in the window shows it.
        presenter.Panel()->ShapeBox()->setCurrentIndex(1); // ascending
        QTest::keyClick(w.get(), Qt::Key_L);
        QCOMPARE(w->Lesson().Panel()->Choice().shape, Shape::Ascending);
        Click(w->Ui().cmd_Fill);
        QVERIFY(std::is_sorted(w->State().ValueArray.begin(), w->State().ValueArray.end()));
    }

    // After a run ends the panel's counts so far are the whole run's, for every sort; Fill and
    // a count change then leave no run on the panel.
    void endedRunAndAfter_data() {
        QTest::addColumn<QString>("sort");
        for (const SortEntry& sort : SortTable()) {
            QTest::newRow(sort.name.data()) << QString::fromUtf8(sort.name.data());
        }
    }
    void endedRunAndAfter() {
        QFETCH(QString, sort);
        StartWindow(10);
        const SortEntry& entry = *FindSort(sort.toStdString());
        QTest::keyClick(w.get(), Qt::Key_L);
        sleeps.actions = {[&] { QTest::keyClick(w.get(), Qt::Key_F); }};
        w->StartSort(static_cast<std::size_t>(&entry - SortTable().data())); // as its button or key
        QCOMPARE(w->Mode(), RunMode::Idle);
        const LessonView ended = w->Lesson().Panel()->View();
        QVERIFY(ended.soFar.has_value() && ended.total.has_value());
        QCOMPARE(*ended.soFar, *ended.total);
        QVERIFY(ended.line > 0);

        Click(w->Ui().cmd_Fill);
        QVERIFY(w->Lesson().Panel()->View() == LessonView{});
        // Once more after a count change.
        sleeps = SleepScript{};
        sleeps.actions = {[&] { QTest::keyClick(w.get(), Qt::Key_F); }};
        w->StartSort(static_cast<std::size_t>(&entry - SortTable().data())); // as its button or key
        QVERIFY(w->Lesson().Panel()->View().total.has_value());
        w->Ui().scr_NumElement->setValue(w->Ui().scr_NumElement->value() + 1);
        QCOMPARE(w->State().NumElements, std::int16_t(20));
        QVERIFY(w->Lesson().Panel()->View() == LessonView{});
    }

    // The values field takes what is typed into it, and Enter gives the keys back to where the
    // focus was: R fills with the values, it types no "r". A remote's keys step a waiting run
    // from the field too, while other keys still type.
    void valuesFieldGivesTheKeysBack() {
        StartWindow(20);
        QApplication::setActiveWindow(w.get());
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QTest::keyClick(w.get(), Qt::Key_L);
        LessonPanel* panel = w->Lesson().Panel();
        QLineEdit* field = panel->ValuesField();
        QWidget* before = w->Ui().cmd_Fill;
        before->setFocus(Qt::TabFocusReason);
        panel->ShapeBox()->setCurrentIndex(panel->ShapeBox()->count() - 1); // typed values
        QCOMPARE(QApplication::focusWidget(), field);
        QTest::keyClicks(field, "300,200,7");
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), before);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_R);
        QCOMPARE(field->text(), QString("300,200,7"));
        QCOMPARE(w->State().ValueArray, (Values{0, 300, 200, 7}));

        std::size_t afterRight = 0;
        std::size_t afterLeft = 0;
        std::size_t afterPageDown = 0;
        QString typed;
        sleeps.actions = {
            [&] {
                field->setFocus(Qt::MouseFocusReason);
                QTest::keyClick(field, Qt::Key_Right); // step 2
            },
            [&] {
                afterRight = w->Browser().Target();
                QTest::keyClick(field, Qt::Key_Left); // back to step 1
                afterLeft = w->Browser().Target();
                QTest::keyClick(field, Qt::Key_PageDown); // on to step 2 again
                afterPageDown = w->Browser().Target();
                QTest::keyClick(field, Qt::Key_N); // types, though N is Next elsewhere
                typed = field->text();
                Click(w->Ui().cmd_Finish);
            },
        };
        Click(w->Ui().cmd_Insertion);
        QCOMPARE(sleeps.sleeps, 2);
        QCOMPARE(afterRight, std::size_t(1));
        QCOMPARE(afterLeft, std::size_t(0));
        QCOMPARE(afterPageDown, std::size_t(1));
        QCOMPARE(typed, QString("300,200,7n"));
        QCOMPARE(w->Mode(), RunMode::Idle);
    }

    // Fit takes the panel in while it is shown, and lets the layout grow back once it is not.
    void fitCountsThePanel() {
        StartWindow(50);
        w->showNormal();
        w->resize(1300, 1000);
        QTest::keyClick(w.get(), Qt::Key_0, Qt::ControlModifier);
        const int without = w->Layout().Percent();
        QCOMPARE(without, 125);
        QTest::keyClick(w.get(), Qt::Key_L);
        // 1300 pixels hold the layout and the panel beside it, 21855 twips, at 85 %.
        QCOMPARE(w->Layout().Percent(), 85);
        QVERIFY(w->Layout().Fits());
        for (const QWidget* child : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            QVERIFY2(w->rect().contains(child->geometry()), qPrintable(child->objectName()));
        }
        QCOMPARE(Covered(*w), QString());
        QTest::keyClick(w.get(), Qt::Key_L);
        QCOMPARE(w->Layout().Percent(), without);
    }

    // Shown where it would stand outside the window at the zoom, the panel makes the window fit,
    // as Ctrl+0 does; where the window holds it, the zoom stays. The layout with the panel is
    // 21855 x 12020 twips.
    void panelOutsideTheWindowMakesItFit_data() {
        QTest::addColumn<QSize>("client");
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::addColumn<bool>("fits");
        QTest::newRow("1024 x 768 projector") << QSize(1024, 745) << 100 << 70 << true;
        QTest::newRow("1280 x 720") << QSize(1280, 695) << 100 << 85 << true;
        QTest::newRow("1366 x 768") << QSize(1366, 745) << 100 << 90 << true;
        QTest::newRow("1920 x 1080") << QSize(1920, 1057) << 100 << 100 << false;
        QTest::newRow("1024 x 768 at 50 %") << QSize(1024, 745) << 50 << 50 << false;
        QTest::newRow("1920 x 1080 at 150 %") << QSize(1920, 1057) << 150 << 130 << true;
    }
    void panelOutsideTheWindowMakesItFit() {
        QFETCH(QSize, client);
        QFETCH(int, before);
        QFETCH(int, after);
        QFETCH(bool, fits);
        StartWindow(10);
        w->showNormal();
        w->resize(client);
        w->SetZoom({before, false});
        QTest::keyClick(w.get(), Qt::Key_L);
        QCOMPARE(w->Layout().Percent(), after);
        QCOMPARE(w->Layout().Fits(), fits);
        for (const QWidget* child : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            QVERIFY2(w->rect().contains(child->geometry()), qPrintable(child->objectName()));
        }
        // The panel's text is as large as the step text.
        QVERIFY(QFontInfo(w->Lesson().Panel()->ValuesField()->font()).pixelSize() >=
                QFontInfo(w->Ui().lbl_1->font()).pixelSize());
    }

    // The panel grows with the zoom and paints its lit line in the palette shown.
    void followsZoomAndPalette() {
        StartWindow(10);
        // Room for the panel at 100 % and 125 %, so that showing it changes no zoom.
        w->showNormal();
        w->resize(2000, 1100);
        QTest::keyClick(w.get(), Qt::Key_L);
        QCOMPARE(w->Layout().Percent(), 100);
        QVERIFY(!w->Layout().Fits());
        LessonPanel* panel = w->Lesson().Panel();
        const int width = panel->width();
        QTest::keyClick(w.get(), Qt::Key_Equal, Qt::ControlModifier);
        QCOMPARE(w->Layout().Percent(), 125);
        QCOMPARE(panel->width(), qRound(width * 1.25));
        QCOMPARE(Covered(*w), QString());

        panel->Show(LessonView{"Insertion Sort", ListingOf("insertion"), 5, {}, {}});
        const auto lit = [&] {
            w->Frames().Flush();
            return panel->grab().toImage();
        };
        QVERIFY(HasColour(lit(), PaletteFor(PaletteId::Default).yellow));
        QTest::keyClick(w.get(), Qt::Key_C);
        const QImage colourBlind = lit();
        QVERIFY(HasColour(colourBlind, PaletteFor(PaletteId::ColourBlind).yellow));
        QVERIFY(!HasColour(colourBlind, PaletteFor(PaletteId::Default).yellow));
    }

    // Fill makes the shape chosen in the panel, or shows the values typed into it; bad values
    // say why and change nothing.
    void shapeChoiceFills() {
        StartWindow(20);
        QTest::keyClick(w.get(), Qt::Key_L);
        LessonPanel* panel = w->Lesson().Panel();
        panel->ShapeBox()->setCurrentIndex(1); // ascending
        QCOMPARE(panel->Choice().shape, Shape::Ascending);
        Click(w->Ui().cmd_Fill);
        const Values ascending = w->State().ValueArray;
        QCOMPARE(ascending.size(), std::size_t(21));
        QVERIFY(std::is_sorted(ascending.begin(), ascending.end()));

        panel->ShapeBox()->setCurrentIndex(panel->ShapeBox()->count() - 1); // typed values
        QVERIFY(panel->ValuesField()->isEnabled());
        QTest::keyClicks(panel->ValuesField(), "300,x");
        QTest::keyClick(panel->ValuesField(), Qt::Key_Return);
        QCOMPARE(panel->Error(), QString("\"x\" is not a number"));
        Click(w->Ui().cmd_Fill);
        QCOMPARE(w->State().ValueArray.size(), std::size_t(21)); // the typed keys sorted nothing
        QCOMPARE(w->Mode(), RunMode::Idle);

        panel->ValuesField()->clear();
        QTest::keyClicks(panel->ValuesField(), "300,200,7");
        QTest::keyClick(panel->ValuesField(), Qt::Key_Return);
        QCOMPARE(panel->Error(), QString());
        Click(w->Ui().cmd_Fill);
        QCOMPARE(w->State().ValueArray, (Values{0, 300, 200, 7}));
        QCOMPARE(w->State().NumElements, std::int16_t(3));
    }
};

QTEST_MAIN(TestLessonWindow)
#include "tst_lesson_window.moc"
