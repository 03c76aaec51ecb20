// The step history gives back every step of a run exactly as it was shown, from the changes it
// keeps, and stays within its memory bound for the longest run.

#include "display/step_history.h"
#include "sorting/counted_run.h"
#include "sorting/random_source.h"
#include "sorting/sort_table.h"

#include <QtTest>

#include <random>

using namespace sortsteps;

namespace {

// Narrates a sort into a history, and keeps a full copy of every step beside it to compare.
class Recorder : public StepProtocol {
public:
    // Without copies only the history grows, which the longest run needs.
    explicit Recorder(bool keepCopies) : keepCopies_(keepCopies) {}

    // Legend and step text are only stored here. ShowStep reads whatever was set last, so both
    // carry over to later steps until they are replaced.
    void SetLegend(const LegendText& red, const LegendText& yellow, const LegendText& green,
                   const LegendText& blue) override {
        legend_ = {red, yellow, green, blue};
    }
    void ShowStepText(const std::string& line1, const std::string& line2,
                      const std::string& line3) override {
        lines_ = {line1, line2, line3};
    }

    StepHistory history;
    std::vector<RecordedStep> copies;

protected:
    void ShowStep(const Values& DisplayArray, const GraphMarks& marks) override {
        history.Record(DisplayArray, marks, legend_, lines_);
        if (keepCopies_) {
            copies.push_back({DisplayArray, marks, legend_, lines_});
        }
    }

private:
    bool keepCopies_;
    LegendRows legend_;
    StepLines lines_;
};

// Records each step with its listing line, and the counter's figures at it beside.
class CountingRecorder : public StepProtocol {
public:
    // The counter is held by reference, so it must outlive the recorder and be the same one that
    // is passed to the sort, or the figures would not follow the run.
    explicit CountingRecorder(const SortCounter& counter) : counter_(counter) {}
    void SetLegend(const LegendText&, const LegendText&, const LegendText&,
                   const LegendText&) override {}
    void ShowStepText(const std::string&, const std::string&, const std::string&) override {}

    StepHistory history;
    std::vector<int> lines;
    std::vector<RunCounts> counts;

protected:
    void ShowStep(const Values& DisplayArray, const GraphMarks& marks) override {
        // Legend and text stay empty because the test reads back only the line and the counts.
        history.Record(DisplayArray, marks, {}, {}, StepLine());
        lines.push_back(StepLine());
        // The size is read before the push, so the first step is numbered 1 and the step at index
        // k gets k + 1.
        counts.push_back(RunCounts{counter_.Counts(), counts.size() + 1});
    }

private:
    const SortCounter& counter_;
};

// Elements stand at 1 to n and index 0 stays 0, hence n + 1 places. The values lie in 0 to 6375.
// The generator's sequence is fixed by the C++ standard and the remainder is taken directly, so a
// seed gives the same values with every standard library.
Values RandomValues(int n, unsigned seed) {
    std::mt19937 g(seed);
    Values values(static_cast<std::size_t>(n) + 1, 0);
    for (int i = 1; i <= n; ++i) {
        values[static_cast<std::size_t>(i)] = static_cast<Value>(g() % 6376);
    }
    return values;
}

} // namespace

class TestStepHistory : public QObject {
    Q_OBJECT

private slots:
    // Every step shown again shows its own line and its counts, across checkpoints too.
    void stepsKeepTheirLineAndCounts_data() {
        QTest::addColumn<QString>("sort");
        QTest::newRow("simple, past two checkpoints") << "simple";
        QTest::newRow("quick") << "quick";
        QTest::newRow("merge") << "merge";
    }
    void stepsKeepTheirLineAndCounts() {
        QFETCH(QString, sort);
        const SortEntry& entry = *FindSort(sort.toStdString());
        Values values = RandomValues(60, 7);
        RandomSource random(11);
        // Made before the recorded sort works on the values and the random source, so that both
        // runs start from the same order and the same seed. Otherwise the counts of the two could
        // not be matched step by step.
        auto counted = std::make_shared<const CountedRun>(entry, values, random);
        SortCounter counter;
        CountingRecorder recorder(counter);
        entry.counted(values, recorder, random, counter);
        // The counts are handed over after recording, and At then has to supply them for steps
        // that were recorded without any.
        recorder.history.SetCounts(counted);
        QCOMPARE(recorder.history.Size(), recorder.lines.size());
        for (std::size_t k = 0; k < recorder.history.Size(); ++k) {
            const RecordedStep step = recorder.history.At(k);
            QCOMPARE(step.line, recorder.lines[k]);
            QVERIFY(step.counts.has_value());
            QVERIFY2(*step.counts == recorder.counts[k], qPrintable(QString::number(k)));
        }
        // This binds only the simple row: its run must pass two checkpoint intervals, or the row
        // would not test what its name says. Raising kCheckpointEvery far enough calls for more
        // elements here.
        QVERIFY(recorder.history.Size() > 2 * StepHistory::kCheckpointEvery || sort != "simple");
        recorder.history.Clear();
        QVERIFY(recorder.history.Counts() == nullptr);
    }

