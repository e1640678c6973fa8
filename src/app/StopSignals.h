// StopSignals: while one lives, SIGINT and SIGTERM ask a headless run to stop instead of killing
// the process on the spot. The run's loops read Requested() between frames and end early; the run
// is torn down the ordinary way (every routine, then the scene); then main calls
// EndProcessIfRequested, which ends the process by the same signal so whoever sent it sees it
// took effect. The window needs none: SDL turns these signals into its quit event.
#pragma once

#include <signal.h>

#include <array>

namespace chipfall {

class StopSignals {
public:
    StopSignals();
    // Puts the previous handlers back.
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // A signal has asked the program to stop.
    static bool Requested();
    // Once the run is torn down: raises the signal that asked for the stop, if one did, with the
    // previous handler back in place (by default, ending the process). Returns otherwise.
    void EndProcessIfRequested();

private:
    struct Watched {
        int signal;
        struct sigaction previous;
        bool installed;
    };

    void Restore();

    std::array<Watched, 2> watched_{{{SIGINT, {}, false}, {SIGTERM, {}, false}}};
};

}  // namespace chipfall
