// The colour-blind palette: which colours it replaces, what the screen shows with it, and when a
// switch takes effect.

#include "display/graph_colours.h"
#include "display/twips.h"
#include "window_fixture.h"

#include <QImage>

#include <random>

using namespace testing;

namespace {

// Each colour of the window's own that carries meaning, and the colour-blind one it becomes
// as a bar, a marker or a sample line; the legend's texts have darker colours of their own.
const QList<QPair<QColor, QColor>> kReplaced = {
    {{68, 68, 240}, {100, 100, 100}}, // neutral bar
    {{0, 0, 255}, {0, 114, 178}},     // unmarked blue, blue sample line
    {{255, 0, 0}, {213, 94, 0}},      // red bar, marker and sample line
    {{255, 255, 0}, {125, 100, 0}},   // yellow bar, marker and sample line
    {{0, 255, 0}, {0, 140, 100}},     // green bar and sample line
    {{0, 192, 0}, {0, 140, 100}},     // green marker
};
const QList<QPair<QColor, QColor>> kReplacedTexts = {
    {{255, 0, 0}, {110, 35, 0}},
    {{255, 255, 0}, {80, 60, 0}},
    {{0, 192, 0}, {0, 70, 45}},
    {{0, 0, 192}, {0, 50, 90}},
};

QColor Replacement(const QColor& old, const QList<QPair<QColor, QColor>>& table = kReplaced) {
    for (const auto& [from, to] : table) {
        if (from == old) {
            return to;
        }
    }
    return old;
}

bool IsOld(const QColor& c) {
    return std::any_of(kReplaced.begin(), kReplaced.end(),
                       [&](const auto& pair) { return pair.first == c; }) ||
           c == QColor(0, 0, 192);
}

// The legend's rows: sample lines and texts, in window pixels.
QRect LegendRect() {
    return TwipRect(240, 8640, 8415, 1455, 15);
}

struct Screens {
    QImage graph, markers, legend;
};

Screens Grab(frm_SortMain& w) {
    return {w.Ui().Picture1->grab().toImage(), w.Ui().Picture2->grab().toImage(),
            w.grab(LegendRect()).toImage()};
}

// The colours found in an image, each with its number of pixels.
QMap<QRgb, int> ColourCounts(const QImage& image) {
    QMap<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            ++counts[image.pixel(x, y) | 0xff000000u];
        }
    }
    return counts;
}

// Without text every pixel is drawn exactly: the new image is the old one with each replaced
// colour swapped for its new one, and nothing else changed.
void CompareExactly(const QImage& before, const QImage& after) {
    QCOMPARE(after.size(), before.size());
    for (int y = 0; y < before.height(); ++y) {
        for (int x = 0; x < before.width(); ++x) {
            if (after.pixelColor(x, y) != Replacement(before.pixelColor(x, y))) {
                QFAIL(qPrintable(
                    QString("pixel %1,%2: %3 became %4")
                        .arg(x)
                        .arg(y)
                        .arg(before.pixelColor(x, y).name(), after.pixelColor(x, y).name())));
            }
        }
    }
}

} // namespace

class TestPalette : public QObject, public FakeSorts {
    Q_OBJECT

    std::unique_ptr<frm_SortMain> w;
    SleepScript sleeps;

    void StartWindow(PaletteId palette = PaletteId::Default, const StartOptions& options = {}) {
        w = std::make_unique<frm_SortMain>(Services());
        w->SetPalette(palette);
        w->Load(options);
        sleeps = SleepScript{};
        SetSleep([this](int ms) { sleeps(ms); });
    }

private slots:
    void init() { Script() = FakeSortScript{}; }
    void cleanup() { w.reset(); }

