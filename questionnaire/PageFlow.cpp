#include "questionnaire/TestWindow.h"

bool TestWindow::Start_Button_MouseDown(fw::Canvas&, int, int) {
    // Filled in with the page flow.
    return false;
}

bool TestWindow::PreviousButton_MouseDown(fw::Canvas&, int, int) {
    // Filled in with the page flow.
    return false;
}

bool TestWindow::NextButton_MouseDown(fw::Canvas&, int, int) {
    // Filled in with the page flow.
    return false;
}

bool TestWindow::InfoButton_MouseDown(fw::Canvas&, int, int) {
    // Filled in with the page flow.
    return false;
}

bool TestWindow::OptionTick_MouseDown(fw::Canvas&, int, int) {
    // Filled in with the page flow.
    return false;
}

void TestWindow::InfoPanel_Paint(fw::Canvas&, fw::Graphics&) {
    // Filled in with the page flow.
}

bool TestWindow::Image3_MouseDown(fw::Canvas&, int, int) {
    // Filled in with the page flow.
    return false;
}

void TestWindow::AnimationTimer_Action(fw::Timer&) {
    // Filled in with the page flow.
}

void TestWindow::TimeLeftTimer_Action(fw::Timer&) {
    // Filled in with the page flow.
}
