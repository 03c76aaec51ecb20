#pragma once

// Drives the real window headless: a fake sort table, and a sleep that runs the test's own
// actions in place of the 200 ms wait between steps.

#include "frm_sortmain.h"
#include "sort_table.h"

#include <QPushButton>
#include <QtTest>

#include <functional>
#include <vector>

namespace testing {

using namespace sortsteps;

// What the fake sorts do, set by each test. The sorts are plain functions, so they reach the
// test through these.
struct FakeSortScript {
    int steps = 3;                             // UpdateGraph calls made
    std::function<GraphMarks(int step)> marks; // the marks of each step (1-based)
    std::function<void(int step)> beforeStep;  // runs right before each step is shown
    int stepsDone = 0;                         // UpdateGraph calls that returned
};

inline FakeSortScript& Script() {
    static FakeSortScript script;
    return script;
}

inline void FakeSort(Values& values, StepProtocol& steps) {
    FakeSortScript& s = Script();
    for (int k = 1; k <= s.steps; ++k) {
        steps.ShowStepText("Step " + std::to_string(k), "second", "third");
        if (s.beforeStep) {
            s.beforeStep(k);
        }
        const GraphMarks m = s.marks ? s.marks(k) : GraphMarks{};
        steps.UpdateGraph(values, m.ISplit1, m.ISplit2, m.IRed, m.IYellow, m.IGreen, m.iHide,
                          m.IStart, m.IStep, m.ILeft, m.IMiddle, m.IRight);
        ++s.stepsDone;
    }
}

// The real table's buttons, captions and titles with the fake sort behind each of them.
inline const std::array<SortEntry, 8>& FakeSortTable() {
    static const std::array<SortEntry, 8> table = [] {
        std::array<SortEntry, 8> t = SortTable();
        for (SortEntry& e : t) {
            e.procedure = FakeSort;
        }
        return t;
    }();
    return table;
}

// Actions to run on the successive sleeps of the wait; a sleep without one does nothing.
struct SleepScript {
    std::vector<std::function<void()>> actions;
    int sleeps = 0;
    std::vector<int> lengths;

    void operator()(int ms) {
        lengths.push_back(ms);
        const int n = sleeps++;
        if (n < static_cast<int>(actions.size()) && actions[n]) {
            actions[n]();
        }
    }
};

// The enabled state of every control that the run modes set, in the mode table's order:
// scroll bar, Fill, the eight sort buttons (all alike), Next, Finish, Pause, Show.
inline QString EnabledStates(const frm_SortMain& w) {
    const auto e = [](const QWidget* c) { return c->isEnabled() ? 'E' : 'D'; };
    bool allSortsAlike = true;
    for (QPushButton* b : w.SortButtons) {
        allSortsAlike &= b->isEnabled() == w.SortButtons[0]->isEnabled();
    }
    QString s;
    s += e(w.scr_NumElement);
    s += e(w.cmd_Fill);
    s += allSortsAlike ? e(w.SortButtons[0]) : '?';
    s += e(w.cmd_Next);
    s += e(w.cmd_Finish);
    s += e(w.cmd_pause);
    s += e(w.cmd_Show);
    return s;
}

inline const QString kIdle = "EEEDDDE";
inline const QString kFilling = "DDDDDDE";
inline const QString kStepMode = "DDDEEDE";
inline const QString kRunToEnd = "DDDDDEE";

inline void Click(QWidget* w) {
    QTest::mouseClick(w, Qt::LeftButton);
}

} // namespace testing
