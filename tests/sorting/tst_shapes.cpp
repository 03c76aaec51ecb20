// The shapes an array can be filled in: the random one exactly the window's fill, the others as
// their names promise, each from the draws it is said to take, and the best and worst cases
// they are there to show.

#include "sorting/fill.h"
#include "sorting/random_source.h"
#include "sorting/recording_steps.h"
#include "sorting/shapes.h"
#include "sorting/sort_table.h"

#include <QtTest>

#include <algorithm>
#include <numeric>
#include <set>

using namespace sortsteps;

namespace {

std::size_t StepsOf(const char* sort, Values values, RandomSource random) {
    RecordingSteps steps;
    FindSort(sort)->procedure(values, steps, random);
    return steps.StepCount();
}

} // namespace

class TestShapes : public QObject {
    Q_OBJECT

private slots:
    void namesReadBack() {
        for (const ShapeName& entry : ShapeNames()) {
            QCOMPARE(FindShape(entry.name), std::optional<Shape>(entry.shape));
            QCOMPARE(NameOf(entry.shape), entry.name);
        }
        QCOMPARE(ShapeNames().front().shape, Shape::Random);
        QVERIFY(!FindShape("Ascending"));
        QVERIFY(!FindShape(""));
    }

    // Every whole number from 0 to count - 1 comes from as many of the 2^24 values a draw can
    // take as any other: a draw that falls exactly on a boundary goes to the even side, so two
    // numbers differ by at most one at each of their two ends.
    void uniformIndexIsEven_data() {
        QTest::addColumn<int>("count");
        QTest::newRow("2") << 2;
        QTest::newRow("5 levels") << kFewDistinctLevels;
        QTest::newRow("399 neighbours") << 399;
    }

    void uniformIndexIsEven() {
        QFETCH(int, count);
        std::vector<std::uint32_t> hits(static_cast<std::size_t>(count), 0);
        for (std::uint32_t top = 0; top < (1u << 24); ++top) {
            const int index = UniformIndex(count, RandomSource::ToUnit(top << 8));
            QVERIFY(index >= 0 && index < count);
            ++hits[static_cast<std::size_t>(index)];
        }
        const auto [fewest, most] = std::minmax_element(hits.begin(), hits.end());
        QVERIFY2(*most - *fewest <= 2, qPrintable(QString("%1 to %2").arg(*fewest).arg(*most)));
    }

