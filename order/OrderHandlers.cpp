#include "order/OrderWindow.h"

// Handlers that take no action: a mouse-down handler leaves the press to the framework, and
// the Close event refuses nothing.

void OrderWindow::Country_Change(fw::ComboBox&) {}
bool OrderWindow::HelpButton_MouseDown(fw::Canvas&, int, int) { return false; }
void OrderWindow::CardType_Change(fw::ComboBox&) {}
void OrderWindow::CardNumber_TextChange(fw::TextField&) {}
void OrderWindow::ExpiryDate_TextChange(fw::TextField&) {}
void OrderWindow::CVV_TextChange(fw::TextField&) {}
void OrderWindow::EmailAddress_TextChange(fw::TextField&) {}
bool OrderWindow::Image1_MouseDown(fw::Canvas&, int, int) { return false; }
bool OrderWindow::Submit_MouseDown(fw::Canvas&, int, int) { return false; }
bool OrderWindow::ONextButton_MouseDown(fw::Canvas&, int, int) { return false; }
void OrderWindow::OrderCheck1_Action(fw::CheckBox&) {}
void OrderWindow::OrderCheck2_Action(fw::CheckBox&) {}

void OrderWindow::Event_Close() {}

void OrderWindow::UpdateOrderTotal() {}
