// How long the voice takes, and which texts go to it when: the user's at once, auto-play's
// once the voice should be done, the newest of them replacing one that still waits.

#include "lesson/speech_pace.h"

#include "lesson/auto_play.h"

#include <QtTest>

using namespace sortsteps;

namespace {

QString Q(const std::optional<std::string>& text) {
    return text ? QString::fromStdString(*text) : QStringLiteral("(nothing)");
}

} // namespace

class TestSpeechPace : public QObject {
    Q_OBJECT

private slots:
    void speakingTime_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("words");
        QTest::newRow("words") << "Swap 4 and 7." << 4;
        QTest::newRow("numbers as they are read")
            << "Compare 10 and 9, 300 and 900." << 9;       // three hundred, nine hundred
        QTest::newRow("a four-digit value") << "2689" << 6; // two thousand six hundred eighty nine
        QTest::newRow("round numbers") << "2000 40 21 100" << 2 + 1 + 2 + 2;
        QTest::newRow("punctuation says nothing") << "Pass 1 done , - ." << 3;
        QTest::newRow("empty") << "" << 0;
    }
    void speakingTime() {
        QFETCH(QString, text);
        QFETCH(int, words);
        QCOMPARE(SpeakingMilliseconds(text.toStdString()), words * 60'000 / 175);
    }

    void theUsersTextGoesAtOnce() {
        SpeechPace pace;
        QCOMPARE(Q(pace.Offer("Compare 10 and 9, 300 and 900.", 0, true)),
                 QString("Compare 10 and 9, 300 and 900."));
        // A key stops the voice, so the next one goes at once, however soon.
        QCOMPARE(Q(pace.Offer("Swap 4 and 7.", 100, true)), QString("Swap 4 and 7."));
        QVERIFY(!pace.DueAt());
    }

    // Auto-play at 5 steps a second with texts of 3.3 s: each step that comes while the voice
    // is busy replaces the one waiting, and the newest goes when the voice is done.
    void autoPlayKeepsPace() {
        SpeechPace pace;
        const std::string first = "Compare 10 and 9, 300 and 900.";
        const std::int64_t busy = 250 + SpeakingMilliseconds(first);
        QCOMPARE(Q(pace.Offer(first, 0, false)), QString::fromStdString(first));
        QVERIFY(!pace.Offer("Compare 9 and 8, 300 and 1200.", 200, false));
        QVERIFY(!pace.Offer("Compare 8 and 7, 300 and 4000.", 400, false));
        QCOMPARE(pace.DueAt(), std::optional<std::int64_t>(busy));
        QVERIFY(!pace.TakeDue(busy - 1));
        QCOMPARE(Q(pace.TakeDue(busy)), QString("Compare 8 and 7, 300 and 4000."));
        QVERIFY(!pace.DueAt());
        QVERIFY(!pace.TakeDue(busy + 10'000));
        // Once the voice is free again, the next step goes as it comes.
        QVERIFY(pace.Offer("Swap 4 and 7.", 2 * busy + 5000, false));
    }

    // At every auto-play speed, with steps of large values (about 5 s each at 175 words a
    // minute), every step said begins at most 2 s after it was drawn, and the voice is kept
    // busy: a step goes to it at most one interval after it is free.
    void everySpeedKeepsTheLagUnderTwoSeconds_data() {
        QTest::addColumn<int>("stepsPerSecond");
        for (const int speed : kAutoPlaySpeeds) {
            QTest::newRow(qPrintable(QString("%1 steps/s").arg(speed))) << speed;
        }
    }
    void everySpeedKeepsTheLagUnderTwoSeconds() {
        QFETCH(int, stepsPerSecond);
        const std::int64_t interval = 1000 / stepsPerSecond;
        SpeechPace pace;
        std::int64_t drawnAt = 0;
        int said = 0;
        std::int64_t worst = 0;
        for (std::int64_t now = 0; now <= 60'000; now += 10) {
            std::optional<std::string> text = pace.TakeDue(now);
            if (now % interval == 0) {
                drawnAt = now;
                text = pace.Offer("Compare 10 and 9, 6375 and 2689.", now, false);
            }
            if (text) {
                ++said;
                worst = std::max(worst, now - drawnAt);
            }
        }
        const std::int64_t each = 250 + SpeakingMilliseconds("Compare 10 and 9, 6375 and 2689.");
        qInfo("%d steps/s: %d said in 60 s, the longest lag %lld ms", stepsPerSecond, said,
              static_cast<long long>(worst));
        QVERIFY2(worst < 2000, qPrintable(QString::number(worst)));
        QVERIFY2(said >= 60'000 / (each + interval), qPrintable(QString::number(each)));
    }

    // The user's key while a step waits: the key's answer goes, the waiting step is dropped.
    void aKeyDropsTheWaitingStep() {
        SpeechPace pace;
        QVERIFY(pace.Offer("Compare 10 and 9, 300 and 900.", 0, false));
        QVERIFY(!pace.Offer("Compare 9 and 8, 300 and 1200.", 500, false));
        QCOMPARE(Q(pace.Offer("Paused at step 2 of 54.", 600, true)),
                 QString("Paused at step 2 of 54."));
        QVERIFY(!pace.DueAt());
        QVERIFY(!pace.TakeDue(100'000));
    }
};

QTEST_GUILESS_MAIN(TestSpeechPace)
#include "tst_speech_pace.moc"
