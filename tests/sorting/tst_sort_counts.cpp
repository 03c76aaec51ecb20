// The counts of every sort against counts made here, by the test's own plain versions of the
// algorithms, on a table of arrays; and a counting run shows exactly the steps, texts and
// draws of a run without a counter.

#include "sort_models.h"
#include "sorting/fill.h"
#include "sorting/random_source.h"
#include "sorting/recording_steps.h"
#include "sorting/shapes.h"
#include "sorting/sort_table.h"

#include <QtTest>

#include <algorithm>
#include <cmath>
#include <random>
#include <utility>

using namespace sortsteps;

namespace {

// The test's own tally, kept apart from the counter it checks.
struct Tally {
    std::uint64_t comparisons = 0;
    std::uint64_t exchanges = 0;
    std::uint64_t moves = 0;
};

// Compares two values and tallies it.
bool Less(Tally& t, Value a, Value b) {
    ++t.comparisons;
    return a < b;
}

void Exchange(Tally& t, Values& v, std::size_t a, std::size_t b) {
    ++t.exchanges;
    std::swap(v[a], v[b]);
}

// The exchange sorts scan from the end towards pass + 1 (or 2, for the simple sort), and the
// early-exit one stops after a pass without an exchange.
Tally Exchanges(Values v, bool wholeArray, bool exitEarly) {
    Tally t;
    const std::size_t n = v.size() - 1;
    for (std::size_t pass = 1;; ++pass) {
        if (!exitEarly && pass == n) {
            break;
        }
        bool exchanged = false;
        for (std::size_t j = n; j >= (wholeArray ? 2 : pass + 1); --j) {
            if (Less(t, v[j], v[j - 1])) {
                Exchange(t, v, j - 1, j);
                exchanged = true;
            }
        }
        if (exitEarly && !exchanged) {
            break;
        }
    }
    return t;
}

Tally Selection(Values v) {
    Tally t;
    const std::size_t n = v.size() - 1;
    for (std::size_t i = 1; i < n; ++i) {
        std::size_t best = i;
        for (std::size_t j = i + 1; j <= n; ++j) {
            if (Less(t, v[j], v[best])) {
                best = j;
            }
        }
        Exchange(t, v, i, best);
    }
    return t;
}

// Insertion by searching first and then shifting: i - pos moves plus the value slotted in.
Tally Insertion(Values v) {
    Tally t;
    const std::size_t n = v.size() - 1;
    for (std::size_t i = 2; i <= n; ++i) {
        const Value held = v[i];
        std::size_t pos = i;
        while (pos > 1 && Less(t, held, v[pos - 1])) {
            --pos;
        }
        std::copy_backward(v.begin() + static_cast<long>(pos), v.begin() + static_cast<long>(i),
                           v.begin() + static_cast<long>(i) + 1);
        v[pos] = held;
        t.moves += i - pos + 1;
    }
    return t;
}

// Shell sort that shifts while it searches (the textbook form); the moves are the same.
Tally Shell(Values v) {
    Tally t;
    const std::size_t n = v.size() - 1;
    std::vector<std::size_t> gaps;
    for (std::size_t h = 1; h < n; h = 3 * h + 1) {
        gaps.push_back(h);
    }
    for (auto g = gaps.rbegin(); g != gaps.rend(); ++g) {
        const std::size_t h = *g;
        for (std::size_t i = h + 1; i <= n; ++i) {
            const Value held = v[i];
            std::size_t j = i;
            while (j > h && Less(t, held, v[j - h])) {
                v[j] = v[j - h];
                ++t.moves;
                j -= h;
            }
            v[j] = held;
            ++t.moves;
        }
    }
    return t;
}

// Partitions around a pivot drawn as the window's quick sort draws it, then sorts both sides.
void Quick(Values& v, long lo, long hi, RandomSource& random, Tally& t) {
    const float r = random.Next();
    // The default rounding mode rounds halves to even.
    const long p = lo + std::lrint(static_cast<double>(hi - lo) * r);
    Exchange(t, v, static_cast<std::size_t>(p), static_cast<std::size_t>(hi));
    const Value pivot = v[static_cast<std::size_t>(hi)];
    long i = lo - 1;
    long j = hi;
    while (true) {
        while (Less(t, v[static_cast<std::size_t>(++i)], pivot)) {
        }
        while (Less(t, pivot, v[static_cast<std::size_t>(--j)])) {
        }
        if (i >= j) {
            break;
        }
        Exchange(t, v, static_cast<std::size_t>(i), static_cast<std::size_t>(j));
    }
    Exchange(t, v, static_cast<std::size_t>(i), static_cast<std::size_t>(hi));
    if (lo < i - 1) {
        Quick(v, lo, i - 1, random, t);
    }
    if (i + 1 < hi) {
        Quick(v, i + 1, hi, random, t);
    }
}

// Top-down merging; every value of a merged section is written back once.
void Merge(Values& v, std::size_t lo, std::size_t hi, Tally& t) {
    const std::size_t mid = (lo + hi) / 2;
    if (lo < mid) {
        Merge(v, lo, mid, t);
    }
    if (mid + 1 < hi) {
        Merge(v, mid + 1, hi, t);
    }
    std::vector<Value> merged;
    std::size_t a = lo;
    std::size_t b = mid + 1;
    while (a <= mid && b <= hi) {
        merged.push_back(Less(t, v[a], v[b]) ? v[a++] : v[b++]);
    }
    merged.insert(merged.end(), v.begin() + static_cast<long>(a),
                  v.begin() + static_cast<long>(mid) + 1);
    merged.insert(merged.end(), v.begin() + static_cast<long>(b),
                  v.begin() + static_cast<long>(hi) + 1);
    std::copy(merged.begin(), merged.end(), v.begin() + static_cast<long>(lo));
    t.moves += merged.size();
}

// The tally of the named sort on values; the quick sort draws from random.
Tally Expected(const QString& sort, const Values& values, RandomSource& random) {
    if (sort == "simple") {
        return Exchanges(values, true, false);
    }
    if (sort == "bubble") {
        return Exchanges(values, false, false);
    }
    if (sort == "bubble-exit") {
        return Exchanges(values, false, true);
    }
    if (sort == "selection") {
        return Selection(values);
    }
    if (sort == "insertion") {
        return Insertion(values);
    }
    if (sort == "shell") {
        return Shell(values);
    }
    Tally t;
    Values v = values;
    if (sort == "quick") {
        Quick(v, 1, static_cast<long>(v.size()) - 1, random, t);
        return t;
    }
    if (sort == "merge") {
        Merge(v, 1, v.size() - 1, t);
        return t;
    }
    // The sorts beyond the window's buttons have their models in sort_models.h.
    const auto model = testing::ModelOf(sort.toStdString());
    if (model == nullptr) {
        qFatal("no model of the sort %s", qPrintable(sort));
    }
    const SortCounts counts = model(values).counts;
    return {counts.comparisons, counts.exchanges, counts.moves};
}

Values Of(std::initializer_list<Value> list) {
    Values v{0};
    v.insert(v.end(), list);
    return v;
}

Values RandomValues(int n, unsigned seed, int highest) {
    std::mt19937 engine(seed);
    std::uniform_int_distribution<int> value(0, highest);
    Values v{0};
    for (int i = 0; i < n; ++i) {
        v.push_back(static_cast<Value>(value(engine)));
    }
    return v;
}

// The arrays every sort is counted on, by name.
std::vector<std::pair<const char*, Values>> Arrays() {
    RandomSource startup;
    RandomSource ascending;
    RandomSource descending;
    Values maximumFirst{0, 6375};
    for (Value i = 1; i < 30; ++i) {
        maximumFirst.push_back(static_cast<Value>(i * 100));
    }
    return {
        {"two in order", Of({1, 2})},
        {"two reversed", Of({2, 1})},
        {"two equal", Of({5, 5})},
        {"all equal", Of({3000, 3000, 3000, 3000, 3000, 3000, 3000, 3000, 3000, 3000, 3000})},
        {"maximum first", maximumFirst},
        {"ascending 50", StartupArray(50, Shape::Ascending, ascending)},
        {"descending 50", StartupArray(50, Shape::Descending, descending)},
        {"start-up 50", StartupArray(50, startup)},
        {"many repeats 97", RandomValues(97, 1, 4)},
        {"random 400", RandomValues(400, 2, kGraphHeight)},
    };
}

} // namespace

