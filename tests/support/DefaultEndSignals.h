#pragma once
// The signals that end a session handled the default way while it lives, as in a program
// started from a desktop: a test started by a shell in the background has SIGINT ignored, which
// the program's run rightly leaves ignored.

#include <csignal>
#include <iterator>

class DefaultEndSignals {
public:
    DefaultEndSignals() {
        struct sigaction byDefault = {};
        byDefault.sa_handler = SIG_DFL;
        sigemptyset(&byDefault.sa_mask);
        for (size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &byDefault, &before_[i]);
    }
    ~DefaultEndSignals() {
        for (size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &before_[i], nullptr);
    }
    DefaultEndSignals(const DefaultEndSignals&) = delete;
    DefaultEndSignals& operator=(const DefaultEndSignals&) = delete;

private:
    static constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};
    struct sigaction before_[std::size(kSignals)] = {};
};
