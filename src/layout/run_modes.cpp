/*
 * Maps a run mode to constant data: which controls are enabled in it, and its name in words. Both
 * switches leave Idle to the final return, so a value outside the enum counts as idle too.
 */
#include "layout/run_modes.h"

namespace sortsteps {

const ModeStates& StatesOf(RunMode mode) {
    // FinishIt, then enabled: scroll bar, Fill, sort buttons, Next, Finish, Pause.
    static constexpr ModeStates kIdle{true, true, true, true, false, false, false};
    static constexpr ModeStates kFilling{false, false, false, false, false, false, false};
    // The values go by position: the fifth and sixth enable Next and Finish.
    static constexpr ModeStates kStepMode{false, false, false, false, true, true, false};
    // Pause is the one control left enabled here.
    static constexpr ModeStates kRunToEnd{true, false, false, false, false, false, true};
    switch (mode) {
    case RunMode::Filling:
        return kFilling;
    case RunMode::StepMode:
        return kStepMode;
    case RunMode::RunToEnd:
        return kRunToEnd;
    case RunMode::Idle:
        break;
    }
    return kIdle;
}

const char* NameOf(RunMode mode) {
    switch (mode) {
    case RunMode::Filling:
        return "filling";
    case RunMode::StepMode:
        return "step mode";
    case RunMode::RunToEnd:
        return "run-to-end mode";
    case RunMode::Idle:
        break;
    }
    return "idle";
}

} // namespace sortsteps
