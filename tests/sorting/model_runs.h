#pragma once

// What a sort of the table should do on an array, worked out by a model of the sort written in
// its test (its own loops, its own tally), and the check that the sort did exactly that: every
// step's marks, listing line and values in order, the counts, and the sorted array.

#include "recorded_calls.h"
#include "sorting/recording_steps.h"
#include "sorting/sort_table.h"

#include <QtTest>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

namespace sortsteps::testing {

struct ModelStep {
    GraphMarks marks;
    Values values; // the array as the step shows it
    int line = 0;
};

struct ModelRun {
    std::vector<ModelStep> steps;
    SortCounts counts;

    // Records a step of the model on the array as it stands.
    void Step(const Values& values, int line, int split1, int split2, int red, int yellow,
              int green) {
        steps.push_back({GraphMarks{split1, split2, red, yellow, green, -1}, values, line});
    }
};

// The arrays every new sort is checked on: random ones of 10, 50 and 400, ascending and
// descending, equal values, two elements either way, and the largest value the graph holds.
inline std::vector<std::pair<const char*, Values>> ModelArrays() {
    Values ascending{0};
    Values descending{0};
    for (int i = 1; i <= 50; ++i) {
        ascending.push_back(static_cast<Value>(i * 127));
        descending.push_back(static_cast<Value>((51 - i) * 127));
    }
    return {
        {"random 10", RandomArray(10, 6375, 1)},
        {"random 50", RandomArray(50, 6375, 2)},
        {"random 400", RandomArray(400, 6375, 3)},
        {"ascending 50", ascending},
        {"descending 50", descending},
        {"equal values", Array({3000, 3000, 3000, 3000, 3000, 3000, 3000})},
        {"two in order", Array({1, 2})},
        {"two reversed", Array({2, 1})},
        {"largest value 6375", Array({6375, 0, 6375, 12, 6374, 1, 6375, 305})},
    };
}

// Runs the named sort on input, plain and counting, and compares both with the model's run.
inline void CompareWithModel(std::string_view sort, const Values& input, const ModelRun& model) {
    const SortEntry* entry = FindSort(sort);
    QVERIFY(entry != nullptr);
    Values values = input;
    RandomSource random;
    RecordingSteps recording(true);
    SortCounter counter;
    entry->counted(values, recording, random, counter);

    const auto shown = recording.ShownSteps();
    QCOMPARE(shown.size(), model.steps.size());
    for (std::size_t s = 0; s < shown.size(); ++s) {
        QVERIFY2(shown[s].marks == model.steps[s].marks,
                 qPrintable(QStringLiteral("step %1: %2, the model's %3")
                                .arg(s + 1)
                                .arg(Marks(shown[s].marks), Marks(model.steps[s].marks))));
        QVERIFY2(
            shown[s].values == model.steps[s].values,
            qPrintable(QStringLiteral("step %1: %2, the model's %3")
                           .arg(s + 1)
                           .arg(ValuesText(shown[s].values), ValuesText(model.steps[s].values))));
        QCOMPARE(shown[s].line, model.steps[s].line);
    }
    QCOMPARE(counter.Counts().comparisons, model.counts.comparisons);
    QCOMPARE(counter.Counts().exchanges, model.counts.exchanges);
    QCOMPARE(counter.Counts().moves, model.counts.moves);

    Values sorted = input;
    std::sort(sorted.begin() + 1, sorted.end());
    QCOMPARE(values, sorted);
    QCOMPARE(random.Draws(), std::uint64_t{0});

    // The plain form shows the same run.
    Values plainValues = input;
    RecordingSteps plain(true);
    entry->procedure(plainValues, plain, random);
    QCOMPARE(plain.StepCount(), shown.size());
    QCOMPARE(plainValues, values);
}

} // namespace sortsteps::testing
