#include "order/OrderWindow.h"

// Handlers that take no action: a mouse-down handler leaves the press to the framework, and
// the Close event refuses nothing.

bool OrderWindow::Submit_MouseDown(fw::Canvas&, int, int) { return false; }

void OrderWindow::Event_Close() {}
