// Every program's --help (and the window's --version) where standard output cannot take it:
// status 1 and the one line saying so, as for any other output that is lost; where it can,
// the text and status 0.

#include <QFileInfo>
#include <QProcess>
#include <QtTest>

class TestTextOutput : public QObject {
    Q_OBJECT
private slots:
    void fullOutputFails_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("option");
        QTest::addColumn<QByteArray>("starts"); // the text on a standard output that takes it
        const QStringList programs{WINDOW_EXE, TRACE_EXE, RENDER_EXE, CHART_EXE, BENCH_EXE};
        for (const QString& path : programs) {
            const QString name = QFileInfo(path).fileName();
            QTest::newRow(qPrintable(name + " --help"))
                << path << "--help" << ("Usage: " + name.toUtf8() + ' ');
        }
        QTest::newRow("sortsteps --version")
            << QStringLiteral(WINDOW_EXE) << "--version" << QByteArray("sortsteps ");
    }
    void fullOutputFails() {
        QFETCH(QString, program);
        QFETCH(QString, option);
        QFETCH(QByteArray, starts);
        const QString name = QFileInfo(program).fileName();

        QProcess full;
        full.setStandardOutputFile(QStringLiteral("/dev/full"));
        full.start(program, {option});
        QVERIFY(full.waitForFinished(30000));
        QCOMPARE(full.exitStatus(), QProcess::NormalExit);
        QCOMPARE(full.exitCode(), 1);
        QCOMPARE(full.readAllStandardError(),
                 name.toUtf8() + ": cannot write to standard output\n");

        QProcess taken;
        taken.start(program, {option});
        QVERIFY(taken.waitForFinished(30000));
        QCOMPARE(taken.exitCode(), 0);
        QVERIFY2(taken.readAllStandardOutput().startsWith(starts), qPrintable(name));
        QCOMPARE(taken.readAllStandardError(), QByteArray());
    }
};

QTEST_GUILESS_MAIN(TestTextOutput)
#include "tst_text_output.moc"
