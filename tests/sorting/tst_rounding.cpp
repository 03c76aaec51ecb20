/*
 * Pins down the arithmetic that the array fills and the scroll bar rest on: rounding halves to
 * even, turning generator output into a fraction below 1, scaling that fraction to a height, and
 * mapping element counts to bar positions. Qt Test runs a slot once for every row that the slot of
 * the same name ending in _data adds. The column names and types there must match the QFETCH
 * lines, or the fetch fails at run time. Slots share no state, since each builds the generator it
 * needs.
 */
#include "sorting/array_limits.h"
#include "sorting/fill.h"
#include "sorting/random_source.h"
#include "sorting/rounding.h"

#include <QtTest>

using namespace sortsteps;

class TestRounding : public QObject {
    Q_OBJECT
private slots:
    // 1.5 and 2.5 both give 2, which tells this rule from rounding halves up (2.5 to 3) and from
    // truncating (1.5 to 1). The negative rows tell it from adding 0.5 and taking the floor, which
    // would turn -1.5 into -1.
    void roundsHalvesToEven_data() {
        QTest::addColumn<double>("x");
        QTest::addColumn<qlonglong>("expected");
        QTest::newRow("0.5") << 0.5 << 0LL;
        QTest::newRow("1.5") << 1.5 << 2LL;
        QTest::newRow("2.5") << 2.5 << 2LL;
        QTest::newRow("90.5 spacing at 160") << 90.5 << 90LL;
        QTest::newRow("14479.5 usable width") << 14479.5 << 14480LL;
        QTest::newRow("147.75 left margin") << 147.75 << 148LL;
        QTest::newRow("289.6") << 289.6 << 290LL;
        // Values just beside a half go to the nearer integer; the even rule is for exact ties.
        QTest::newRow("below half") << 3.4999 << 3LL;
        QTest::newRow("above half") << 3.5001 << 4LL;
        QTest::newRow("integer") << 6375.0 << 6375LL;
        QTest::newRow("zero") << 0.0 << 0LL;
        QTest::newRow("-0.5") << -0.5 << 0LL;
        QTest::newRow("-1.5") << -1.5 << -2LL;
        QTest::newRow("-2.5") << -2.5 << -2LL;
        QTest::newRow("-2.6") << -2.6 << -3LL;
    }
    void roundsHalvesToEven() {
        QFETCH(double, x);
        QFETCH(qlonglong, expected);
        QCOMPARE(RoundHalfEven(x), expected);
    }

    // The generator is the standard's mt19937, from its default seed unless given another, and a
    // draw is the top 24 bits of its output over 2^24. The outputs are the published ones (the
    // 10000th of the default seed is the one the C++ standard requires), so they fix the
    // sequence independently of the code.
    void drawsFollowTheStandardEngine_data() {
        // A signed 64-bit column holds every 32-bit seed and still leaves -1 free as the marker.
        QTest::addColumn<qint64>("seed"); // -1: the default
        QTest::addColumn<int>("draw");
        QTest::addColumn<quint32>("output");
        // 3499211612 >> 8 is 13668795, and over 2^24 that makes a draw of about 0.8147.
        QTest::newRow("default seed, first draw") << qint64(-1) << 1 << 3499211612u;
        QTest::newRow("default seed, 10000th draw") << qint64(-1) << 10000 << 4123659995u;
        QTest::newRow("seed 5489 is the default") << qint64(5489) << 1 << 3499211612u;
        QTest::newRow("seed 1, first draw") << qint64(1) << 1 << 1791095845u;
    }
    void drawsFollowTheStandardEngine() {
        QFETCH(qint64, seed);
        QFETCH(int, draw);
        QFETCH(quint32, output);
        // The default constructor is called for the marker, so the built-in seed itself is under
        // test and not a copy of it passed in.
        RandomSource source =
            seed < 0 ? RandomSource() : RandomSource(static_cast<std::uint32_t>(seed));
        // Outside the range of a draw, so a loop that drew nothing could not pass the comparison
        // below.
        float r = -1;
        for (int i = 0; i < draw; ++i) {
            r = source.Next();
            QVERIFY(r >= 0.0f && r < 1.0f);
        }
        // 24 bits over 2^24 is exact in a float.
        QCOMPARE(r, static_cast<float>(output >> 8) / 16777216.0f);
        QCOMPARE(source.Draws(), static_cast<std::uint64_t>(draw));
    }

    void scaledValueRoundsHalvesToEven_data() {
        QTest::addColumn<int>("height");
        QTest::addColumn<float>("r");
        QTest::addColumn<int>("expected");
        // (2^24 - 1) / 2^24, the highest draw there is. Times 6375 it falls about 0.0004 short of
        // 6375 and rounds up to it, so the full height can occur although r stays below 1.
        const float largest = RandomSource::ToUnit(0xFFFFFFFFu);
        QTest::newRow("0") << 6375 << 0.0f << 0;
        QTest::newRow("product below 0.5") << 6375 << 0.4f / 6375 << 0;
        QTest::newRow("largest r reaches the height") << 6375 << largest << 6375;
        QTest::newRow("3187.5 rounds to even") << 6375 << 0.5f << 3188;
        QTest::newRow("1593.75") << 6375 << 0.25f << 1594;
        QTest::newRow("2.5 rounds to even") << 5 << 0.5f << 2;
        QTest::newRow("1.5 rounds to even") << 3 << 0.5f << 2;
        QTest::newRow("0.5 rounds to even") << 1 << 0.5f << 0;
    }
    void scaledValueRoundsHalvesToEven() {
        QFETCH(int, height);
        QFETCH(float, r);
        QFETCH(int, expected);
        QCOMPARE(static_cast<int>(ScaledValue(height, r)), expected);
    }

    // The scroll bar's position for an array of any length the tools accept: the nearest count
    // the bar can show, halves to even.
    void positionOfCount_data() {
        // Ten elements make one position. 2 and 5 would round to 0 (0.2, and the tie 0.5 to even),
        // so their rows also fix the lower limit at position 1.
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("position");
        QTest::newRow("fewest values, below the bar") << 2 << 1;
        QTest::newRow("half of the first step") << 5 << 1;
        QTest::newRow("15 rounds up to even") << 15 << 2;
        QTest::newRow("25 rounds down to even") << 25 << 2;
        QTest::newRow("26") << 26 << 3;
        QTest::newRow("start-up count") << 50 << 5;
        QTest::newRow("399") << 399 << 40;
        QTest::newRow("most elements") << 400 << 40;
    }
    void positionOfCount() {
        QFETCH(int, count);
        QFETCH(int, position);
        QCOMPARE(PositionOfCount(count), position);
    }

    // The round trip shows that no two positions share a count: if two did, PositionOfCount could
    // give back just one of them.
    void everyCountHasItsOwnPosition() {
        for (int p = kFirstCountPosition; p <= kLastCountPosition; ++p) {
            QVERIFY(IsElementCount(CountAtPosition(p)));
            QCOMPARE(PositionOfCount(CountAtPosition(p)), p);
        }
    }

    // Dropping the low 8 bits matters at the top end: 0xFFFFFFFF as a whole would round to 2^32 in
    // a float and give exactly 1.
    void unitScaleStaysBelowOne() {
        QCOMPARE(RandomSource::ToUnit(0u), 0.0f);
        QVERIFY(RandomSource::ToUnit(0xFFFFFFFFu) < 1.0f);
        QCOMPARE(RandomSource::ToUnit(0x80000000u), 0.5f);
    }
};

// A main without an application object, as nothing here needs an event loop. The moc include after
// it is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_APPLESS_MAIN(TestRounding)
#include "tst_rounding.moc"
