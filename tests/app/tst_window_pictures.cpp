// The window's pictures for slides: Ctrl+C copies the window as it stands, in any mode, and
// Ctrl+S saves the steps shown so far as an animated GIF whose frames are the window's pictures
// of those steps; neither changes the run.

#include "app/step_gif.h"
#include "window_fixture.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QTemporaryDir>

using namespace testing;

namespace {

// The real window, keeping its picture of each step at the step's wait.
class RecordingWindow : public frm_SortMain {
public:
    std::vector<QImage> pictures;

    RecordingWindow() : frm_SortMain(SortTable()) {}
};

} // namespace

class TestWindowPictures : public QObject {
    Q_OBJECT
private slots:
    void init() { Script() = FakeSortScript{}; }

    void copyTakesTheWindowsPictureAndChangesNothing() {
        frm_SortMain w(FakeSortTable());
        w.Load();
        QGuiApplication::clipboard()->clear();

        // Idle.
        QTest::keyClick(&w, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->image(), w.grab().toImage());

        // In the middle of a run, while step 2 waits.
        Script().steps = 3;
        Script().marks = [](int k) { return GraphMarks{1, -1, 10 + k, -1, 20, -1}; };
        SleepScript sleeps;
        QImage copied;
        QImage window;
        QString mode;
        sleeps.actions = {[&] { Click(w.Ui().cmd_Next); },
                          [&] {
                              w.Frames().Flush();
                              QTest::keyClick(&w, Qt::Key_C, Qt::ControlModifier);
                              copied = QGuiApplication::clipboard()->image();
                              window = w.grab().toImage();
                              mode = ObservedMode(w);
                          },
                          [&] { Click(w.Ui().cmd_Next); }, [&] { Click(w.Ui().cmd_Next); }};
        w.SetSleepFunction([&](int ms) { sleeps(ms); });
        Click(w.Ui().cmd_Merge);
        QCOMPARE(copied, window);
        QCOMPARE(copied.size(), w.size());
        QCOMPARE(mode, kStepMode);
        // The copy granted nothing: step 2 waited twice, the second time for the Next click.
        QCOMPARE(sleeps.sleeps, 4);
        QCOMPARE(Script().stepsDone, 3);
        QCOMPARE(ObservedMode(w), kIdle);
    }

    // Ctrl+S in the middle of a run: the steps so far are the window's pictures of them, the
    // graph, the marker strip and the legend samples pixel for pixel, and the run goes on.
    void stepsShownSoFarAsAGif_data() {
        QTest::addColumn<QString>("sort");
        QTest::addColumn<int>("position"); // of the scroll bar: the count / 10
        QTest::addColumn<int>("saveAt");   // the step whose wait saves
        QTest::addColumn<bool>("colourBlind");
        QTest::newRow("shell, 10 bars") << "shell" << 1 << 9 << false;
        QTest::newRow("merge, 50 bars") << "merge" << 5 << 12 << false;
        QTest::newRow("merge, 50 bars, colour-blind palette") << "merge" << 5 << 12 << true;
        QTest::newRow("insertion, 400 bars") << "insertion" << 40 << 7 << false;
    }
    void stepsShownSoFarAsAGif() {
        QFETCH(QString, sort);
        QFETCH(int, position);
        QFETCH(int, saveAt);
        QFETCH(bool, colourBlind);
        RecordingWindow w;
        w.Load();
        if (colourBlind) {
            w.SetPalette(PaletteId::ColourBlind);
        }
        w.Ui().scr_NumElement->setValue(position);
        // The picture is the design layout from the client area's origin, more than the
        // offscreen screen holds.
        w.showNormal();
        w.setGeometry(0, 0, 1009, 721);

        QTemporaryDir dir;
        const QString path = dir.filePath("steps.gif");
        QString error = "not saved";
        QString modeAfter;
        w.SetSaveDialogs([&] { return path; }, [&](const QString& e) { error = e; });
        w.SetSleepFunction([&](int) {
            w.Frames().Flush();
            w.pictures.push_back(w.grab(QRect(0, 0, 1009, 721)).toImage());
            if (static_cast<int>(w.pictures.size()) == saveAt) {
                error.clear();
                QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
                modeAfter = ObservedMode(w);
                // The rest of the run, quickly.
                w.Ui().cmd_Show->click();
                w.Ui().cmd_Finish->click();
                return;
            }
            w.Ui().cmd_Next->click();
        });
        const auto& table = SortTable();
        for (std::size_t s = 0; s < table.size(); ++s) {
            if (table[s].name == sort.toStdString()) {
                w.Ui().SortButtons[s]->click();
            }
        }
        QVERIFY2(error.isEmpty() && QFileInfo::exists(path), qPrintable(error));
        QCOMPARE(modeAfter, kStepMode);
        QCOMPARE(ObservedMode(w), kIdle); // the run went on to its end after the save

        QImageReader reader(path);
        const QRect exact[] = {w.Ui().Picture1->geometry(),    w.Ui().Picture2->geometry(),
                               w.Ui().lin_exred->geometry(),   w.Ui().lin_exyellow->geometry(),
                               w.Ui().lin_exgreen->geometry(), w.Ui().lin_exblue->geometry()};
        for (int k = 0; k < saveAt; ++k) {
            const QImage frame = reader.read().convertToFormat(QImage::Format_RGB32);
            QVERIFY(!frame.isNull());
            const QImage picture = w.pictures[k].convertToFormat(QImage::Format_RGB32);
            for (const QRect& area : exact) {
                QVERIFY2(frame.copy(area) == picture.copy(area),
                         qPrintable(QStringLiteral("step %1 differs in the area at %2, %3")
                                        .arg(k + 1)
                                        .arg(area.x())
                                        .arg(area.y())));
            }
        }
        QVERIFY(reader.read().isNull());
    }

