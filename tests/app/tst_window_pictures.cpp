// The window's pictures for slides: Ctrl+C copies the window as it stands, in any mode, and
// Ctrl+S saves the steps shown so far as an animated GIF whose frames are the window's pictures
// of those steps; neither changes the run.

#include "app/step_gif.h"
#include "app/window_export.h"
#include "window_fixture.h"

#include <QAbstractFileIconProvider>
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QImageReader>
#include <QLineEdit>
#include <QMimeDatabase>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace testing;

namespace {

// The real window, keeping its picture of each step at the step's wait.
class RecordingWindow : public frm_SortMain {
public:
    std::vector<QImage> pictures;

    using frm_SortMain::frm_SortMain;
};

} // namespace

class TestWindowPictures : public QObject, public FakeSorts {
    Q_OBJECT
private slots:
    void init() { Script() = FakeSortScript{}; }

    void copyTakesTheWindowsPictureAndChangesNothing() {
        frm_SortMain w(Services());
        WindowExport exporter(w);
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
        SetSleep([&](int ms) { sleeps(ms); });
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
        RecordingWindow w(Services(&SortTable()));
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
        WindowExport exporter(w);
        exporter.SetDialogs({[&] { return path; }, [&](const QString& e) { error = e; }});
        SetSleep([&](int) {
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
        frm_SortMain w(Services());
        w.Load();
        QTemporaryDir dir;
        QString error;
        const QString path = dir.filePath("missing/steps.gif");
        const StepReplay replay = [](StepProtocol& display, std::size_t) {
            display.UpdateGraph(Values(51, 100), 1, -1, 2, -1, 3, -1);
        };
        QVERIFY(!SaveStepsAsGif(w, SortTable()[0], 3, replay, path, error));
        QVERIFY2(error.contains(path), qPrintable(error));
        QVERIFY(QDir(dir.path()).isEmpty());
    }

    void saveKeyReportsAFailureAndSaysWhenThereIsNothing() {
        frm_SortMain w(Services());
        w.Load();
        QTemporaryDir dir;
        const QString path = dir.filePath("missing/steps.gif");
        int asked = 0;
        QString error;
        WindowExport exporter(w);
        exporter.SetDialogs({[&] {
                                 ++asked;
                                 return path;
                             },
                             [&](const QString& e) { error = e; }});
        QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(asked, 0); // no run, nothing to save, and the window says so
        QVERIFY2(error.contains("no steps to save"), qPrintable(error));
        error.clear();

        Script().steps = 2;
        SleepScript sleeps;
        sleeps.actions = {[&] {
                              QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
                              Click(w.Ui().cmd_Next);
                          },
                          [&] { Click(w.Ui().cmd_Next); }};
        SetSleep([&](int ms) { sleeps(ms); });
        Click(w.Ui().cmd_Bubble);
        QCOMPARE(asked, 1);
        QVERIFY2(error.contains(path), qPrintable(error));
        QVERIFY(QDir(dir.path()).isEmpty());
        QCOMPARE(Script().stepsDone, 2);
    }

    // After a run has ended its steps are still the lesson: Ctrl+S saves them all, with nothing
    // on the window changed, until a fill or the next sort.
    void endedRunIsSavedUntilTheNextSortOrFill_data() {
        QTest::addColumn<QString>("next"); // what comes after the run
        QTest::newRow("fill") << "fill";
        QTest::newRow("count change") << "count";
        QTest::newRow("another sort") << "sort";
    }
    void endedRunIsSavedUntilTheNextSortOrFill() {
        QFETCH(QString, next);
        SleepScript sleeps;
        const std::unique_ptr<frm_SortMain> w = LoadedWindow(*this, sleeps);
        Script().steps = 4;
        Script().marks = [](int k) { return GraphMarks{1, -1, 10 + k, -1, 20, -1}; };
        SetSleep([&](int) { Click(w->Ui().cmd_Next); });
        Click(w->Ui().cmd_Merge);
        QCOMPARE(ObservedMode(*w), kIdle);

        QTemporaryDir dir;
        QString path = dir.filePath("ended.gif");
        QString message;
        WindowExport exporter(*w);
        exporter.SetDialogs({[&] { return path; }, [&](const QString& m) { message = m; }});
        w->Frames().Flush();
        const QImage before = w->grab().toImage();
        QTest::keyClick(w.get(), Qt::Key_S, Qt::ControlModifier);
        QVERIFY2(message.isEmpty(), qPrintable(message));
        QCOMPARE(QImageReader(path).imageCount(), 4);
        w->Frames().Flush();
        QCOMPARE(w->grab().toImage(), before);
        QCOMPARE(ObservedMode(*w), kIdle);
        // Once more: saving does not use the steps up.
        path = dir.filePath("again.gif");
        QTest::keyClick(w.get(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(QImageReader(path).imageCount(), 4);

        path = dir.filePath("after.gif");
        if (next == "fill") {
            Click(w->Ui().cmd_Fill);
        } else if (next == "count") {
            w->Ui().scr_NumElement->setValue(2);
        } else {
            // Its first step waits: that one step is what there is to save then.
            Script().steps = 2;
            sleeps = SleepScript{};
            sleeps.actions = {[&] {
                                  QTest::keyClick(w.get(), Qt::Key_S, Qt::ControlModifier);
                                  Click(w->Ui().cmd_Next);
                              },
                              [&] { Click(w->Ui().cmd_Next); }};
            SetSleep([&](int ms) { sleeps(ms); });
            Click(w->Ui().cmd_Bubble);
            QCOMPARE(QImageReader(path).imageCount(), 1);
            QVERIFY(QFile::remove(path));
        }
        if (next != "sort") {
            QTest::keyClick(w.get(), Qt::Key_S, Qt::ControlModifier);
            QVERIFY2(message.contains("no steps to save"), qPrintable(message));
            QVERIFY(!QFileInfo::exists(path));
        }
    }

    // A long save shows its progress, steps done of how many, in a dialog whose Cancel leaves
    // no file and says so; closing the window during the save stops it as promptly, and the
    // program's event loop ends as a close ends it.
    void progressDialogCancelsAndCloses_data() {
        QTest::addColumn<bool>("closeWindow"); // else Cancel
        QTest::newRow("cancel") << false;
        QTest::newRow("window closed") << true;
    }
    void progressDialogCancelsAndCloses() {
        QFETCH(bool, closeWindow);
        SleepScript sleeps;
        const std::unique_ptr<frm_SortMain> w = LoadedWindow(*this, sleeps);
        Script().steps = 60;
        SetSleep([&](int) { Click(w->Ui().cmd_Next); });
        Click(w->Ui().cmd_Quick);

        QTemporaryDir dir;
        const QString path = dir.filePath("long.gif");
        QString message;
        WindowExport exporter(*w);
        exporter.SetDialogs({[&] { return path; }, [&](const QString& m) { message = m; }});
        QStringList labels;
        bool modal = false;
        QTimer poll;
        poll.setInterval(0);
        connect(&poll, &QTimer::timeout, w.get(), [&] {
            auto* progress = w->findChild<QProgressDialog*>();
            if (progress == nullptr || !progress->isVisible()) {
                return;
            }
            modal = progress->isModal() || progress->windowModality() != Qt::NonModal;
            labels << progress->labelText();
            if (progress->value() >= 5) {
                poll.stop();
                if (closeWindow) {
                    w->close();
                } else {
                    progress->cancel();
                }
            }
        });
        QuitWhenClosed(*w);
        int exitCode = -1;
        QTimer::singleShot(0, w.get(), [&] {
            poll.start();
            QTest::keyClick(w.get(), Qt::Key_S, Qt::ControlModifier);
            if (!closeWindow) {
                QCoreApplication::exit(7);
            }
        });
        QElapsedTimer clock;
        clock.start();
        exitCode = QCoreApplication::exec();
        QCOMPARE(exitCode, closeWindow ? 0 : 7);
        QVERIFY(clock.elapsed() < 20000);
        QVERIFY(modal);
        QVERIFY2(
            !labels.filter(QRegularExpression("^Saving \\d+ of 60 steps to long.gif$")).isEmpty(),
            qPrintable(labels.join('|')));
        QVERIFY(QDir(dir.path()).isEmpty());
        if (closeWindow) {
            QVERIFY(w->IsClosing());
            QVERIFY(message.isEmpty()); // said on standard error instead: the program ends
        } else {
            QVERIFY2(message.contains("cancelled") && message.contains(path), qPrintable(message));
            QCOMPARE(ObservedMode(*w), kIdle);
        }
    }

    // The real save dialog names the number of steps, and its icons and types come from
    // file names: a folder such as /proc, where Qt's own provider reads /proc/kmsg (which as
    // root waits for the kernel for ever), lists without blocking the window.
    void saveDialogCountsTheStepsAndNeverReadsFiles() {
        SleepScript sleeps;
        const std::unique_ptr<frm_SortMain> w = LoadedWindow(*this, sleeps);
        Script().steps = 3;
        SetSleep([&](int) { Click(w->Ui().cmd_Next); });
        Click(w->Ui().cmd_Shell);

        QTemporaryDir dir;
        // PNG content under a name that says nothing: a type from the content would say PNG.
        QFile disguised(dir.filePath("data"));
        QVERIFY(disguised.open(QIODevice::WriteOnly));
        disguised.write(QByteArray::fromHex("89504e470d0a1a0a0000000d49484452"));
        disguised.close();

        const QString path = dir.filePath("chosen.gif");
        QString title;
        QStringList procTypes;
        QString disguisedType;
        QString message;
        WindowExport exporter(*w);
        exporter.SetDialogs({{}, [&](const QString& m) { message = m; }});
        QTimer::singleShot(0, w.get(), [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr) {
                return;
            }
            title = dialog->windowTitle();
            const QAbstractFileIconProvider* icons = dialog->iconProvider();
            disguisedType = icons->type(QFileInfo(disguised.fileName()));
            // Listing /proc asks for the icon and type of every entry.
            auto* model = dialog->findChild<QFileSystemModel*>();
            QSignalSpy loaded(model, &QFileSystemModel::directoryLoaded);
            // Every file shows, as when a name is typed without the filter's pattern.
            dialog->setNameFilter(QStringLiteral("All files (*)"));
            dialog->setDirectory(QStringLiteral("/proc"));
            QVERIFY(loaded.wait(5000));
            const QModelIndex proc = model->index(QStringLiteral("/proc"));
            QDeadlineTimer deadline(5000);
            while (procTypes.isEmpty() && !deadline.hasExpired()) {
                QTest::qWait(20);
                for (int row = 0; row < model->rowCount(proc); ++row) {
                    const QModelIndex entry = model->index(row, 0, proc);
                    model->data(entry, Qt::DecorationRole);
                    if (model->fileName(entry) == QStringLiteral("kmsg")) {
                        procTypes << model->data(model->index(row, 2, proc)).toString();
                    }
                }
            }
            procTypes << icons->type(QFileInfo(QStringLiteral("/proc/kmsg")));
            icons->icon(QFileInfo(QStringLiteral("/proc/kmsg")));
            dialog->setDirectory(dir.path());
            // The name field has the focus, so it is typed into rather than selected.
            dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))
                ->setText(QStringLiteral("chosen.gif"));
            static_cast<QDialog*>(dialog)->accept(); // public there
        });
        QTest::keyClick(w.get(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(title, QStringLiteral("Save the 3 steps of the last run as an animated GIF"));
        QVERIFY(!disguisedType.isEmpty());
        QVERIFY2(disguisedType != QMimeDatabase().mimeTypeForName("image/png").comment(),
                 qPrintable(disguisedType));
        QVERIFY2(procTypes.size() == 2, "/proc/kmsg was not listed");
        QVERIFY2(message.isEmpty(), qPrintable(message));
        QCOMPARE(QImageReader(path).imageCount(), 3);
    }

    // The progress says both counts in one form, grouped in threes like the dialog's title.
    void progressLabel_data() {
        QTest::addColumn<int>("done");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("label");
        QTest::newRow("grouped") << 15429 << 41290 << "Saving 15,429 of 41,290 steps to a.gif";
        QTest::newRow("start") << 0 << 999 << "Saving 0 of 999 steps to a.gif";
        QTest::newRow("one step") << 1 << 1 << "Saving 1 of 1 step to a.gif";
        QTest::newRow("past a thousand") << 1000 << 1001 << "Saving 1,000 of 1,001 steps to a.gif";
    }
    void progressLabel() {
        QFETCH(int, done);
        QFETCH(int, count);
        QFETCH(QString, label);
        QCOMPARE(SaveProgressLabel(static_cast<std::size_t>(done), static_cast<std::size_t>(count),
                                   "a.gif"),
                 label);
    }

    // Opening the real save dialog says nothing on the program's output: no warning of an icon
    // without a picture, each time it opens.
    void saveDialogOpensWithoutWarnings() {
        SleepScript sleeps;
        const std::unique_ptr<frm_SortMain> w = LoadedWindow(*this, sleeps);
        Script().steps = 2;
        SetSleep([&](int) { Click(w->Ui().cmd_Next); });
        Click(w->Ui().cmd_Bubble);
        WindowExport exporter(*w);
        exporter.SetDialogs({{}, [](const QString&) {}});
        static QStringList said;
        said.clear();
        const QtMessageHandler previous =
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
                // The offscreen platform's own remark on every dialog, which X never makes.
                if (text != QStringLiteral("This plugin does not support propagateSizeHints()")) {
                    said << text;
                }
            });
        int opened = 0;
        for (int time = 0; time < 2; ++time) {
            QTimer::singleShot(0, w.get(), [&] {
                if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                    ++opened;
                    dialog->reject();
                }
            });
            QTest::keyClick(w.get(), Qt::Key_S, Qt::ControlModifier);
        }
        qInstallMessageHandler(previous);
        QCOMPARE(opened, 2);
        QVERIFY2(said.isEmpty(), qPrintable(said.join('\n')));
    }

    // The window a save draws in goes away without ending the application's event loop, inside
    // which the window's keys run.
    void savingLeavesTheProgramRunning() {
        frm_SortMain w(Services());
        w.Load();
        QTemporaryDir dir;
        const QString path = dir.filePath("steps.gif");
        bool saved = false;
        QString error;
        QTimer::singleShot(0, &w, [&] {
            saved = SaveStepsAsGif(
                w, SortTable()[1], 2,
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
