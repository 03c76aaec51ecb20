#pragma once

// The window's run modes and the enabled state of every control in each, in one table. Plain
// data without Qt, so that the window and the tests read the same rows.

namespace sortsteps {

enum class RunMode {
    Idle,     // waiting for the user: a count, a fill or a sort may start
    Filling,  // a fill runs
    StepMode, // a sort runs and waits for Next at every step
    RunToEnd, // a sort runs without waiting, until Pause
};

// What a mode sets. The step-display toggle is enabled in every mode and so is not listed.
struct ModeStates {
    bool finishIt; // Pause returns without waiting
    bool countBar;
    bool fill;
    bool sortButtons; // all alike, and the keys of the sorts without a button with them
    bool next;
    bool finish;
    bool pause;

    bool operator==(const ModeStates&) const = default;
};

// The row of the mode table for mode.
const ModeStates& StatesOf(RunMode mode);

const char* NameOf(RunMode mode);

} // namespace sortsteps
