// A window manager's close of the window (its title bar's close button) while a dialog of Ctrl+S
// is open (the save dialog, its question whether to replace a file, the save's progress, a
// message) ends the program at once with status 0, as at any other moment: a save under way
// stops, leaves no file and says so on standard error.

#include "x_session.h"

using namespace x11;

namespace {

// Clicks the close button of the window's title bar, which openbox puts at its right end: the
// manager then asks the program to close the window (WM_DELETE_WINDOW).
void ClickCloseButton(const XServer& x, const Program& p) {
    const QRect client = p.Client();
    const QList<int> frame = p.FrameExtents(); // left, right, top, bottom
    const int right = client.right() + (frame.size() == 4 ? frame[1] : 0);
    const int titleMiddle = client.top() - (frame.size() == 4 ? frame[2] / 2 : 10);
    x.Tool("xdotool",
           {"mousemove", QString::number(right - 9), QString::number(titleMiddle), "click", "1"});
}

QStringList VisibleWindows(const XServer& x, const QString& name) {
    return QString::fromLatin1(x.Tool("xdotool", {"search", "--onlyvisible", "--name", name}))
        .split('\n', Qt::SkipEmptyParts);
}

// The windows of that name on screen that are not among known, once there are any (or none).
QStringList AwaitNewWindows(const XServer& x, const QString& name, const QStringList& known,
                            int ms = 15000) {
    QDeadlineTimer deadline(ms);
    QStringList found;
    do {
        found.clear();
        for (const QString& w : VisibleWindows(x, name)) {
            if (!known.contains(w)) {
                found << w;
            }
        }
        if (!found.isEmpty()) {
            break;
        }
        QTest::qWait(50);
    } while (!deadline.hasExpired());
    return found;
}

enum class Dialog { SaveDialog, ReplaceQuestion, Progress, CancelledMessage, NothingToSave };

} // namespace

Q_DECLARE_METATYPE(Dialog)

class TestX11SaveClose : public QObject {
    Q_OBJECT
    XServer x;

    void Key(const QString& keys) { x.Tool("xdotool", {"key", "--clearmodifiers", keys}); }

    // Presses Ctrl+S until the save dialog's title has words (the run has reached its first
    // step, or its end): a message that there is nothing to save yet is answered and the key
    // pressed again. Returns the dialog's window, or nothing.
    QString OpenSaveDialog(const QString& main, const QString& words) {
        for (int attempt = 0; attempt < 40; ++attempt) {
            Key("ctrl+s");
            const QStringList dialogs = AwaitNewWindows(x, "^Save the |^Next$", {main}, 5000);
            if (dialogs.isEmpty()) {
                continue;
            }
            const QString dialog = dialogs.first();
            x.Tool("xdotool", {"windowactivate", "--sync", dialog});
            if (x.Tool("xdotool", {"getwindowname", dialog}).contains(words.toLatin1())) {
                return dialog;
            }
            Key("Escape"); // a message, or the steps of a run not yet ended
            AwaitNewWindows(x, "^Save the |^Next$", {main, dialog}, 300);
            QTest::qWait(200);
        }
        return {};
    }

private slots:
    void initTestCase() { QVERIFY2(x.Start(true), "Xvfb and openbox did not start"); }

    void closeDuringTheSave_data() {
        QTest::addColumn<Dialog>("dialog");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("said");
        // Step 1 of a Bubble Sort of 10 waits for Next: Ctrl+S saves the step shown so far.
        const QStringList bubble{"--count", "10", "--sort", "bubble"};
        // Thousands of steps of a Shell Sort of 400, run to its end unseen: a save long enough
        // to be under way when the close comes.
        const QStringList shell{"--count", "400", "--sort", "shell"};
        QTest::newRow("save dialog") << Dialog::SaveDialog << bubble << "";
        QTest::newRow("replace question") << Dialog::ReplaceQuestion << bubble << "";
        QTest::newRow("progress") << Dialog::Progress << shell
                                  << "not written: the window was closed";
        QTest::newRow("cancelled message") << Dialog::CancelledMessage << shell << "";
        // At start-up there is nothing to save, which a message says.
        QTest::newRow("nothing to save") << Dialog::NothingToSave << QStringList{} << "";
    }
    void closeDuringTheSave() {
        QFETCH(Dialog, dialog);
        QFETCH(QStringList, arguments);
        QFETCH(QString, said);
        QTemporaryDir dir;
        const QString path = dir.filePath("steps.gif");
        if (dialog == Dialog::ReplaceQuestion) {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old");
        }

        Program p(x);
        QVERIFY2(p.Start(arguments, true), "the program showed no window");
        // The main window's caption, which the progress and the messages take too.
        const QString main = p.Window();
        const bool saves = dialog != Dialog::NothingToSave;
        const bool ended = dialog == Dialog::Progress || dialog == Dialog::CancelledMessage;
        if (ended) {
            // Once the sort waits for its first step: hide the steps and run to the end.
            QVERIFY2(!OpenSaveDialog(main, "shown so far").isEmpty(), "the sort did not start");
            Key("Escape");
            Key("s");
            Key("f");
        }
        QString window; // the dialog open when the window is closed
        if (saves) {
            window = OpenSaveDialog(main, ended ? "of the last run" : "shown so far");
            QVERIFY2(!window.isEmpty(), "no save dialog came up");
        } else {
            QVERIFY(AwaitNewWindows(x, "^Next$", {main}, 0).isEmpty());
            Key("ctrl+s");
            window = AwaitNewWindows(x, "^Next$", {main}).value(0);
            QVERIFY2(!window.isEmpty(), "no message came up");
        }
        if (dialog != Dialog::SaveDialog && saves) {
            x.Tool("xdotool", {"key", "ctrl+a"});
            x.Tool("xdotool", {"type", "--delay", "20", path});
            x.Tool("xdotool", {"key", "Return"});
        }
        if (dialog == Dialog::ReplaceQuestion) {
            window = AwaitNewWindows(x, "^Save the ", {window}).value(0);
            QVERIFY2(!window.isEmpty(), "no question came up");
        }
        if (ended) {
            window = AwaitNewWindows(x, "^Next$", {main}).value(0);
            QVERIFY2(!window.isEmpty(), "no progress came up");
        }
        if (dialog == Dialog::CancelledMessage) {
            x.Tool("xdotool", {"windowactivate", "--sync", window});
            Key("Escape");
            window = AwaitNewWindows(x, "^Next$", {main, window}).value(0);
            QVERIFY2(!window.isEmpty(), "no message came up after the cancel");
        }

        ClickCloseButton(x, p);
        QVERIFY2(p.Process().waitForFinished(10000), "still running 10 s after the close");
        QCOMPARE(p.Process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.Process().exitCode(), 0);

        const QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        if (dialog == Dialog::ReplaceQuestion) {
            QCOMPARE(left, QStringList{"steps.gif"});
            QFile old(path);
            QVERIFY(old.open(QIODevice::ReadOnly));
            QCOMPARE(old.readAll(), QByteArray("old"));
        } else {
            QVERIFY2(left.isEmpty(), qPrintable(left.join(' ')));
        }
        const QString errors = p.Errors();
        if (said.isEmpty()) {
            QVERIFY2(!errors.contains("not written"), qPrintable(errors));
        } else {
            QVERIFY2(errors.contains(path + " " + said), qPrintable(errors));
        }
    }
};

QTEST_MAIN(TestX11SaveClose)
#include "tst_x11_save_close.moc"
