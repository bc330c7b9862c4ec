#include "questionnaire/TestArrays.h"

// The index is the member's own; the record that follows carries the same index again.

TestOptionTick::TestOptionTick(fw::Window* window, int32_t index) : fw::Canvas(window) {
    SetIndex(index);
}

TestOption_Text::TestOption_Text(fw::Window* window, int32_t index) : fw::Label(window) {
    SetIndex(index);
}

TestAnimation::TestAnimation(fw::Window* window, int32_t index) : fw::Canvas(window) {
    SetIndex(index);
}
