// A blind student's lesson with the real Orca screen reader: keys only, and what Orca spoke,
// as speech-dispatcher's logging synthesizer wrote it down. Runs inside with_screen_reader.sh,
// which starts the X server, the buses, speech-dispatcher and Orca, and names the log.

#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

namespace {

// One utterance as the synthesizer logged it: when it began and ended (ms since the epoch; no
// end where it was cut off) and its text.
struct Utterance {
    qint64 start = 0;
    qint64 end = -1;
    QString text;
};

qint64 Now() {
    return QDateTime::currentMSecsSinceEpoch();
}

qint64 Millis(const QString& seconds) {
    return qRound64(seconds.toDouble() * 1000);
}

QList<Utterance> ReadLog() {
    QFile file(qEnvironmentVariable("SCREEN_READER_LOG"));
    QList<Utterance> spoken;
    if (!file.open(QIODevice::ReadOnly)) {
        return spoken;
    }
    for (const QString& line : QString::fromUtf8(file.readAll()).split('\n')) {
        if (line.startsWith("START ")) {
            const QString rest = line.mid(6);
            spoken.append({Millis(rest.section(' ', 0, 0)), -1, rest.section(' ', 1).trimmed()});
        } else if (line.startsWith("END ") && !spoken.isEmpty() && spoken.last().end < 0) {
            spoken.last().end = Millis(line.mid(4));
        }
    }
    return spoken;
}

QString Transcript(const QList<Utterance>& spoken) {
    QStringList lines;
    for (const Utterance& u : spoken) {
        lines << QString("%1%2 %3").arg(u.start).arg(u.end < 0 ? " (cut off)" : "").arg(u.text);
    }
    return lines.join('\n');
}

// The values shown; Bubble Sort's first steps compare elements 10 and 9, 9 and 8, and so on.
const QStringList kValues{"5000", "4800", "1000", "2200", "3100",
                          "600",  "4000", "1200", "900",  "300"};

} // namespace

class TestX11ScreenReader : public QObject {
    Q_OBJECT
    QProcess program;
    QString window;

    QByteArray Tool(const QStringList& args) {
        QProcess p;
        p.start("xdotool", args);
        if (!p.waitForFinished(10000)) {
            p.kill();
            p.waitForFinished();
        }
        return p.readAllStandardOutput();
    }

    // Presses a key on the program's window and returns when it was pressed.
    qint64 Press(const QString& key) {
        const qint64 at = Now();
        Tool({"key", "--clearmodifiers", key});
        return at;
    }

    // Waits until Orca has said nothing new for quietMs and has finished what it was saying.
    void WaitForQuiet(int quietMs = 1000, int limitMs = 20000) {
        QElapsedTimer t;
        t.start();
        int count = -1;
        qint64 since = Now();
        while (t.elapsed() < limitMs) {
            const QList<Utterance> spoken = ReadLog();
            if (spoken.size() != count) {
                count = spoken.size();
                since = Now();
            } else if (Now() - since >= quietMs && (spoken.isEmpty() || spoken.last().end >= 0)) {
                return;
            }
            QTest::qWait(50);
        }
    }

    // The first utterance that began after from and matches pattern, once it has ended (or the
    // time is up); the utterances before it are left in before. With toEnd false, as soon as
    // it has begun.
    Utterance WaitForSpeech(qint64 from, const QRegularExpression& pattern,
                            QList<Utterance>* before = nullptr, int limitMs = 10000,
                            bool toEnd = true) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < limitMs) {
            QList<Utterance> seen;
            for (const Utterance& u : ReadLog()) {
                if (u.start < from) {
                    continue;
                }
                if (pattern.match(u.text).hasMatch() && (u.end >= 0 || !toEnd)) {
                    if (before) {
                        *before = seen;
                    }
                    return u;
                }
                seen << u;
            }
            QTest::qWait(20);
        }
        return {};
    }

    // Orca's speech of one key's effect begins within 1.5 s of the key, and says no
    // punctuation aloud (Orca's default reads a colon, a semicolon or a dash as a word).
    void ExpectSpoken(qint64 key, const QString& pattern, const char* what) {
        const QRegularExpression re(pattern);
        const Utterance u = WaitForSpeech(key, re, nullptr, 6000, false);
        QVERIFY2(u.start > 0, qPrintable(QString("%1: not spoken; Orca said since the key:\n%2")
                                             .arg(what, Transcript(Since(key)))));
        const qint64 delay = u.start - key;
        qInfo("%s: began %lld ms after its key: \"%s\"", what, delay, qPrintable(u.text));
        QVERIFY2(delay <= 1500,
                 qPrintable(QString("%1 began %2 ms after its key").arg(what).arg(delay)));
        QVERIFY2(!u.text.contains(QRegularExpression("[:;]|\\.\\.\\.| - ")), qPrintable(u.text));
    }

    // Waits until ms after from.
    static void WaitUntil(qint64 from, int ms) {
        while (Now() < from + ms) {
            QTest::qWait(20);
        }
    }

    static QList<Utterance> Since(qint64 from) {
        QList<Utterance> after;
        for (const Utterance& u : ReadLog()) {
            if (u.start >= from) {
                after << u;
            }
        }
        return after;
    }

