#pragma once
// A tick counter that moves on one tick at every reading, so that a wait of hundreds of ticks
// takes as many passes and next to no real time. While `hold` is true the counter stands still
// (for ten seconds of real time at most), so that a wait does not run out before the other
// side has done what the test waits for. Restores the real counter when it goes.

#include <QElapsedTimer>
#include <cstdint>
#include <functional>

#include "framework/Date.h"

class FastTicks {
public:
    explicit FastTicks(std::function<bool()> hold = {}) : hold_(std::move(hold)) {
        fw::SetTickSource([this] { return Next(); });
    }
    ~FastTicks() { fw::SetTickSource({}); }
    FastTicks(const FastTicks&) = delete;
    FastTicks& operator=(const FastTicks&) = delete;

    // The last tick read.
    int64_t Now() const { return now_; }

private:
    int64_t Next() {
        if (hold_ && hold_()) {
            if (!held_.isValid()) held_.start();
            if (held_.elapsed() < 10'000) return now_;
        } else {
            held_.invalidate();
        }
        return ++now_;
    }

    std::function<bool()> hold_;
    QElapsedTimer held_;
    int64_t now_ = 1'000'000;
};