    void paletteNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("palette"); // -1: no palette of that name
        QTest::newRow("default") << "default" << int(PaletteId::Default);
        QTest::newRow("colour-blind") << "colour-blind" << int(PaletteId::ColourBlind);
        QTest::newRow("american spelling") << "color-blind" << -1;
        QTest::newRow("case matters") << "Colour-Blind" << -1;
        QTest::newRow("empty") << "" << -1;
    }
    void paletteNames() {
        QFETCH(QString, name);
        QFETCH(int, palette);
        const std::optional<PaletteId> found = PaletteNamed(name.toStdString());
        QCOMPARE(found ? int(*found) : -1, palette);
    }

    void aStepShowsOnlyTheNewColoursWhereTheOldOnesWere() {
        StartOptions rising;
        rising.array.values = Values(51, 0);
        for (int i = 1; i <= 50; ++i) {
            (*rising.array.values)[static_cast<std::size_t>(i)] =
                static_cast<Value>(1000 + 100 * i);
        }
        StartWindow(PaletteId::Default, rising);
        Script().steps = 1;
        // Every role on the graph at once: splits, red, yellow, green, a hidden bar, blue.
        Script().marks = [](int) { return GraphMarks{3, 40, 5, 7, 9, 11}; };
        w->SetLegend("Red row", "Yellow row", "Green row", "Blue row");
        Screens before, after;
        PaletteId shownInTheWait{};
        sleeps.actions = {[&] {
            before = Grab(*w);
            w->SetPalette(PaletteId::ColourBlind);
            shownInTheWait = w->Palette().Shown();
            after = Grab(*w);
            Click(w->Ui().cmd_Next);
        }};
        Click(w->Ui().cmd_Simple);
        QCOMPARE(shownInTheWait, PaletteId::ColourBlind);

        // The step really showed every old colour that a step and its legend have.
        QMap<QRgb, int> old = ColourCounts(before.graph);
        old.insert(ColourCounts(before.markers));
        old.insert(ColourCounts(before.legend));
        for (const QColor c : {QColor(0, 0, 255), QColor(255, 0, 0), QColor(255, 255, 0),
                               QColor(0, 255, 0), QColor(0, 192, 0), QColor(0, 0, 192)}) {
            QVERIFY2(old.value(c.rgb()) > 0, qPrintable(c.name()));
        }
        CompareExactly(before.graph, after.graph);
        CompareExactly(before.markers, after.markers);
        // The legend's texts are smoothed at their edges: where a pixel had an old colour
        // exactly it has the new one, and no pixel keeps an old colour.
        for (int y = 0; y < before.legend.height(); ++y) {
            for (int x = 0; x < before.legend.width(); ++x) {
                const QColor was = before.legend.pixelColor(x, y);
                const QColor is = after.legend.pixelColor(x, y);
                QVERIFY(!IsOld(is));
                if (IsOld(was)) {
                    QVERIFY2(is == Replacement(was) || is == Replacement(was, kReplacedTexts),
                             qPrintable(was.name() + " became " + is.name()));
                }
            }
        }
        // The legend keeps its words.
        QCOMPARE(w->Ui().lbl_green->Text(), QString("Green row"));
    }

    void startsInTheColourBlindPaletteWithNoOldColour() {
        StartWindow(PaletteId::ColourBlind);
        const Screens s = Grab(*w);
        const QMap<QRgb, int> graph = ColourCounts(s.graph);
        // Only the background and the new neutral bar colour.
        QCOMPARE(graph.keys(),
                 (QList<QRgb>{QColor(100, 100, 100).rgb(), QColor(128, 255, 255).rgb()}));
        // The four sample lines show without text, in the new colours.
        const QMap<QRgb, int> legend = ColourCounts(s.legend);
        for (const QColor c :
             {QColor(213, 94, 0), QColor(125, 100, 0), QColor(0, 140, 100), QColor(0, 114, 178)}) {
            QVERIFY2(legend.value(c.rgb()) > 0, qPrintable(c.name()));
        }
        for (const QRgb c : legend.keys()) {
            QVERIFY(!IsOld(QColor(c)));
        }
        QCOMPARE(w->Graph().lin_Green->Colour(), QColor(0, 140, 100));
        QCOMPARE(w->Ui().lbl_blue->TextColour(), QColor(0, 50, 90));
        // What the palette leaves alone.
        QCOMPARE(w->Ui().Picture1->BackColour(), QColor(128, 255, 255));
        QCOMPARE(w->Graph().lin_Split1->Colour(), QColor(255, 255, 255));
        QCOMPARE(w->Ui().cmd_Simple->grab().toImage().pixelColor(4, 16), QColor(0, 255, 0));
    }

    void aSwitchDuringAStepsRedrawTakesEffectWithTheNextStep() {
        StartWindow();
        Script().steps = 2;
        Script().marks = [](int) { return GraphMarks{-1, -1, 4, -1, -1, -1}; };
        Script().beforeStep = [&](int k) {
            if (k == 1) {
                // Handled while step 1 redraws its bars.
                QTimer::singleShot(0, w.get(), [&] { w->TogglePalette(); });
            }
        };
        QList<QColor> red, blue, marker;
        const auto record = [&] {
            red << w->Graph().shp_bar[4]->Colour();
            blue << w->Graph().shp_bar[50]->Colour();
            marker << w->Graph().lin_Red->Colour();
            Click(w->Ui().cmd_Next);
        };
        sleeps.actions = {record, record};
        Click(w->Ui().cmd_Bubble);
        QCOMPARE(red, (QList<QColor>{QColor(255, 0, 0), QColor(213, 94, 0)}));
        QCOMPARE(blue, (QList<QColor>{QColor(0, 0, 255), QColor(0, 114, 178)}));
        QCOMPARE(marker, (QList<QColor>{QColor(255, 0, 0), QColor(213, 94, 0)}));
        // The run ends in the new neutral colour.
        QCOMPARE(w->Graph().shp_bar[4]->Colour(), QColor(100, 100, 100));
    }

    void aSwitchDuringAFullRedrawShowsOnceItHasEnded() {
        StartWindow();
        int drawingPasses = 0;
        QList<PaletteId> shownAfterTheSwitch;
        QTimer probe;
        probe.setInterval(0);
        connect(&probe, &QTimer::timeout, this, [&] {
            if (w->Ui().lbl_SortType->Text() != "Drawing Array") {
                return;
            }
            // The first pass comes before the redraw begins; the second is inside it.
            ++drawingPasses;
            if (drawingPasses == 2) {
                w->TogglePalette();
            } else if (drawingPasses > 2) {
                shownAfterTheSwitch << w->Palette().Shown();
            }
        });
        probe.start();
        Click(w->Ui().cmd_Fill);
        probe.stop();
        QVERIFY(shownAfterTheSwitch.size() > 10);
        QCOMPARE(shownAfterTheSwitch,
                 QList<PaletteId>(shownAfterTheSwitch.size(), PaletteId::Default));
        QCOMPARE(w->Palette().Shown(), PaletteId::ColourBlind);
        for (int i = 1; i <= 50; ++i) {
            QCOMPARE(w->Graph().shp_bar[i]->Colour(), QColor(100, 100, 100));
        }
    }

    // Switches and resizes at random passes of event processing, in step redraws, waits and
    // full redraws: at every wait the whole graph and legend show one palette, the shown one.
    void switchesAtAnyMomentNeverMixThePalettes() {
        StartWindow();
        Script().steps = 12;
        Script().marks = [](int k) {
            GraphMarks m{2, -1, k + 2, k + 5, k + 8, k + 11};
            if (k % 3 == 1) {
                m.IStart = k;
                m.IStep = 4;
            } else if (k % 3 == 2) {
                m.ILeft = k;
                m.IMiddle = k + 4;
                m.IRight = k + 9;
            }
            return m;
        };
        std::mt19937 random(7);
        QTimer chaos;
        chaos.setInterval(0);
        connect(&chaos, &QTimer::timeout, this, [&] {
            const int pick = std::uniform_int_distribution<int>(0, 99)(random);
            if (pick < 3) {
                w->TogglePalette();
            } else if (pick == 3) {
                w->resize(w->size() + QSize(pick % 2, 0)); // a resize redraws the graph
            }
        });
        QStringList faults;
        int waits = 0;
        const auto check = [&] {
            ++waits;
            const GraphPalette& p = PaletteFor(w->Palette().Shown());
            const QList<QColor> allowed{p.neutral, p.red,  p.yellow,
                                        p.green,   p.blue, w->Ui().Picture1->BackColour()};
            for (int i = 1; i <= 50; ++i) {
                if (!allowed.contains(w->Graph().shp_bar[i]->Colour())) {
                    faults << QString("wait %1: bar %2").arg(waits).arg(i);
                }
            }
            if (w->Graph().lin_Green->Colour() != p.greenMarker ||
                w->Ui().lbl_green->TextColour() != p.greenText ||
                w->Ui().lin_exblue->Colour() != p.blue) {
                faults << QString("wait %1: markers or legend").arg(waits);
            }
        };
        sleeps.actions.assign(12, [&] {
            check();
            Click(w->Ui().cmd_Next);
        });
        chaos.start();
        Click(w->Ui().cmd_Merge);
        Click(w->Ui().cmd_Fill);
        chaos.stop();
        check();
        QCOMPARE(waits, 13);
        QCOMPARE(faults, QStringList());
        QCOMPARE(w->Palette().Shown(), w->Palette().Wanted());
    }

    void aStepShownAgainFromTheHistoryIsInTheShownPalette() {
        StartWindow();
        Script().steps = 2;
        Script().marks = [](int k) { return GraphMarks{-1, -1, k + 3, -1, -1, -1}; };
        QColor redBarOfStep1;
        const auto next = [&] { Click(w->Ui().cmd_Next); };
        sleeps.actions = {next,
                          [&] {
                              QTest::keyClick(w.get(), Qt::Key_C);
                              QTest::keyClick(w.get(), Qt::Key_Left);
                          },
                          [&] {
                              redBarOfStep1 = w->Graph().shp_bar[4]->Colour();
                              QTest::keyClick(w.get(), Qt::Key_Right);
                          },
                          next};
        Click(w->Ui().cmd_Bubble);
        QCOMPARE(redBarOfStep1, QColor(213, 94, 0));
    }

    void keyCSwitchesBackAndForthToExactlyTheSamePicture() {
        StartWindow();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        // A first press shows the focus frame, which then stays.
        QTest::keyClick(w.get(), Qt::Key_C);
        QTest::keyClick(w.get(), Qt::Key_C);
        const QImage before = w->grab().toImage();
        QTest::keyClick(w.get(), Qt::Key_C);
        QCOMPARE(w->Palette().Shown(), PaletteId::ColourBlind);
        QCOMPARE(w->Graph().shp_bar[1]->Colour(), QColor(100, 100, 100));
        QTest::keyClick(w.get(), Qt::Key_C);
        QCOMPARE(w->Palette().Shown(), PaletteId::Default);
        QCOMPARE(w->grab().toImage(), before);
    }
};

QTEST_MAIN(TestPalette)
#include "tst_palette.moc"
