/*
 * Builds the order form from a table of design rows and wires its events to the window's methods.
 * CreateControls walks the rows in three number ranges, and BuildControl takes each row through
 * creation, registration, settings, record and handlers, in that order. After registration the
 * pointer from creation is no longer used: Lookup finds the control by the row's name and index,
 * so these and the row's kind must agree. Connect then ties each handler listed in the row to one
 * event of that control. The rows are the shared input; the window keeps no list of controls in
 * this code.
 */
#include "order/OrderWindow.h"

#include <functional>

#include "order/OrderArrays.h"
#include "order/OrderDesign.h"

using order::DesignRow;
using order::Handler;
using order::Kind;

OrderWindow& Order() { return fw::ImplicitInstance<OrderWindow>(QStringLiteral("Order.Order")); }

// Applies the window's own record; the controls get theirs in BuildControl.
void OrderWindow::Layout() { ApplyWindowRecord(order::WindowRecord()); }

// The three ranges, 1 to 30, 31 to 60 and 61 to 77, meet without gap or overlap, so a row numbered
// in them is built once. A row numbered 78 would be passed over until the last range is extended.
void OrderWindow::CreateControls() {
    CreateControls0();
    CreateControls1();
    CreateControls2();
}

void OrderWindow::CreateControls0() { CreateRange(1, 30); }
void OrderWindow::CreateControls1() { CreateRange(31, 60); }
void OrderWindow::CreateControls2() { CreateRange(61, 77); }

// Both bounds are inclusive. The whole design is scanned for each range, so rows are built in
// table order within a range, but a row numbered 31 comes after those numbered 1 to 30 even if it
// stands before them in the table.
void OrderWindow::CreateRange(int first, int last) {
    for (const DesignRow& row : order::Design())
        if (row.number >= first && row.number <= last) BuildControl(row);
}

// Finds a row's control again, checked against its framework class.
template <class C>
C& OrderWindow::Lookup(const DesignRow& row) const {
    const QString name = QString::fromUtf8(row.name);
    // Members of an array share one name, so the name alone can't tell them apart; kNoIndex marks
    // a row whose control stands alone.
    return row.index == fw::kNoIndex ? Find<C>(name) : Find<C>(name, row.index);
}

namespace {
// The settings made in code on a control that shows text: its size where it has one, then
// its font unit.
template <class C>
void SetTextSizeAndUnit(C& control, const DesignRow& row) {
    // A size of 0 or less means the row sets none, and the control keeps the size it has.
    if (row.textSize > 0) control.SetTextSize(row.textSize);
    if (row.textUnit != order::kNoUnit) control.SetTextUnit(row.textUnit);
}
} // namespace

void OrderWindow::BuildControl(const DesignRow& row) {
    // Class, creation and constructor: array members get their index here.
    fw::Control* control = nullptr;
    // A new Kind needs a case here as well as a record class below: without one, control would
    // still be null when it reaches AddControl.
    switch (row.kind) {
    case Kind::Label: control = new fw::Label(this); break;
    case Kind::Canvas: control = new fw::Canvas(this); break;
    case Kind::CheckBox: control = new fw::CheckBox(this); break;
    case Kind::ComboBox: control = new fw::ComboBox(this); break;
    case Kind::TextField: control = new fw::TextField(this); break;
    case Kind::TextArea: control = new fw::TextArea(this); break;
    case Kind::Rectangle: control = new fw::Rectangle(this); break;
    case Kind::OrderLabel: control = new OrderOrderLabel(this, row.index); break;
    case Kind::Label1: control = new OrderLabel1(this, row.index); break;
    case Kind::OrderSocket: control = new OrderOrderSocket(this); break;
    }

    // Added under its name; every member of an array under the array's name.
    AddControl(QString::fromUtf8(row.name), control);

    // The settings made in code come before the record, on the control found again by name.
    const QByteArray record = order::DesignRecord(row);
    // The branch follows the record class, not the kind: ten kinds are created above, but eight
    // classes are handled here, so kinds may share a branch. The class named in the branch is also
    // the one Lookup asks for.
    switch (order::RecordClassOf(row.kind)) {
    case fw::RecordClass::Label:
        SetTextSizeAndUnit(Lookup<fw::Label>(row), row);
        Lookup<fw::Label>(row).ApplyRecord(record);
        break;
    case fw::RecordClass::Canvas:
        // picture is a function that yields the backdrop, so it is tested before it is called; a
        // row without one leaves the backdrop alone.
        if (row.picture) Lookup<fw::Canvas>(row).SetBackdrop(row.picture());
        Lookup<fw::Canvas>(row).ApplyRecord(record);
        break;
    case fw::RecordClass::CheckBox:
        SetTextSizeAndUnit(Lookup<fw::CheckBox>(row), row);
        Lookup<fw::CheckBox>(row).ApplyRecord(record);
        break;
    case fw::RecordClass::ComboBox:
        SetTextSizeAndUnit(Lookup<fw::ComboBox>(row), row);
        // The test is for a null pointer, not for an empty text: a row with an empty string still
        // makes the call.
        if (row.refused) Lookup<fw::ComboBox>(row).SetRefusedCharacters(QString::fromUtf8(row.refused));
        Lookup<fw::ComboBox>(row).ApplyRecord(record);
        break;
    case fw::RecordClass::TextField:
        SetTextSizeAndUnit(Lookup<fw::TextField>(row), row);
        if (row.refused) Lookup<fw::TextField>(row).SetRefusedCharacters(QString::fromUtf8(row.refused));
        Lookup<fw::TextField>(row).ApplyRecord(record);
        break;
    case fw::RecordClass::TextArea:
        // The same for each text area, not taken from the row.
        Lookup<fw::TextArea>(row).SetLineSpacing(1.0);
        SetTextSizeAndUnit(Lookup<fw::TextArea>(row), row);
        Lookup<fw::TextArea>(row).ApplyRecord(record);
        break;
    case fw::RecordClass::Rectangle: Lookup<fw::Rectangle>(row).ApplyRecord(record); break;
    case fw::RecordClass::TCPSocket: Lookup<fw::TCPSocket>(row).ApplyRecord(record); break;
    // A control of another class gets no record, but its handlers are still connected below.
    default: break;
    }

    // The handlers, once the record is applied, in their order.
    for (Handler handler : row.handlers)
        if (handler != Handler::None) Connect(handler, row);
}

