#include "support/FullDisk.h"

#include <csignal>
#include <cstdio>
#include <sys/resource.h>

namespace {

// The file size limit and the disposition of SIGXFSZ while it lives; the earlier ones again
// after it.
class FileSizeLimit {
public:
    explicit FileSizeLimit(long long bytes) {
        // Nothing buffered before is cut off by the limit.
        std::fflush(nullptr);
        if (getrlimit(RLIMIT_FSIZE, &previous_) != 0) return;
        if (previous_.rlim_max != RLIM_INFINITY && static_cast<rlim_t>(bytes) > previous_.rlim_max) return;
        // A write past the limit then fails with EFBIG instead of ending the process.
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        if (sigaction(SIGXFSZ, &ignore, &previousAction_) != 0) return;
        rlimit limit = previous_;
        limit.rlim_cur = static_cast<rlim_t>(bytes);
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) {
            sigaction(SIGXFSZ, &previousAction_, nullptr);
            return;
        }
        set_ = true;
    }
    ~FileSizeLimit() {
        if (!set_) return;
        setrlimit(RLIMIT_FSIZE, &previous_);
        sigaction(SIGXFSZ, &previousAction_, nullptr);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    bool Set() const { return set_; }

private:
    rlimit previous_{};
    struct sigaction previousAction_ {};
    bool set_ = false;
};

} // namespace

int RunOnAFullDisk(long long bytesLeft, const std::function<int()>& body) {
    const FileSizeLimit limit(bytesLeft);
    if (!limit.Set()) return -1;
    return body();
}
