#pragma once
// The program's clock and tick counter replaced while a test's scope lives, and the real ones
// again after it, also when an assertion ends the test early. (FastTicks moves the ticks on by
// itself; ManualInputClock replaces the input clock.)

#include <QDateTime>
#include <cstdint>

#include "framework/Date.h"

// The clock stands at `now`, which the test moves.
class FixedClock {
public:
    explicit FixedClock(const QDateTime& now) : now_(now) { fw::SetClock([this] { return now_; }); }
    ~FixedClock() { fw::SetClock({}); }
    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;

    void Set(const QDateTime& now) { now_ = now; }
    const QDateTime& Now() const { return now_; }

private:
    QDateTime now_;
};

// The tick counter reads `now`, which the test moves.
class ManualTicks {
public:
    explicit ManualTicks(int64_t start) : now(start) { fw::SetTickSource([this] { return now; }); }
    ~ManualTicks() { fw::SetTickSource({}); }
    ManualTicks(const ManualTicks&) = delete;
    ManualTicks& operator=(const ManualTicks&) = delete;

    int64_t now;
};
