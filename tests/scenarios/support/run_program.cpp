/*
 * Starts a program with fork and execv, sends its two output streams to files, and folds the way
 * it ended into one int.
 */
#include "support/run_program.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

namespace scenario {

int runProgram(const std::vector<std::string>& argv, const std::filesystem::path& out,
               const std::filesystem::path& err) {
    // Text still buffered at the fork would exist in both processes and could be written twice.
    std::cout.flush();
    const pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        if (!std::freopen(out.c_str(), "w", stdout) || !std::freopen(err.c_str(), "w", stderr)) _exit(127);
        std::vector<char*> raw;
        for (const std::string& a : argv) raw.push_back(const_cast<char*>(a.c_str()));
        raw.push_back(nullptr);
        execv(raw[0], raw.data());
        std::fprintf(stderr, "cannot run %s: %s\n", raw[0], std::strerror(errno));
        _exit(127);
    }
    int status = 0;
    // A signal may interrupt the wait before the child has ended, so EINTR waits again.
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace scenario
