// EndedProcess: the id of a process that has ended, for tests of what a killed process left
// behind (temporary files named after the writer's id).
#pragma once

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace chipfall::testing {

inline pid_t EndedProcess() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

}  // namespace chipfall::testing