    // With the random shape nothing differs from today's start-up array: values and draws.
    void randomIsTheWindowsFill_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<std::uint32_t>("seed");
        QTest::newRow("start-up") << 50 << RandomSource::kDefaultSeed;
        QTest::newRow("400, seed 9") << 400 << 9u;
        QTest::newRow("2") << 2 << 1u;
    }

    void randomIsTheWindowsFill() {
        QFETCH(int, count);
        QFETCH(std::uint32_t, seed);
        RandomSource today(seed);
        RandomSource shaped(seed);
        QCOMPARE(StartupArray(count, Shape::Random, shaped), StartupArray(count, today));
        QCOMPARE(shaped.Draws(), today.Draws());
        QCOMPARE(shaped.Next(), today.Next());
    }

    void ascendingAndDescending_data() {
        QTest::addColumn<int>("count");
        for (int count : {2, 10, 50, 400}) {
            QTest::addRow("%d", count) << count;
        }
    }

    void ascendingAndDescending() {
        QFETCH(int, count);
        RandomSource random;
        const Values ascending = StartupArray(count, Shape::Ascending, random);
        const Values descending = StartupArray(count, Shape::Descending, random);
        QCOMPARE(random.Draws(), std::uint64_t(0));
        QCOMPARE(UpperBound(ascending), count);
        QCOMPARE(ascending[0], Value(0));
        QCOMPARE(descending[0], Value(0));
        QVERIFY(std::adjacent_find(ascending.begin() + 1, ascending.end(),
                                   std::greater_equal<>()) == ascending.end());
        QCOMPARE(ascending.back(), Value(kGraphHeight));
        QVERIFY(std::equal(ascending.begin() + 1, ascending.end(), descending.rbegin()));
    }

    // The ascending values with a few neighbours exchanged, the same for the same seed.
    void nearlySorted() {
        for (int count : {2, 10, 50, 400}) {
            RandomSource random(3);
            const Values nearly = StartupArray(count, Shape::NearlySorted, random);
            RandomSource none;
            const Values ascending = StartupArray(count, Shape::Ascending, none);
            QCOMPARE(random.Draws(), std::uint64_t(2 * NearlySortedExchanges(count)));
            QCOMPARE(nearly[0], Value(0));
            Values sorted = nearly;
            std::sort(sorted.begin() + 1, sorted.end());
            QCOMPARE(sorted, ascending);
            int displaced = 0;
            for (std::size_t i = 1; i < nearly.size(); ++i) {
                displaced += nearly[i] != ascending[i] ? 1 : 0;
                // A value that took part in several exchanges of neighbours can stray a little
                // further, but never far.
                const auto home = std::find(ascending.begin(), ascending.end(), nearly[i]);
                QVERIFY(std::abs(static_cast<long>(home - ascending.begin()) -
                                 static_cast<long>(i)) <= NearlySortedExchanges(count));
            }
            QVERIFY(displaced <= 2 * NearlySortedExchanges(count));
            RandomSource again(3);
            QCOMPARE(StartupArray(count, Shape::NearlySorted, again), nearly);
        }
        QCOMPARE(NearlySortedExchanges(10), 1);
        QCOMPARE(NearlySortedExchanges(50), 5);
        QCOMPARE(NearlySortedExchanges(400), 40);
        QCOMPARE(NearlySortedExchanges(2), 1);
        // At 400 elements 40 exchanges leave it unsorted, and another seed slips elsewhere.
        RandomSource three(3);
        RandomSource four(4);
        const Values a = StartupArray(400, Shape::NearlySorted, three);
        QVERIFY(!std::is_sorted(a.begin() + 1, a.end()));
        QVERIFY(a != StartupArray(400, Shape::NearlySorted, four));
    }

    void fewDistinct() {
        RandomSource random(5);
        const Values few = StartupArray(400, Shape::FewDistinct, random);
        QCOMPARE(random.Draws(), std::uint64_t(800));
        QCOMPARE(few[0], Value(0));
        const std::set<Value> heights(few.begin() + 1, few.end());
        QCOMPARE(heights, (std::set<Value>{1275, 2550, 3825, 5100, 6375}));
    }

    // The window processes events after every element of a fill, whatever its shape.
    void everyElementIsReported() {
        for (const ShapeName& entry : ShapeNames()) {
            Values values(31, 0);
            std::vector<int> reported;
            RandomSource random;
            FillShape(values, entry.shape, kGraphHeight, random,
                      [&reported](int index) { reported.push_back(index); });
            std::vector<int> expected(30);
            std::iota(expected.begin(), expected.end(), 1);
            QVERIFY2(reported == expected, entry.name.data());
            Values quiet(31, 0);
            RandomSource same;
            FillShape(quiet, entry.shape, kGraphHeight, same);
            QVERIFY2(quiet == values, entry.name.data());
        }
    }

    // What the shapes are for: best and worst cases, at start-up's 50 elements from the
    // start-up seed.
    void bestAndWorstCases_data() {
        QTest::addColumn<QString>("sort");
        QTest::addColumn<int>("ascending");
        QTest::addColumn<int>("descending");
        // n - 1 comparisons and the pass end; every pass, then the empty pass n.
        QTest::newRow("bubble-exit") << QStringLiteral("bubble-exit") << 50 << 1275;
        // 5 steps per element; 4 + (i - 1) steps for element i = 2..50.
        QTest::newRow("insertion") << QStringLiteral("insertion") << 245 << 1421;
        QTest::newRow("quick") << QStringLiteral("quick") << 108 << 141;
    }

    void bestAndWorstCases() {
        QFETCH(QString, sort);
        QFETCH(int, ascending);
        QFETCH(int, descending);
        const QByteArray name = sort.toLatin1();
        for (const auto& [shape, steps] :
             {std::pair{Shape::Ascending, ascending}, std::pair{Shape::Descending, descending}}) {
            RandomSource random;
            const Values values = StartupArray(kStartupElements, shape, random);
            QCOMPARE(StepsOf(name.constData(), values, random), std::size_t(steps));
        }
    }
};

QTEST_APPLESS_MAIN(TestShapes)
#include "tst_shapes.moc"
