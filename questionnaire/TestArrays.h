#pragma once
// The program's own control classes of the questionnaire window: one class per control array,
// whose members get their index when the window builds them, and one class per timer.

#include "framework/Controls.h"

// The five option tick boxes OptionTick(0) to OptionTick(4).
class TestOptionTick : public fw::Canvas {
    Q_OBJECT
public:
    TestOptionTick(fw::Window* window, int32_t index);
};

// The five option captions Option_Text(0) to Option_Text(4).
class TestOption_Text : public fw::Label {
    Q_OBJECT
public:
    TestOption_Text(fw::Window* window, int32_t index);
};

// The eight wait-animation frames Animation(0) to Animation(7).
class TestAnimation : public fw::Canvas {
    Q_OBJECT
public:
    TestAnimation(fw::Window* window, int32_t index);
};

// The timers add nothing: a framework control already knows its window and index.
class TestAnimationTimer : public fw::Timer {
    Q_OBJECT
public:
    explicit TestAnimationTimer(fw::Window* window) : fw::Timer(window) {}
};

class TestTimeLeftTimer : public fw::Timer {
    Q_OBJECT
public:
    explicit TestTimeLeftTimer(fw::Window* window) : fw::Timer(window) {}
};
