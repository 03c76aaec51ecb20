#include "export/stop_signal.h"

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace sortsteps {

namespace {

volatile std::sig_atomic_t received = 0;

// What each caught signal did before, for the faults that are handed back to it.
std::array<struct sigaction, NSIG> previous{};

// The signals that report a fault of the program itself when the kernel or the program raises
// them; a handler that only sets a flag would return into the fault.
bool IsFault(int signal) {
    switch (signal) {
    case SIGILL:
    case SIGTRAP:
    case SIGABRT:
    case SIGBUS:
    case SIGFPE:
    case SIGSEGV:
    case SIGSYS:
        return true;
    default:
        return false;
    }
}

extern "C" void Received(int signal, siginfo_t* info, void* context) {
    // Sent by another process (kill, sigqueue): a request to stop like any other.
    const bool sent = info != nullptr && info->si_code <= 0 && info->si_pid != ::getpid();
    if (!IsFault(signal) || sent) {
        received = signal;
        return;
    }
    // A fault, or this program's own abort(): as if it had never been caught.
    const struct sigaction& before = previous[static_cast<std::size_t>(signal)];
    sigaction(signal, &before, nullptr);
    if ((before.sa_flags & SA_SIGINFO) != 0) {
        before.sa_sigaction(signal, info, context);
    } else if (before.sa_handler == SIG_DFL) {
        // Blocked while this handler runs: delivered with the default action on its return.
        std::raise(signal);
    } else if (before.sa_handler != SIG_IGN) {
        before.sa_handler(signal);
    }
}

} // namespace

std::vector<int> StopSignals() {
    std::vector<int> signals{SIGHUP,  SIGINT,  SIGQUIT, SIGILL,    SIGTRAP, SIGABRT, SIGBUS,
                             SIGFPE,  SIGUSR1, SIGSEGV, SIGUSR2,   SIGPIPE, SIGALRM, SIGTERM,
                             SIGXCPU, SIGXFSZ, SIGPROF, SIGVTALRM, SIGIO,   SIGSYS};
#ifdef SIGSTKFLT
    signals.push_back(SIGSTKFLT);
#endif
#ifdef SIGPWR
    signals.push_back(SIGPWR);
#endif
    for (int rt = SIGRTMIN; rt <= SIGRTMAX; ++rt) {
        signals.push_back(rt);
    }
    std::sort(signals.begin(), signals.end());
    return signals;
}

void CatchStopSignals() {
    struct sigaction action {};
    action.sa_sigaction = Received;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART | SA_SIGINFO;
    for (const int signal : StopSignals()) {
        struct sigaction& before = previous[static_cast<std::size_t>(signal)];
        if (sigaction(signal, nullptr, &before) != 0) {
            continue;
        }
        // A signal ignored by whoever started the tool stays ignored: under nohup a closed
        // terminal does not stop the run.
        if ((before.sa_flags & SA_SIGINFO) == 0 && before.sa_handler == SIG_IGN) {
            continue;
        }
        sigaction(signal, &action, nullptr);
    }
}

int StopSignal() {
    return received;
}

std::string SignalName(int signal) {
    if (signal >= SIGRTMIN && signal <= SIGRTMAX) {
        return "SIGRTMIN+" + std::to_string(signal - SIGRTMIN);
    }
    const char* name = sigabbrev_np(signal);
    return name != nullptr ? std::string("SIG") + name : "signal " + std::to_string(signal);
}

void EndBySignal(int signal) {
    std::signal(signal, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    std::raise(signal);
    std::_Exit(128 + signal);
}

} // namespace sortsteps
