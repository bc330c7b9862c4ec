#include "support/FullDisk.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
constexpr int kNoLimit = 254;
constexpr int kThrew = 253;
} // namespace

int RunOnAFullDisk(long long bytesLeft, const std::function<int()>& body) {
    // Nothing buffered before the fork is written twice.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) return -1;
    if (child == 0) {
        // A write past the limit then fails with EFBIG instead of ending the process.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        if (getrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(kNoLimit);
        limit.rlim_cur = static_cast<rlim_t>(bytesLeft);
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(kNoLimit);
        int result = kThrew;
        try {
            result = body();
        } catch (...) {
        }
        std::fflush(nullptr);
        // No exit handlers or destructors of the parent's objects run in the child.
        _exit(result & 0xFF);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    if (!WIFEXITED(status)) return -1;
    const int code = WEXITSTATUS(status);
    return code == kNoLimit || code == kThrew ? -1 : code;
}