class TestSortCounts : public QObject {
    Q_OBJECT

private slots:
    void countsMatchTheTestsOwn_data() {
        QTest::addColumn<QString>("sort");
        QTest::addColumn<Values>("values");
        for (const SortEntry& entry : SortTable()) {
            for (const auto& [name, values] : Arrays()) {
                QTest::addRow("%s, %s", entry.name.data(), name)
                    << QString::fromLatin1(entry.name.data(), entry.name.size()) << values;
            }
        }
    }

    void countsMatchTheTestsOwn() {
        QFETCH(QString, sort);
        QFETCH(Values, values);
        Values sorted = values;
        RandomSource random(77);
        RecordingSteps steps;
        SortCounter counter;
        FindSort(sort.toStdString())->counted(sorted, steps, random, counter);

        RandomSource own(77);
        const Tally expected = Expected(sort, values, own);
        QCOMPARE(counter.Counts().comparisons, expected.comparisons);
        QCOMPARE(counter.Counts().exchanges, expected.exchanges);
        QCOMPARE(counter.Counts().moves, expected.moves);
        // The pivots were drawn alike, so both quick sorts took the same path.
        QCOMPARE(random.Draws(), own.Draws());
        QVERIFY(std::is_sorted(sorted.begin() + 1, sorted.end()));
    }

