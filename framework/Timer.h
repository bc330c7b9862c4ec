#pragma once
// A timer control.

#include <QObject>
#include <QTimer>
#include <functional>

#include "framework/Control.h"

namespace fw {

// Repeating or one-shot timer. Mode 0 off, 1 once, 2 repeating; never fires while its period
// is 0 or its window is gone; a tick that falls while a handler runs is dropped.
class Timer : public QObject, public Control {
    Q_OBJECT
public:
    explicit Timer(Window* window);

    int Mode() const { return mode_; }
    void SetMode(int mode);
    int Period() const { return period_; }
    void SetPeriod(int period);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);

    std::function<void(Timer&)> Action;

    // Runs one tick as the event loop would (tests).
    void Fire();

protected:
    void ApplyEntry(const PropertyEntry& entry) override;

private:
    void Rearm();

    QTimer timer_;
    int mode_ = 2;
    int period_ = 1000;
    bool enabled_ = false;
};

} // namespace fw
