// Every step of every sort lights a line of its listing, and the lines lit one after another
// follow the listing's control flow, on runs of several sizes, shapes and seeds.

#include "sorting/listings.h"
#include "sorting/random_source.h"
#include "sorting/recording_steps.h"
#include "sorting/shapes.h"
#include "sorting/sort_table.h"

#include <QtTest>

#include <map>
#include <set>

using namespace sortsteps;

namespace {

// Which line may follow which, read from the listing by hand: "^a,b" are the lines a run may
// start on, "x:a,b,$" the lines that may follow x, $ for the run's end.
struct Flow {
    std::set<int> start;
    std::map<int, std::set<int>> next; // 0 stands for the end
};

Flow ReadFlow(const QString& text) {
    Flow flow;
    for (const QString& rule : text.split(' ', Qt::SkipEmptyParts)) {
        const auto numbers = [](const QString& list) {
            std::set<int> lines;
            for (const QString& item : list.split(',')) {
                lines.insert(item == "$" ? 0 : item.toInt());
            }
            return lines;
        };
        if (rule.startsWith('^')) {
            flow.start = numbers(rule.mid(1));
        } else {
            const QStringList parts = rule.split(':');
            flow.next[parts[0].toInt()] = numbers(parts[1]);
        }
    }
    return flow;
}

// The arrays each sort runs on: the smallest, odd and even sizes, every shape, equal values.
std::vector<Values> Arrays() {
    std::vector<Values> arrays{{0, 2, 1}, {0, 7, 7, 7, 7, 7}, {0, 1, 2, 3}, {0, 3, 2, 1}};
    for (const std::uint32_t seed : {1u, 2u, 77u}) {
        for (const int count : {10, 37, 50}) {
            RandomSource random(seed);
            arrays.push_back(StartupArray(count, Shape::Random, random));
        }
    }
    for (const ShapeName& shape : ShapeNames()) {
        RandomSource random(5);
        arrays.push_back(StartupArray(40, shape.shape, random));
    }
    return arrays;
}

// Which line may follow which, for every sort in the order of the table.
constexpr std::pair<const char*, const char*> kFlows[] = {
    {"simple", "^3 3:3,5 5:3,$"},
    {"bubble", "^3 3:3,5 5:3,$"},
    // Pass n runs with an empty scan when pass n - 1 still exchanged.
    {"bubble-exit", "^5 5:5,7 7:5,7,$"},
    {"selection", "^4 4:4,6 6:4,$"},
    {"insertion", "^2 2:5 5:5,9 9:10 10:11 11:2,$"},
    {"shell", "^7 7:7,$"},
    // A section's pivot back is followed by the next section's pivot, or the end.
    {"quick", "^2 2:3 3:8,11 8:9 9:8,11 11:2,$"},
    // A merged section is followed by its parent's merge, or ends the run.
    {"merge", "^5 5:8 8:5,$"},
    // A sift's comparisons, then the root's swap; after the last swap, the sorted end.
    {"heap", "^9 9:9,3 3:9,5 5:$"},
    // A pass down ends the run or is followed by a pass up, which has a comparison.
    {"cocktail", "^5 5:5,7 7:11,$ 11:11,13 13:5,$"},
    {"comb", "^5 5:5,$"},
    // A pass's distribution, then one placing per element.
    {"radix", "^3 3:6 6:6,3,$"},
};
// A sort added to the table needs its flow here.
static_assert(std::size(kFlows) == kSortCount);

} // namespace

class TestListings : public QObject {
    Q_OBJECT

private slots:
    void linesFollowTheListing_data() {
        QTest::addColumn<QString>("sort");
        QTest::addColumn<QString>("flow");
        for (const auto& [sort, flow] : kFlows) {
            QTest::newRow(sort) << sort << flow;
        }
        // One flow per row of the sort table, in its order.
        for (std::size_t s = 0; s < kSortCount; ++s) {
            QCOMPARE(QString(kFlows[s].first), QString::fromUtf8(SortTable()[s].name.data()));
        }
    }
    void linesFollowTheListing() {
        QFETCH(QString, sort);
        QFETCH(QString, flow);
        const Flow rules = ReadFlow(flow);
        const SortEntry* entry = FindSort(sort.toStdString());
        QVERIFY(entry != nullptr);
        const Listing listing = ListingOf(entry->name);
        QVERIFY(!listing.empty());
        QVERIFY(listing.size() <= 15);

        std::set<int> lit;
        for (Values values : Arrays()) {
            RandomSource random(3);
            RecordingSteps steps;
            entry->procedure(values, steps, random);
            const auto shown = steps.ShownSteps();
            QVERIFY(!shown.empty());
            int previous = -1; // before the first step
            for (std::size_t k = 0; k <= shown.size(); ++k) {
                const int line = k < shown.size() ? shown[k].line : 0;
                if (k < shown.size()) {
                    QVERIFY2(line >= 1 && line <= static_cast<int>(listing.size()),
                             qPrintable(QString("step %1 lights line %2").arg(k + 1).arg(line)));
                    lit.insert(line);
                }
                const std::set<int>& allowed =
                    previous == -1
                        ? rules.start
                        : (rules.next.count(previous) ? rules.next.at(previous) : std::set<int>{});
                QVERIFY2(allowed.count(line),
                         qPrintable(QString("%1 elements: line %2 after line %3 (step %4)")
                                        .arg(values.size() - 1)
                                        .arg(line)
                                        .arg(previous)
                                        .arg(k + 1)));
                previous = line;
            }
        }
        // Every line the flow names is lit by some run, so no step names a wrong one unseen.
        std::set<int> named;
        for (const auto& [line, next] : rules.next) {
            named.insert(line);
        }
        QCOMPARE(lit, named);
    }

    void unknownSortHasNoListing() { QVERIFY(ListingOf("bogo").empty()); }
};

QTEST_APPLESS_MAIN(TestListings)
#include "tst_listings.moc"
