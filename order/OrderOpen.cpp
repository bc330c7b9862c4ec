#include "order/OrderWindow.h"
#include "ordersubmit/OrderSubmit.h"

void OrderWindow::Event_Open() {
    // The first page's width: the payment page and the panels not in use lie beyond it.
    SetWidth(629);

    // Saved details
    Module1::RestoreSavedDetails(*this);
}