    void savingToAnUnwritablePathLeavesNothing() {
        frm_SortMain w(FakeSortTable());
        w.Load();
        QTemporaryDir dir;
        QString error;
        const QString path = dir.filePath("missing/steps.gif");
        const StepReplay replay = [](StepProtocol& display, std::size_t) {
            display.UpdateGraph(Values(51, 100), 1, -1, 2, -1, 3, -1);
        };
        QVERIFY(!SaveStepsAsGif(w, "Simple Sort", 3, replay, path, error));
        QVERIFY2(error.contains(path), qPrintable(error));
        QVERIFY(QDir(dir.path()).isEmpty());
    }

    void saveKeyReportsAFailureAndDoesNothingWhileIdle() {
        frm_SortMain w(FakeSortTable());
        w.Load();
        QTemporaryDir dir;
        const QString path = dir.filePath("missing/steps.gif");
        int asked = 0;
        QString error;
        w.SetSaveDialogs(
            [&] {
                ++asked;
                return path;
            },
            [&](const QString& e) { error = e; });
        QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(asked, 0); // no run, nothing to save

        Script().steps = 2;
        SleepScript sleeps;
        sleeps.actions = {[&] {
                              QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
                              Click(w.Ui().cmd_Next);
                          },
                          [&] { Click(w.Ui().cmd_Next); }};
        w.SetSleepFunction([&](int ms) { sleeps(ms); });
        Click(w.Ui().cmd_Bubble);
        QCOMPARE(asked, 1);
        QVERIFY2(error.contains(path), qPrintable(error));
        QVERIFY(QDir(dir.path()).isEmpty());
        QCOMPARE(Script().stepsDone, 2);
    }

    // The window a save draws in goes away without ending the application's event loop, inside
    // which the window's keys run.
    void savingLeavesTheProgramRunning() {
        frm_SortMain w(FakeSortTable());
        w.Load();
        QTemporaryDir dir;
        const QString path = dir.filePath("steps.gif");
        bool saved = false;
        QString error;
        QTimer::singleShot(0, &w, [&] {
            saved = SaveStepsAsGif(
                w, "Bubble Sort", 2,
                [](StepProtocol& display, std::size_t k) {
                    display.UpdateGraph(Values(51, 100), 1, -1, 2 + static_cast<int>(k), -1, 3, -1);
                },
                path, error);
            QTimer::singleShot(50, &w, [] { QCoreApplication::exit(7); });
        });
        QCOMPARE(QCoreApplication::exec(), 7);
        QVERIFY2(saved, qPrintable(error));
        QCOMPARE(QImageReader(path).imageCount(), 2);
    }
};

QTEST_MAIN(TestWindowPictures)
#include "tst_window_pictures.moc"
