#pragma once

#include <string>
#include <vector>

namespace sortsteps {

// Every signal whose default action ends the program asks a run to stop at its next step
// instead, so that the tool can remove what it wrote: a closed terminal (SIGHUP), a closed pipe
// (SIGPIPE), SIGINT, SIGQUIT, SIGTERM, the user and real-time signals and the rest. The tool
// then ends by the same signal, as a program stopped by it would. A signal that reports a fault
// of the program itself (SIGSEGV, SIGABRT and the like) is left to its previous handler; only
// the same signal sent by another process asks to stop.
void CatchStopSignals();

// The signals CatchStopSignals() catches, in ascending order.
std::vector<int> StopSignals();

// The signal that asked to stop, or 0.
int StopSignal();

// A signal's name as kill -l gives it, with "SIG": "SIGHUP", "SIGRTMIN+3".
std::string SignalName(int signal);

// Ends the program by signal with its default action.
[[noreturn]] void EndBySignal(int signal);

} // namespace sortsteps
