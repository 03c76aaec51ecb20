#pragma once

namespace sortsteps {

// SIGINT and SIGTERM ask a run to stop at its next step, so that the tool can remove what it
// wrote; the tool then ends by the same signal, as a program stopped by it would.
void CatchStopSignals();

// The signal that asked to stop, or 0.
int StopSignal();

// Ends the program by signal with its default action.
[[noreturn]] void EndBySignal(int signal);

} // namespace sortsteps
