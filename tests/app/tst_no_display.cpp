// The real program started where no display can be opened.

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// Each data row sets a Qt platform name, whether DISPLAY is kept and where the executable sits;
// the test then runs the program as a child process with that environment and checks its exit
// code, its silent standard output and its one line on standard error.
class TestNoDisplay : public QObject {
    Q_OBJECT
private slots:
    // From the build folder it points to the source tree's run.sh; installed (here a copy of
    // the program in a bin folder of its own) it says what works on any system.
    void saysHowToRunHeadlessAndFails_data() {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<bool>("display");
        QTest::addColumn<bool>("installed");
        QTest::newRow("X11 without a display") << "xcb" << false << false;
        // DISPLAY stays as inherited here, so the platform name alone has to make the start fail.
        QTest::newRow("unknown platform") << "no-such-platform" << true << false;
        QTest::newRow("default platform without a display") << "" << false << false;
        QTest::newRow("installed, X11 without a display") << "xcb" << false << true;
        QTest::newRow("installed, default platform without a display") << "" << false << true;
    }
    void saysHowToRunHeadlessAndFails() {
        QFETCH(QString, platform);
        QFETCH(bool, display);
        QFETCH(bool, installed);
        QTemporaryDir prefix;
        QString executable = SORTSTEPS_PROGRAM;
        if (installed) {
            QVERIFY(QDir(prefix.path()).mkdir("bin"));
            executable = prefix.filePath("bin/sortsteps");
            // QFile::copy carries the permissions over, so the copy can be executed; the temporary
            // folder goes when prefix leaves scope.
            QVERIFY(QFile::copy(SORTSTEPS_PROGRAM, executable));
        }
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // An inherited Wayland display or platform choice could let the rows with an empty
        // platform open a window instead of failing.
        env.remove("WAYLAND_DISPLAY");
        env.remove("QT_QPA_PLATFORM");
        if (!display) {
            env.remove("DISPLAY");
        }
        if (!platform.isEmpty()) {
            env.insert("QT_QPA_PLATFORM", platform);
        }
        QProcess program;
        program.setProcessEnvironment(env);
        program.start(executable, {});
        QVERIFY(program.waitForFinished(10000));
        // The exit code means something only after a normal exit; an abort, Qt's usual end when no
        // platform plugin loads, would stop here.
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 1);
        QCOMPARE(program.readAllStandardOutput(), QByteArray());
        const QByteArray err = program.readAllStandardError();
        QCOMPARE(err.count('\n'), 1);
        QVERIFY2(err.startsWith("sortsteps: no display could be opened"), err.constData());
        if (installed) {
            QVERIFY2(!err.contains("run.sh") && err.contains("xvfb-run sortsteps"),
                     err.constData());
        } else {
            QVERIFY2(err.contains("./scripts/run.sh"), err.constData());
        }
    }
};

// Without a GUI application object the test itself needs no display.
QTEST_GUILESS_MAIN(TestNoDisplay)
#include "tst_no_display.moc"
