#include "questionnaire/TestWindow.h"

void TestWindow::Event_Activate() {
    // Filled in with resuming.
}
