// The real program started where no display can be opened.

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

class TestNoDisplay : public QObject {
    Q_OBJECT
private slots:
    // From its build folder, wherever that is, it points to the source tree's run.sh (by
    // its path, or as ./scripts/run.sh from the source tree itself); installed (here a copy
    // of the program in a bin folder of its own) it says what works on any system.
    void saysHowToRunHeadlessAndFails_data() {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<bool>("display");
        QTest::addColumn<QString>("from"); // "source tree", "elsewhere" or "installed"
        QTest::newRow("X11 without a display") << "xcb" << false << "source tree";
        QTest::newRow("unknown platform") << "no-such-platform" << true << "source tree";
        QTest::newRow("default platform without a display") << "" << false << "source tree";
        QTest::newRow("X11 without a display, from another folder")
            << "xcb" << false << "elsewhere";
        QTest::newRow("installed, X11 without a display") << "xcb" << false << "installed";
        QTest::newRow("installed, default platform without a display")
            << "" << false << "installed";
    }
    void saysHowToRunHeadlessAndFails() {
        QFETCH(QString, platform);
        QFETCH(bool, display);
        QFETCH(QString, from);
        QTemporaryDir prefix;
        QString executable = SORTSTEPS_PROGRAM;
        const bool installed = from == "installed";
        if (installed) {
            QVERIFY(QDir(prefix.path()).mkdir("bin"));
            executable = prefix.filePath("bin/sortsteps");
            QVERIFY(QFile::copy(SORTSTEPS_PROGRAM, executable));
        }
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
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
        program.setWorkingDirectory(from == "source tree" ? SORTSTEPS_SOURCE_DIR : prefix.path());
        program.start(executable, {});
        QVERIFY(program.waitForFinished(10000));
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
            const QByteArray script =
                from == "source tree" ? QByteArray("use ./scripts/run.sh,")
                                      : QByteArray("use " SORTSTEPS_SOURCE_DIR "/scripts/run.sh,");
            QVERIFY2(err.contains(script), err.constData());
        }
    }
};

// Without a GUI application object the test itself needs no display.
QTEST_GUILESS_MAIN(TestNoDisplay)
#include "tst_no_display.moc"
