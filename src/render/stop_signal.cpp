/*
 * Notes a stop signal in a flag that the run polls, and can later end the process by that signal.
 */
#include "render/stop_signal.h"

#include <csignal>
#include <cstdlib>

namespace sortsteps {

namespace {

volatile std::sig_atomic_t received = 0;

extern "C" void Received(int signal) {
    received = signal;
}

} // namespace

void CatchStopSignals() {
    struct sigaction action {};
    action.sa_handler = Received;
    sigemptyset(&action.sa_mask);
    // System calls that can be restarted resume after the signal instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

int StopSignal() {
    return received;
}

void EndBySignal(int signal) {
    // Without the default action back in place, raise would only run Received again.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
    // Reached only if raise returns; SIGINT, 2, would give status 130.
    std::_Exit(128 + signal);
}

} // namespace sortsteps
