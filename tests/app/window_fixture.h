#pragma once

// Drives the real window headless: a fake sort table, and a sleep that runs the test's own
// actions in place of the 200 ms wait between steps.

#include "app/frm_sortmain.h"
#include "sorting/sort_table.h"

#include <QPushButton>
#include <QtTest>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace testing {

using namespace sortsteps;

// What the fake sorts do, set by each test.
struct FakeSortScript {
    int steps = 3;                             // UpdateGraph calls made
    std::function<GraphMarks(int step)> marks; // the marks of each step (1-based)
    std::function<void(int step)> beforeStep;  // runs right before each step is shown
    int stepsDone = 0;                         // UpdateGraph calls that returned
    Values* values = nullptr;                  // the array the running fake sort sorts
};

inline void FakeSort(FakeSortScript& s, Values& values, StepProtocol& steps) {
    s.values = &values;
    for (int k = 1; k <= s.steps; ++k) {
        steps.ShowStepText("Step " + std::to_string(k), "second", "third");
        if (s.beforeStep) {
            s.beforeStep(k);
        }
        const GraphMarks m = s.marks ? s.marks(k) : GraphMarks{};
        steps.UpdateGraph(values, m);
        ++s.stepsDone;
    }
}

// A test's fake sorts: the real table's buttons, captions and titles with a fake sort behind
// each of them that plays the test's script, and the sleep and clock that the window's waits go
// through, which the test sets (and changes) at will. Test classes inherit it.
class FakeSorts {
public:
    FakeSorts() : table_(SortTable()) {
        for (SortEntry& e : table_) {
            e.procedure = [this](Values& values, StepProtocol& steps, RandomSource&) {
                FakeSort(script_, values, steps);
            };
        }
    }
    FakeSorts(const FakeSorts&) = delete;
    FakeSorts& operator=(const FakeSorts&) = delete;

    FakeSortScript& Script() { return script_; }
    const SortEntries& FakeSortTable() const { return table_; }

    // A window's services with these sorts (or others), whose sleep and clock are the test's.
    WindowServices Services(const SortEntries* sorts = nullptr,
                            RandomSource* random = &SharedRandom()) {
        return {sorts != nullptr ? *sorts : table_, random,
                [this](int ms) {
                    // A copy: the sleep may set the next one.
                    const auto sleep = sleep_;
                    sleep(ms);
                },
                [this] { return clock_ ? clock_() : SteadyMilliseconds(); },
                [this] { return soundClock_ ? soundClock_() : SteadyMilliseconds() / 1000.0; }};
    }
    void SetSleep(std::function<void(int)> sleep) { sleep_ = std::move(sleep); }
    void SetClock(std::function<std::int64_t()> clock) { clock_ = std::move(clock); }
    void SetSoundClock(std::function<double()> clock) { soundClock_ = std::move(clock); }

private:
    FakeSortScript script_;
    SortEntries table_;
    static std::int64_t SteadyMilliseconds() {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }

    std::function<void(int)> sleep_ = [](int ms) { QTest::qWait(ms); };
    std::function<std::int64_t()> clock_;
    std::function<double()> soundClock_;
};

// Actions to run on the successive sleeps of the wait; an empty entry (nullptr) lets its sleep
// pass doing nothing. A sleep beyond the actions is a fault of the test (an assertion that
// returned early from an action, or a step more than it expected): nothing would ever end that
// wait, so it fails the test and closes the window, which ends the run at once instead of at
// the test's timeout.
struct SleepScript {
    std::vector<std::function<void()>> actions;
    int sleeps = 0;
    std::vector<int> lengths;

    void operator()(int ms) {
        lengths.push_back(ms);
        const int n = sleeps++;
        if (n < static_cast<int>(actions.size())) {
            if (actions[n]) {
                actions[n]();
            }
            return;
        }
        const QByteArray fault = QStringLiteral("sleep %1 of the wait has no action (the script "
                                                "has %2): the window is closed")
                                     .arg(n + 1)
                                     .arg(actions.size())
                                     .toUtf8();
        QTest::qFail(fault.constData(), __FILE__, __LINE__);
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* window = dynamic_cast<frm_SortMain*>(widget)) {
                window->close();
            }
        }
    }
};

// A window after start-up with the fake sorts and a fresh script, whose waits run the actions of
// sleeps (reset too) instead of sleeping.
inline std::unique_ptr<frm_SortMain> LoadedWindow(FakeSorts& fakes, SleepScript& sleeps) {
    fakes.Script() = FakeSortScript{};
    sleeps = SleepScript{};
    auto w = std::make_unique<frm_SortMain>(fakes.Services());
    w->Load();
    fakes.SetSleep([&sleeps](int ms) { sleeps(ms); });
    return w;
}

// One row of the mode table: the mode's name, the enabled state (E or D) of the scroll bar,
// Fill, the eight sort buttons (all alike, else ?), Next, Finish, Pause and Show, and FinishIt.
inline QString ModeRow(const char* name, const std::array<char, 7>& states, bool finishIt) {
    return QString("%1 %2 %3")
        .arg(name, QString::fromLatin1(states.data(), 7), finishIt ? "finish" : "wait");
}

// The mode table, written out once as the run modes are documented.
inline const QString kIdle = "idle EEEDDDE finish";
inline const QString kFilling = "filling DDDDDDE wait";
inline const QString kStepMode = "step mode DDDEEDE wait";
inline const QString kRunToEnd = "run-to-end mode DDDDDEE finish";

// The window's mode, every control's state and FinishIt, as a row of the mode table.
inline QString ObservedMode(const frm_SortMain& w) {
    const auto e = [](const QWidget* c) { return c->isEnabled() ? 'E' : 'D'; };
    bool allSortsAlike = true;
    for (QPushButton* b : w.Ui().SortButtons) {
        allSortsAlike &= b->isEnabled() == w.Ui().SortButtons[0]->isEnabled();
    }
    return ModeRow(NameOf(w.Mode()),
                   {e(w.Ui().scr_NumElement), e(w.Ui().cmd_Fill),
                    allSortsAlike ? e(w.Ui().SortButtons[0]) : '?', e(w.Ui().cmd_Next),
                    e(w.Ui().cmd_Finish), e(w.Ui().cmd_pause), e(w.Ui().cmd_Show)},
                   w.State().FinishIt);
}

// Closing the window ends the event loop, as the program has it.
inline void QuitWhenClosed(frm_SortMain& w) {
    QObject::connect(&w, &frm_SortMain::Closed, qApp, &QCoreApplication::quit);
}

inline void Click(QWidget* w) {
    QTest::mouseClick(w, Qt::LeftButton);
}

} // namespace testing
