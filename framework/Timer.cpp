#include "framework/Timer.h"

#include "framework/Application.h"
#include "framework/ControlSupport.h"
#include "framework/Window.h"

namespace fw {

Timer::Timer(Window* window) {
    (void)window;
    connect(&timer_, &QTimer::timeout, this, [this] {
        if (mode_ == 1) {
            enabled_ = false;
            Rearm();
        }
        Fire();
    });
}

void Timer::Fire() {
    if (!Action || !OwnerWindow() || OwnerWindow()->Closed()) return;
    // A tick that falls while a handler runs is dropped.
    RunHandler([this] { Action(*this); });
}

void Timer::Rearm() {
    if (enabled_ && mode_ != 0 && period_ > 0) {
        timer_.setSingleShot(mode_ == 1);
        if (!timer_.isActive() || timer_.interval() != period_) timer_.start(period_);
    } else {
        timer_.stop();
    }
}

void Timer::SetMode(int mode) {
    mode_ = mode;
    Rearm();
}

void Timer::SetPeriod(int period) {
    period_ = period;
    Rearm();
}

void Timer::SetEnabled(bool enabled) {
    enabled_ = enabled;
    // Switching on restarts the count, so the first tick comes one period later.
    if (enabled) timer_.stop();
    Rearm();
}

void Timer::ApplyEntry(const PropertyEntry& entry) {
    if (entry.key == "Mode") SetMode(IntOf(entry));
    else if (entry.key == "Period") SetPeriod(IntOf(entry));
    else Control::ApplyEntry(entry);
}

} // namespace fw