private slots:
    void initTestCase() {
        QVERIFY2(!qEnvironmentVariable("SCREEN_READER_LOG").isEmpty(),
                 "run by with_screen_reader.sh");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "xcb");
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(SORTSTEPS_PROGRAM, {"--values", kValues.join(',')});
        QVERIFY(program.waitForStarted(5000));
        window =
            QString::fromLatin1(Tool({"search", "--sync", "--name", "^Next$"})).section('\n', 0, 0);
        QVERIFY(!window.isEmpty());
        // Orca names the window by the program, then the button that has the focus.
        const Utterance named = WaitForSpeech(0, QRegularExpression("^sortsteps"), nullptr, 15000);
        QVERIFY2(named.start > 0, qPrintable(Transcript(ReadLog())));
        WaitForQuiet();
        const QString all = Transcript(ReadLog());
        QVERIFY2(!all.contains(
                     QRegularExpression("^\\d+ Next\\.?$", QRegularExpression::MultilineOption)),
                 qPrintable(all));
    }

    void cleanupTestCase() {
        if (program.state() != QProcess::NotRunning) {
            program.terminate();
            if (!program.waitForFinished(10000)) {
                program.kill();
                program.waitForFinished();
            }
        }
        qInfo("What Orca said:\n%s", qPrintable(Transcript(ReadLog())));
    }

    // From a control that stays enabled (Hide Steps), the key 2 starts Bubble Sort: the title
    // and step 1 begin within 1.5 s of the key, before the focus move to Next is said; steps
    // 2 to 4 by Right, the keys 2.5 s apart, each begin within 1.5 s of their key.
    void theFirstStepsFollowTheirKeys() {
        bool onShow = false;
        for (int tab = 0; tab < 20 && !onShow; ++tab) {
            const qint64 at = Press("Tab");
            onShow = WaitForSpeech(at, QRegularExpression("^(Hide Steps|Show Steps)"), nullptr,
                                   2000, false)
                         .start > 0;
        }
        QVERIFY2(onShow, "Tab never reached Hide Steps");
        WaitForQuiet();
        qint64 key = Press("2");
        ExpectSpoken(key, "^Bubble Sort\\. Compare 10 and 9, 300 and 900\\.$", "title and step 1");
        // The focus went straight to Next: no disabled button was spoken on the way.
        for (const Utterance& u : Since(key)) {
            QVERIFY2(!u.text.contains("push button") || u.text == "Next push button.",
                     qPrintable(Transcript(Since(key))));
        }
        for (int step = 2; step <= 4; ++step) {
            WaitUntil(key, 2500);
            const int j = 11 - step;
            key = Press("Right");
            ExpectSpoken(key, QString("^Compare %1 and %2, \\d+ and \\d+\\.$").arg(j).arg(j - 1),
                         qPrintable(QString("step %1").arg(step)));
        }
        WaitUntil(key, 2500);
    }

    void backTellsStepThreeOfFour() {
        const qint64 key = Press("Left");
        ExpectSpoken(key, "^Step 3 of 4\\. Compare 8 and 7, ", "Back");
        WaitForQuiet(700);
    }

    // Orca's review keys: keypad 6 (next word) and keypad 1 (previous character) neither step
    // nor finish the sort. The next Right still walks from step 3 to step 4 of 4.
    void keypadKeysDoNothingToTheSort() {
        const qint64 from = Now();
        Press("KP_6");
        WaitForQuiet(700);
        Press("KP_1");
        WaitForQuiet(700);
        for (const Utterance& u : Since(from)) {
            QVERIFY2(!u.text.contains(QRegularExpression("Compare|^Step |sorted")),
                     qPrintable(Transcript(Since(from))));
        }
        qint64 key = Press("Right");
        ExpectSpoken(key, "^Step 4 of 4\\. Compare 7 and 6, ", "Right after the keypad");
        // On to step 10, the end of pass 1, which says what it put in place.
        for (int step = 5; step <= 10; ++step) {
            WaitUntil(key, 1000);
            key = Press("Right");
        }
        ExpectSpoken(key, "^Pass 1 done, element 1 in place\\.$", "the end of pass 1");
        WaitForQuiet(700);
    }

    // Auto-play at 2 steps a second for 20 s: every step Orca begins to say was drawn at most
    // 2 s before (step k is drawn k - 10 intervals after the key A, on step 10; later where the
    // run falls behind, which only makes the lag smaller), and at least five steps are heard. P
    // then tells where it stopped.
    void autoPlayKeepsPaceWithTheVoice() {
        const qint64 key = Press("a");
        WaitUntil(key, 20000);
        const qint64 pause = Press("p");
        ExpectSpoken(pause, "^Paused at step \\d+ of \\d+\\.$", "P");
        // Bubble Sort of the ten values, step by step as it says them: pass p compares
        // elements 10 down to p + 1 (and swaps a pair out of order after the step), then ends.
        // The values tell apart the passes that compare the same pair.
        QStringList steps{""};
        QList<int> v{0};
        for (const QString& value : kValues) {
            v << value.toInt();
        }
        for (int pass = 1; pass <= 9; ++pass) {
            for (int j = 10; j > pass; --j) {
                steps << QString("Compare %1 and %2, %3 and %4.")
                             .arg(j)
                             .arg(j - 1)
                             .arg(v[j])
                             .arg(v[j - 1]);
                if (v[j] < v[j - 1]) {
                    v.swapItemsAt(j, j - 1);
                }
            }
            steps << QString("Pass %1 done,").arg(pass);
        }
        QStringList heard;
        int step = 10;
        for (const Utterance& u : Since(key)) {
            if (u.start >= pause) {
                break;
            }
            int k = step + 1;
            while (k < steps.size() && !u.text.startsWith(steps[k])) {
                ++k;
            }
            if (k >= steps.size()) {
                continue;
            }
            step = k;
            const qint64 drawn = key + (step - 10) * 500;
            const qint64 lag = u.start - drawn;
            heard << QString("step %1 %2 ms").arg(step).arg(lag);
            QVERIFY2(lag <= 2000, qPrintable(QString("step %1 said %2 ms after it was drawn\n%3")
                                                 .arg(step)
                                                 .arg(lag)
                                                 .arg(Transcript(Since(key)))));
        }
        qInfo("Auto-play, heard: %s", qPrintable(heard.join(", ")));
        QVERIFY2(heard.size() >= 5, qPrintable(Transcript(Since(key))));
        WaitForQuiet(700);
    }

    void finishTellsTheEnd() {
        const qint64 key = Press("f");
        ExpectSpoken(key, "^Bubble Sort, \\d+ steps, sorted\\.$", "the end of the run");
        WaitForQuiet(700);
    }

    // The count bar, given the focus by Tab, changes the count by Right: the new count is said
    // (a fill then leaves the focus on the bar, so nothing drowns it out).
    void theCountAfterTheBarIsSpoken() {
        bool onBar = false;
        for (int tab = 0; tab < 20 && !onBar; ++tab) {
            const qint64 at = Press("Tab");
            onBar =
                WaitForSpeech(at, QRegularExpression("scroll bar"), nullptr, 2000, false).start > 0;
        }
        QVERIFY2(onBar, "Tab never reached the count bar");
        WaitForQuiet();
        const qint64 key = Press("Right");
        ExpectSpoken(key, "^20 elements\\.?$", "the count");
        WaitForQuiet(700);
    }

    // Quick Sort by its key 8 from the count bar: the title and the pivot within 1.5 s of the
    // key, then its next three steps by Right, the keys 2.5 s apart.
    void quickSortIsHeardFromItsFirstStep() {
        qint64 key = Press("8");
        ExpectSpoken(key, "^Quick Sort\\. Pivot \\d+, \\d+\\.$", "Quick Sort's title and step 1");
        const QStringList next{
            "^Pivot to the end, \\d+\\.$",
            "^(Out of place, \\d+ and \\d+, \\d+ and \\d+|Pivot in place at \\d+)\\.$",
            "^(Swap \\d+ and \\d+|Pivot Element, element \\d+, \\d+)\\.$"};
        for (int step = 2; step <= 4; ++step) {
            WaitUntil(key, 2500);
            key = Press("Right");
            ExpectSpoken(key, next[step - 2],
                         qPrintable(QString("Quick Sort's step %1").arg(step)));
        }
        WaitUntil(key, 2500);
        ExpectSpoken(Press("f"), "^Quick Sort, \\d+ steps, sorted\\.$", "Quick Sort's end");
        WaitForQuiet(700);
    }

    // Listened to all along, the program still ends cleanly (under the sanitizers: with
    // nothing to report).
    void theProgramEndsCleanly() {
        program.terminate();
        QVERIFY(program.waitForFinished(15000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
    }
};

QTEST_GUILESS_MAIN(TestX11ScreenReader)
#include "tst_x11_screen_reader.moc"