namespace {
// Connects an event of a control to a method of the window that receives the control first.
template <class C, class R, class... Args>
void Bind(std::function<R(C&, Args...)>& event, OrderWindow* window, R (OrderWindow::*method)(C&, Args...)) {
    // Assigning replaces what the event held, so an event has one handler, and two handlers in a
    // row must not share an event. The window is captured as a bare pointer and must still exist
    // when the event fires. The control is not captured but comes as the first argument, and the
    // method's result, such as the bool of KeyDown, goes back to the caller.
    event = [window, method](C& control, Args... args) { return (window->*method)(control, args...); };
}
} // namespace

// The handler chooses the event and the method, while the row chooses the control: FirstName_KeyUp
// goes on whichever text field's row lists it.
void OrderWindow::Connect(Handler handler, const DesignRow& row) {
    // These four are lambdas so that a lookup happens only in the case that needs it. Looking up
    // all four classes at once would ask for a control under classes it doesn't have.
    auto field = [&]() -> fw::TextField& { return Lookup<fw::TextField>(row); };
    auto box = [&]() -> fw::CheckBox& { return Lookup<fw::CheckBox>(row); };
    auto combo = [&]() -> fw::ComboBox& { return Lookup<fw::ComboBox>(row); };
    auto canvas = [&]() -> fw::Canvas& { return Lookup<fw::Canvas>(row); };
    switch (handler) {
    // BuildControl already leaves None out; the case keeps the switch complete.
    case Handler::None: break;
    case Handler::SameAddress_Action: Bind(box().Action, this, &OrderWindow::SameAddress_Action); break;
    case Handler::NameTitle_Change: Bind(combo().Change, this, &OrderWindow::NameTitle_Change); break;
    case Handler::FirstName_KeyUp: Bind(field().KeyUp, this, &OrderWindow::FirstName_KeyUp); break;
    case Handler::FirstName_LostFocus: Bind(field().LostFocus, this, &OrderWindow::FirstName_LostFocus); break;
    case Handler::FirstName_KeyDown: Bind(field().KeyDown, this, &OrderWindow::FirstName_KeyDown); break;
    case Handler::Surname_LostFocus: Bind(field().LostFocus, this, &OrderWindow::Surname_LostFocus); break;
    case Handler::Surname_KeyDown: Bind(field().KeyDown, this, &OrderWindow::Surname_KeyDown); break;
    case Handler::HouseNumName_LostFocus:
        Bind(field().LostFocus, this, &OrderWindow::HouseNumName_LostFocus);
        break;
    case Handler::StreetName_LostFocus: Bind(field().LostFocus, this, &OrderWindow::StreetName_LostFocus); break;
    case Handler::StreetName_KeyDown: Bind(field().KeyDown, this, &OrderWindow::StreetName_KeyDown); break;
    case Handler::Town_LostFocus: Bind(field().LostFocus, this, &OrderWindow::Town_LostFocus); break;
    case Handler::Town_KeyDown: Bind(field().KeyDown, this, &OrderWindow::Town_KeyDown); break;
    case Handler::County_LostFocus: Bind(field().LostFocus, this, &OrderWindow::County_LostFocus); break;
    case Handler::County_KeyDown: Bind(field().KeyDown, this, &OrderWindow::County_KeyDown); break;
    case Handler::PostCode_LostFocus: Bind(field().LostFocus, this, &OrderWindow::PostCode_LostFocus); break;
    case Handler::PostCode_KeyDown: Bind(field().KeyDown, this, &OrderWindow::PostCode_KeyDown); break;
    // The delivery country alone is connected here, since it decides the delivery charge;
    // Country2, the billing country, has no part in it.
    case Handler::Country_Change: Bind(combo().Change, this, &OrderWindow::Country_Change); break;
    case Handler::HouseNumName2_LostFocus:
        Bind(field().LostFocus, this, &OrderWindow::HouseNumName2_LostFocus);
        break;
    case Handler::HouseNumName2_KeyDown: Bind(field().KeyDown, this, &OrderWindow::HouseNumName2_KeyDown); break;
    case Handler::StreetName2_LostFocus: Bind(field().LostFocus, this, &OrderWindow::StreetName2_LostFocus); break;
    case Handler::StreetName2_KeyDown: Bind(field().KeyDown, this, &OrderWindow::StreetName2_KeyDown); break;
    case Handler::Town2_LostFocus: Bind(field().LostFocus, this, &OrderWindow::Town2_LostFocus); break;
    case Handler::Town2_KeyDown: Bind(field().KeyDown, this, &OrderWindow::Town2_KeyDown); break;
    case Handler::County2_LostFocus: Bind(field().LostFocus, this, &OrderWindow::County2_LostFocus); break;
    case Handler::County2_KeyDown: Bind(field().KeyDown, this, &OrderWindow::County2_KeyDown); break;
    case Handler::PostCode2_LostFocus: Bind(field().LostFocus, this, &OrderWindow::PostCode2_LostFocus); break;
    case Handler::PostCode2_KeyDown: Bind(field().KeyDown, this, &OrderWindow::PostCode2_KeyDown); break;
    case Handler::KindleEmail_LostFocus: Bind(field().LostFocus, this, &OrderWindow::KindleEmail_LostFocus); break;
    case Handler::KindleEmail_KeyDown: Bind(field().KeyDown, this, &OrderWindow::KindleEmail_KeyDown); break;
    case Handler::HelpButton_MouseDown: Bind(canvas().MouseDown, this, &OrderWindow::HelpButton_MouseDown); break;
    case Handler::CardType_Change: Bind(combo().Change, this, &OrderWindow::CardType_Change); break;
    case Handler::CardNumber_KeyDown: Bind(field().KeyDown, this, &OrderWindow::CardNumber_KeyDown); break;
    // The TextChange handlers of the four payment fields share one test, which can enable Submit
    // once their lengths are right.
    case Handler::CardNumber_TextChange:
        Bind(field().TextChange, this, &OrderWindow::CardNumber_TextChange);
        break;
    case Handler::ExpiryDate_KeyDown: Bind(field().KeyDown, this, &OrderWindow::ExpiryDate_KeyDown); break;
    case Handler::ExpiryDate_TextChange:
        Bind(field().TextChange, this, &OrderWindow::ExpiryDate_TextChange);
        break;
    case Handler::CVV_KeyDown: Bind(field().KeyDown, this, &OrderWindow::CVV_KeyDown); break;
    case Handler::CVV_TextChange: Bind(field().TextChange, this, &OrderWindow::CVV_TextChange); break;
    case Handler::EmailAddress_KeyDown: Bind(field().KeyDown, this, &OrderWindow::EmailAddress_KeyDown); break;
    case Handler::EmailAddress_TextChange:
        Bind(field().TextChange, this, &OrderWindow::EmailAddress_TextChange);
        break;
    case Handler::Image1_MouseDown: Bind(canvas().MouseDown, this, &OrderWindow::Image1_MouseDown); break;
    case Handler::Submit_MouseDown: Bind(canvas().MouseDown, this, &OrderWindow::Submit_MouseDown); break;
    // Runs the first page's checks and, if they pass, puts the payment page in its place.
    case Handler::ONextButton_MouseDown: Bind(canvas().MouseDown, this, &OrderWindow::ONextButton_MouseDown); break;
    // Both tick boxes lead to the same recalculation of the total.
    case Handler::OrderCheck1_Action: Bind(box().Action, this, &OrderWindow::OrderCheck1_Action); break;
    case Handler::OrderCheck2_Action: Bind(box().Action, this, &OrderWindow::OrderCheck2_Action); break;
    }
}
