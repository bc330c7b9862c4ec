#include "order/OrderArrays.h"

// The index is the member's own; the record that follows carries the same index again.

OrderOrderLabel::OrderOrderLabel(fw::Window* window, int32_t index) : fw::Label(window) { SetIndex(index); }

OrderLabel1::OrderLabel1(fw::Window* window, int32_t index) : fw::Label(window) { SetIndex(index); }