    // Closed forms that hold whatever the test's own versions say, for the counts that depend
    // on n alone.
    void countsOfClosedForm_data() {
        QTest::addColumn<QString>("sort");
        QTest::addColumn<Values>("values");
        QTest::addColumn<qulonglong>("comparisons");
        QTest::addColumn<qulonglong>("exchanges");
        QTest::addColumn<qulonglong>("moves");
        RandomSource a;
        RandomSource d;
        RandomSource r;
        const Values ascending = StartupArray(50, Shape::Ascending, a);
        const Values descending = StartupArray(50, Shape::Descending, d);
        const Values random = StartupArray(50, r);
        // n = 50: (n - 1)^2 = 2401, n(n - 1)/2 = 1225.
        QTest::newRow("simple, descending")
            << QStringLiteral("simple") << descending << qulonglong(2401) << qulonglong(1225)
            << qulonglong(0);
        QTest::newRow("bubble, ascending") << QStringLiteral("bubble") << ascending
                                           << qulonglong(1225) << qulonglong(0) << qulonglong(0);
        QTest::newRow("bubble-exit, ascending") << QStringLiteral("bubble-exit") << ascending
                                                << qulonglong(49) << qulonglong(0) << qulonglong(0);
        QTest::newRow("bubble-exit, descending")
            << QStringLiteral("bubble-exit") << descending << qulonglong(1225) << qulonglong(1225)
            << qulonglong(0);
        QTest::newRow("selection, random") << QStringLiteral("selection") << random
                                           << qulonglong(1225) << qulonglong(49) << qulonglong(0);
        QTest::newRow("insertion, ascending") << QStringLiteral("insertion") << ascending
                                              << qulonglong(49) << qulonglong(0) << qulonglong(49);
        // 1225 shifts and 49 values slotted in.
        QTest::newRow("insertion, descending")
            << QStringLiteral("insertion") << descending << qulonglong(1225) << qulonglong(0)
            << qulonglong(1274);
        // Gaps 40, 13, 4, 1: 10 + 37 + 46 + 49 insertions, each one comparison and one move.
        QTest::newRow("shell, ascending") << QStringLiteral("shell") << ascending << qulonglong(142)
                                          << qulonglong(0) << qulonglong(142);
        // Sorted halves: every merge compares each value of its left half once. The sections'
        // lengths (50, 25, 25, 13, 12, ...) add up to 286 values written back.
        QTest::newRow("merge, ascending") << QStringLiteral("merge") << ascending << qulonglong(153)
                                          << qulonglong(0) << qulonglong(286);
    }

    void countsOfClosedForm() {
        QFETCH(QString, sort);
        QFETCH(Values, values);
        QFETCH(qulonglong, comparisons);
        QFETCH(qulonglong, exchanges);
        QFETCH(qulonglong, moves);
        RandomSource random;
        RecordingSteps steps;
        SortCounter counter;
        FindSort(sort.toStdString())->counted(values, steps, random, counter);
        QCOMPARE(qulonglong(counter.Counts().comparisons), comparisons);
        QCOMPARE(qulonglong(counter.Counts().exchanges), exchanges);
        QCOMPARE(qulonglong(counter.Counts().moves), moves);
    }

    // Counting changes nothing a run shows or draws.
    void countingShowsTheSameRun_data() {
        QTest::addColumn<QString>("sort");
        for (const SortEntry& entry : SortTable()) {
            QTest::newRow(entry.name.data())
                << QString::fromLatin1(entry.name.data(), entry.name.size());
        }
    }

    void countingShowsTheSameRun() {
        QFETCH(QString, sort);
        const SortEntry& entry = *FindSort(sort.toStdString());
        RandomSource plainRandom;
        Values plain = StartupArray(60, plainRandom);
        RandomSource countedRandom = plainRandom;
        Values counted = plain;

        RecordingSteps plainSteps(true);
        entry.procedure(plain, plainSteps, plainRandom);
        RecordingSteps countedSteps(true);
        SortCounter counter;
        entry.counted(counted, countedSteps, countedRandom, counter);

        QCOMPARE(counted, plain);
        QCOMPARE(countedRandom.Draws(), plainRandom.Draws());
        QCOMPARE(countedRandom.Next(), plainRandom.Next());
        const auto plainShown = plainSteps.ShownSteps();
        const auto countedShown = countedSteps.ShownSteps();
        QCOMPARE(countedShown.size(), plainShown.size());
        for (std::size_t s = 0; s < plainShown.size(); ++s) {
            QVERIFY(countedShown[s].lines == plainShown[s].lines);
            QVERIFY(countedShown[s].marks == plainShown[s].marks);
            QVERIFY(countedShown[s].values == plainShown[s].values);
        }
        QCOMPARE(countedSteps.Calls().size(), plainSteps.Calls().size());
        QVERIFY(countedSteps.Legend() == plainSteps.Legend());
        QVERIFY(countedSteps.Lines() == plainSteps.Lines());
        // Radix Sort compares nothing; every sort writes values.
        QVERIFY(counter.Counts().comparisons > 0 || sort == "radix");
        QVERIFY(counter.Counts().exchanges + counter.Counts().moves > 0);
    }
};

QTEST_APPLESS_MAIN(TestSortCounts)
#include "tst_sort_counts.moc"
