#include "questionnaire/TestWindow.h"

bool TestWindow::PrintButton1_MouseDown(fw::Canvas&, int, int) {
    // Filled in with printing.
    return false;
}