    void everyStepComesBackAsShown_data() {
        QTest::addColumn<int>("sort");
        QTest::addColumn<int>("count");
        // 60 elements make thousands of steps for the quadratic sorts, across several of the
        // history's full copies.
        for (int s = 0; s < int(kSortCount); ++s) {
            for (int n : {10, 60}) {
                const std::string name(SortTable()[static_cast<std::size_t>(s)].name);
                QTest::newRow(qPrintable(QString("%1 %2").arg(name.c_str()).arg(n))) << s << n;
            }
        }
    }
    void everyStepComesBackAsShown() {
        QFETCH(int, sort);
        QFETCH(int, count);
        Recorder recorder(true);
        // The seed depends on the row alone, 13 for sort 3 with 10 elements, so a failing row
        // fails again with the same values.
        Values values = RandomValues(count, static_cast<unsigned>(count + sort));
        RandomSource random;
        SortTable()[static_cast<std::size_t>(sort)].procedure(values, recorder, random);
        const StepHistory& history = recorder.history;
        QCOMPARE(history.Size(), recorder.copies.size());
        // Backwards, as stepping back goes, then a few forwards.
        for (std::size_t k = history.Size(); k-- > 0;) {
            // The loop's test compares k before lowering it, so the body runs from Size() - 1 down
            // to 0 and the unsigned index never wraps inside it. QFAIL leaves the test at the
            // first step that differs.
            if (!(history.At(k) == recorder.copies[k])) {
                QFAIL(qPrintable(QString("step %1 differs").arg(k)));
            }
        }
        // These jump from one end of the run to the other, so a step must come back right
        // whichever step was asked for before it.
        QVERIFY(history.At(0) == recorder.copies.front());
        QVERIFY(history.At(history.Size() - 1) == recorder.copies.back());
    }

    void givenAndLeftOutMarksAndEmptyLegendTextsKeepTheirDifference() {
        StepHistory history;
        const Values values{0, 5, 7, 9};
        // The two sets differ in which marks are given: this one has nullopt in two places and
        // fills the last three fields, while gapped leaves those three at their defaults.
        const GraphMarks section{1, 3, -1, -1, -1, -1, std::nullopt, std::nullopt, 1, 2, 3};
        const GraphMarks gapped{-1, -1, 2, -1, 0, 3, 2, 1};
        // An empty string and nullopt must not come back as each other, so the legend holds both.
        const LegendRows legend{std::string(), std::nullopt, std::string("green"), std::nullopt};
        history.Record(values, section, legend, {"a", "", "c"});
        // The values are the same as in the step before, so this step differs only in its marks,
        // legend and text.
        history.Record(values, gapped, LegendRows{}, {"", "", ""});
        QVERIFY(history.At(0) == (RecordedStep{values, section, legend, {"a", "", "c"}}));
        QVERIFY(history.At(1) == (RecordedStep{values, gapped, LegendRows{}, {"", "", ""}}));
    }

    void clearDropsEverything() {
        StepHistory history;
        history.Record({0, 1, 2}, {}, {}, {"x", "y", "z"});
        QVERIFY(history.Bytes() > 0);
        history.Clear();
        QVERIFY(history.Empty());
        // Bytes has to return to exactly 0, so nothing it counts may be kept back for reuse.
        QCOMPARE(history.Bytes(), std::size_t(0));
    }

    // The longest run the window can make: Simple Sort at 400 elements, 159,600 steps.
    void longestRunStaysWithinItsBound() {
        Recorder recorder(false);
        Values values = RandomValues(400, 400);
        RandomSource random;
        // Entry 0 has to stay Simple Sort: the exact step count checked below, 400 * 399 =
        // 159,600, depends on it.
        SortTable()[0].procedure(values, recorder, random);
        QCOMPARE(recorder.history.Size(), std::size_t(159600));
        // A full copy per step would hold 159,600 * 401 = 63,999,600 values, and values up to 6375
        // need more than one byte each. The bound therefore holds only while most steps are kept
        // as changes.
        QVERIFY2(recorder.history.Bytes() <= 64'000'000,
                 qPrintable(QString::number(recorder.history.Bytes())));
    }
};

QTEST_GUILESS_MAIN(TestStepHistory)
#include "tst_step_history.moc"
