#include "StopSignals.h"

namespace chipfall {

namespace {

// A signal handler can reach nothing but a flag of this type.
volatile sig_atomic_t stopSignal = 0;

extern "C" void AskToStop(int signal) {
    stopSignal = signal;
}

}  // namespace

StopSignals::StopSignals() {
    for (Watched& watched : watched_) {
        struct sigaction current {};
        if (::sigaction(watched.signal, nullptr, &current) != 0) continue;
        // A signal ignored from the start (a job started in the background) stays ignored.
        if (current.sa_handler == SIG_IGN) continue;
        struct sigaction ask {};
        ask.sa_handler = AskToStop;
        sigemptyset(&ask.sa_mask);
        watched.installed = ::sigaction(watched.signal, &ask, &watched.previous) == 0;
    }
}

StopSignals::~StopSignals() {
    Restore();
}

void StopSignals::Restore() {
    for (Watched& watched : watched_) {
        if (watched.installed) ::sigaction(watched.signal, &watched.previous, nullptr);
        watched.installed = false;
    }
}

bool StopSignals::Requested() {
    return stopSignal != 0;
}

void StopSignals::EndProcessIfRequested() {
    const int signal = stopSignal;
    if (signal == 0) return;
    Restore();
    ::raise(signal);
}

}  // namespace chipfall
