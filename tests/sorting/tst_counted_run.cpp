// The counts of a run made beforehand on copies: at every step they are what the live run has
// counted when it shows that step, the last step and the total are the live run's at its end,
// also where the pivots are drawn from the generator the live run goes on to use.

#include "sorting/counted_run.h"
#include "sorting/random_source.h"
#include "sorting/shapes.h"
#include "sorting/sort_table.h"
#include "sorting/step_protocol.h"

#include <QtTest>

#include <vector>

using namespace sortsteps;

namespace {

// The live run: the counter's figures as each step is shown.
class LiveCounts : public StepProtocol {
public:
    explicit LiveCounts(const SortCounter& counter) : counter_(counter) {}
    void SetLegend(const LegendText&, const LegendText&, const LegendText&,
                   const LegendText&) override {}
    void ShowStepText(const std::string&, const std::string&, const std::string&) override {}
    std::vector<RunCounts> atStep;

protected:
    void ShowStep(const Values&, const GraphMarks&) override {
        atStep.push_back(RunCounts{counter_.Counts(), atStep.size() + 1});
    }

private:
    const SortCounter& counter_;
};

} // namespace

class TestCountedRun : public QObject {
    Q_OBJECT

private slots:
    void countsOfEveryStep_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("shape");
        QTest::addColumn<int>("seed");
        QTest::newRow("random 50") << 50 << int(Shape::Random) << 5489;
        // Shell Sort moves twice more after its last step here.
        QTest::newRow("random 10") << 10 << int(Shape::Random) << 5489;
        QTest::newRow("random 13, seed 4") << 13 << int(Shape::Random) << 4;
        QTest::newRow("descending 40") << 40 << int(Shape::Descending) << 1;
        QTest::newRow("few distinct 30") << 30 << int(Shape::FewDistinct) << 2;
    }
    void countsOfEveryStep() {
        QFETCH(int, count);
        QFETCH(int, shape);
        QFETCH(int, seed);
        for (const SortEntry& entry : SortTable()) {
            RandomSource random(static_cast<std::uint32_t>(seed));
            Values values = StartupArray(count, static_cast<Shape>(shape), random);
            const CountedRun before(entry, values, random);

            SortCounter counter;
            LiveCounts live(counter);
            entry.counted(values, live, random, counter);

            const RunCounts end{counter.Counts(), live.atStep.size()};
            QCOMPARE(before.Steps(), live.atStep.size());
            QVERIFY(before.Steps() > 0);
            for (std::size_t k = 0; k + 1 < live.atStep.size(); ++k) {
                QVERIFY2(before.At(k) == live.atStep[k],
                         qPrintable(QString("%1, step %2").arg(entry.title.data()).arg(k + 1)));
            }
            // The last step stays on screen as the run ends: it has everything to the end.
            QVERIFY2(before.At(before.Steps() - 1) == end, entry.title.data());
            QCOMPARE(before.Total(), end);
        }
    }

    // The figures the lesson's worked example quotes: Insertion Sort of 50, best and worst.
    void insertionBestAndWorst() {
        RandomSource random;
        const CountedRun ascending(*FindSort("insertion"),
                                   StartupArray(50, Shape::Ascending, random), random);
        const CountedRun descending(*FindSort("insertion"),
                                    StartupArray(50, Shape::Descending, random), random);
        QCOMPARE(ascending.Total(), (RunCounts{SortCounts{49, 0, 49}, 245}));
        QCOMPARE(descending.Total(), (RunCounts{SortCounts{1225, 0, 1274}, 1421}));
    }

    // A sort without a counting twin (a window's stand-in) has no counts at all.
    void withoutCountingTwin() {
        SortEntry entry = *FindSort("bubble");
        entry.counted = nullptr;
        const CountedRun run(entry, {0, 2, 1}, RandomSource());
        QCOMPARE(run.Steps(), std::size_t(0));
        QCOMPARE(run.Total(), RunCounts{});
    }
};

QTEST_APPLESS_MAIN(TestCountedRun)
#include "tst_counted_run.moc"
