#include "order/OrderWindow.h"

// Handlers that take no action: a key handler here swallows no key.

void OrderWindow::SameAddress_Action(fw::CheckBox&) {}
void OrderWindow::NameTitle_Change(fw::ComboBox&) {}
void OrderWindow::FirstName_KeyUp(fw::TextField&, const QString&) {}
void OrderWindow::FirstName_LostFocus(fw::TextField&) {}
bool OrderWindow::FirstName_KeyDown(fw::TextField&, const QString&) { return false; }
void OrderWindow::Surname_LostFocus(fw::TextField&) {}
bool OrderWindow::Surname_KeyDown(fw::TextField&, const QString&) { return false; }
void OrderWindow::HouseNumName_LostFocus(fw::TextField&) {}
void OrderWindow::StreetName_LostFocus(fw::TextField&) {}
bool OrderWindow::StreetName_KeyDown(fw::TextField&, const QString&) { return false; }
void OrderWindow::Town_LostFocus(fw::TextField&) {}
bool OrderWindow::Town_KeyDown(fw::TextField&, const QString&) { return false; }
void OrderWindow::County_LostFocus(fw::TextField&) {}
bool OrderWindow::County_KeyDown(fw::TextField&, const QString&) { return false; }
void OrderWindow::PostCode_LostFocus(fw::TextField&) {}
bool OrderWindow::PostCode_KeyDown(fw::TextField&, const QString&) { return false; }
void OrderWindow::HouseNumName2_LostFocus(fw::TextField&) {}
bool OrderWindow::HouseNumName2_KeyDown(fw::TextField&, const QString&) { return false; }
void OrderWindow::StreetName2_LostFocus(fw::TextField&) {}
bool OrderWindow::StreetName2_KeyDown(fw::TextField&, const QString&) { return false; }
void OrderWindow::Town2_LostFocus(fw::TextField&) {}
bool OrderWindow::Town2_KeyDown(fw::TextField&, const QString&) { return false; }
void OrderWindow::County2_LostFocus(fw::TextField&) {}
bool OrderWindow::County2_KeyDown(fw::TextField&, const QString&) { return false; }
void OrderWindow::PostCode2_LostFocus(fw::TextField&) {}
bool OrderWindow::PostCode2_KeyDown(fw::TextField&, const QString&) { return false; }
void OrderWindow::KindleEmail_LostFocus(fw::TextField&) {}
bool OrderWindow::KindleEmail_KeyDown(fw::TextField&, const QString&) { return false; }
bool OrderWindow::CardNumber_KeyDown(fw::TextField&, const QString&) { return false; }
bool OrderWindow::ExpiryDate_KeyDown(fw::TextField&, const QString&) { return false; }
bool OrderWindow::CVV_KeyDown(fw::TextField&, const QString&) { return false; }
bool OrderWindow::EmailAddress_KeyDown(fw::TextField&, const QString&) { return false; }
