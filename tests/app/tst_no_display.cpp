// The real program started where no display can be opened.

#include <QProcess>
#include <QtTest>

class TestNoDisplay : public QObject {
    Q_OBJECT
private slots:
    void saysHowToRunHeadlessAndFails_data() {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<bool>("display");
        QTest::newRow("X11 without a display") << "xcb" << false;
        QTest::newRow("unknown platform") << "no-such-platform" << true;
        QTest::newRow("default platform without a display") << "" << false;
    }
    void saysHowToRunHeadlessAndFails() {
        QFETCH(QString, platform);
        QFETCH(bool, display);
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
        program.start(SORTSTEPS_PROGRAM, {});
        QVERIFY(program.waitForFinished(10000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 1);
        QCOMPARE(program.readAllStandardOutput(), QByteArray());
        const QByteArray err = program.readAllStandardError();
        QCOMPARE(err.count('\n'), 1);
        QVERIFY2(err.startsWith("sortsteps: no display could be opened") &&
                     err.contains("./scripts/run.sh"),
                 err.constData());
    }
};

QTEST_GUILESS_MAIN(TestNoDisplay)
#include "tst_no_display.moc"
