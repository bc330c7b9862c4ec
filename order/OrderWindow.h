#pragma once
// The order form window: built from its design (OrderDesign.cpp), reached through Order().
// The window holds no state of its own: it lives in the controls, their texts, tick states
// and places, and in the hidden labels Changed, ItemCharge and DeliveryCharge.

#include "framework/TcpSocket.h"
#include "framework/Window.h"

namespace order {
struct DesignRow;
enum class Handler;
}

class OrderWindow : public fw::Window {
    Q_OBJECT
public:
    // Controls, looked up by name (and index, for the arrays) at every call, in the order in
    // which their controls are first built.
    fw::Label& OrderLabel(int index) const { return Find<fw::Label>(QStringLiteral("OrderLabel"), index); }
    fw::Label& Label2() const { return Find<fw::Label>(QStringLiteral("Label2")); }
    fw::Canvas& OrderPanel1() const { return Find<fw::Canvas>(QStringLiteral("OrderPanel1")); }
    fw::CheckBox& SameAddress() const { return Find<fw::CheckBox>(QStringLiteral("SameAddress")); }
    fw::ComboBox& NameTitle() const { return Find<fw::ComboBox>(QStringLiteral("NameTitle")); }
    fw::TextField& FirstName() const { return Find<fw::TextField>(QStringLiteral("FirstName")); }
    fw::TextField& Surname() const { return Find<fw::TextField>(QStringLiteral("Surname")); }
    fw::TextField& HouseNumName() const { return Find<fw::TextField>(QStringLiteral("HouseNumName")); }
    fw::TextField& StreetName() const { return Find<fw::TextField>(QStringLiteral("StreetName")); }
    fw::TextField& Town() const { return Find<fw::TextField>(QStringLiteral("Town")); }
    fw::TextField& County() const { return Find<fw::TextField>(QStringLiteral("County")); }
    fw::TextField& PostCode() const { return Find<fw::TextField>(QStringLiteral("PostCode")); }
    fw::ComboBox& Country() const { return Find<fw::ComboBox>(QStringLiteral("Country")); }
    fw::Rectangle& Rectangle2() const { return Find<fw::Rectangle>(QStringLiteral("Rectangle2")); }
    fw::TextField& HouseNumName2() const { return Find<fw::TextField>(QStringLiteral("HouseNumName2")); }
    fw::TextField& StreetName2() const { return Find<fw::TextField>(QStringLiteral("StreetName2")); }
    fw::TextField& Town2() const { return Find<fw::TextField>(QStringLiteral("Town2")); }
    fw::TextField& County2() const { return Find<fw::TextField>(QStringLiteral("County2")); }
    fw::TextField& PostCode2() const { return Find<fw::TextField>(QStringLiteral("PostCode2")); }
    fw::ComboBox& Country2() const { return Find<fw::ComboBox>(QStringLiteral("Country2")); }
    fw::TextField& KindleEmail() const { return Find<fw::TextField>(QStringLiteral("KindleEmail")); }
    fw::Canvas& HelpButton() const { return Find<fw::Canvas>(QStringLiteral("HelpButton")); }
    fw::Canvas& OrderPanel2() const { return Find<fw::Canvas>(QStringLiteral("OrderPanel2")); }
    fw::CheckBox& Check1() const { return Find<fw::CheckBox>(QStringLiteral("Check1")); }
    fw::ComboBox& CardType() const { return Find<fw::ComboBox>(QStringLiteral("CardType")); }
    fw::TextField& CardNumber() const { return Find<fw::TextField>(QStringLiteral("CardNumber")); }
    fw::TextField& ExpiryDate() const { return Find<fw::TextField>(QStringLiteral("ExpiryDate")); }
    fw::TextField& CVV() const { return Find<fw::TextField>(QStringLiteral("CVV")); }
    fw::TextField& EmailAddress() const { return Find<fw::TextField>(QStringLiteral("EmailAddress")); }
    fw::TextArea& Terms() const { return Find<fw::TextArea>(QStringLiteral("Terms")); }
    fw::Label& OrderTotal() const { return Find<fw::Label>(QStringLiteral("OrderTotal")); }
    fw::Canvas& IMage2() const { return Find<fw::Canvas>(QStringLiteral("IMage2")); }
    fw::Label& OrderItem1() const { return Find<fw::Label>(QStringLiteral("OrderItem1")); }
    fw::Label& OrderItem3() const { return Find<fw::Label>(QStringLiteral("OrderItem3")); }
    fw::Rectangle& Rectangle1() const { return Find<fw::Rectangle>(QStringLiteral("Rectangle1")); }
    fw::Canvas& Image1() const { return Find<fw::Canvas>(QStringLiteral("Image1")); }
    fw::Canvas& Submit() const { return Find<fw::Canvas>(QStringLiteral("Submit")); }
    fw::Canvas& ONextButton() const { return Find<fw::Canvas>(QStringLiteral("ONextButton")); }
    fw::Label& Changed() const { return Find<fw::Label>(QStringLiteral("Changed")); }
    fw::Label& ItemCharge() const { return Find<fw::Label>(QStringLiteral("ItemCharge")); }
    fw::Label& DeliveryCharge() const { return Find<fw::Label>(QStringLiteral("DeliveryCharge")); }
    fw::Canvas& SubmitPanel() const { return Find<fw::Canvas>(QStringLiteral("SubmitPanel")); }
    fw::Label& Label1(int index) const { return Find<fw::Label>(QStringLiteral("Label1"), index); }
    fw::TCPSocket& OrderSocket() const { return Find<fw::TCPSocket>(QStringLiteral("OrderSocket")); }
    fw::Label& OrderItem2() const { return Find<fw::Label>(QStringLiteral("OrderItem2")); }
    fw::Label& OrderPrice1() const { return Find<fw::Label>(QStringLiteral("OrderPrice1")); }
    fw::Label& OrderPrice2() const { return Find<fw::Label>(QStringLiteral("OrderPrice2")); }
    fw::Label& OrderPrice3() const { return Find<fw::Label>(QStringLiteral("OrderPrice3")); }
    fw::CheckBox& OrderCheck1() const { return Find<fw::CheckBox>(QStringLiteral("OrderCheck1")); }
    fw::CheckBox& OrderCheck2() const { return Find<fw::CheckBox>(QStringLiteral("OrderCheck2")); }
    fw::TextArea& InfoPanel() const { return Find<fw::TextArea>(QStringLiteral("InfoPanel")); }

    // Handlers of the controls, in the order in which construction connects them.
    void SameAddress_Action(fw::CheckBox& control);
    void NameTitle_Change(fw::ComboBox& control);
    void FirstName_KeyUp(fw::TextField& control, const QString& key);
    void FirstName_LostFocus(fw::TextField& control);
    bool FirstName_KeyDown(fw::TextField& control, const QString& key);
    void Surname_LostFocus(fw::TextField& control);
    bool Surname_KeyDown(fw::TextField& control, const QString& key);
    void HouseNumName_LostFocus(fw::TextField& control);
    void StreetName_LostFocus(fw::TextField& control);
    bool StreetName_KeyDown(fw::TextField& control, const QString& key);
    void Town_LostFocus(fw::TextField& control);
    bool Town_KeyDown(fw::TextField& control, const QString& key);
    void County_LostFocus(fw::TextField& control);
    bool County_KeyDown(fw::TextField& control, const QString& key);
    void PostCode_LostFocus(fw::TextField& control);
    bool PostCode_KeyDown(fw::TextField& control, const QString& key);
    void Country_Change(fw::ComboBox& control);
    void HouseNumName2_LostFocus(fw::TextField& control);
    bool HouseNumName2_KeyDown(fw::TextField& control, const QString& key);
    void StreetName2_LostFocus(fw::TextField& control);
    bool StreetName2_KeyDown(fw::TextField& control, const QString& key);
    void Town2_LostFocus(fw::TextField& control);
    bool Town2_KeyDown(fw::TextField& control, const QString& key);
    void County2_LostFocus(fw::TextField& control);
    bool County2_KeyDown(fw::TextField& control, const QString& key);
    void PostCode2_LostFocus(fw::TextField& control);
    bool PostCode2_KeyDown(fw::TextField& control, const QString& key);
    void KindleEmail_LostFocus(fw::TextField& control);
    bool KindleEmail_KeyDown(fw::TextField& control, const QString& key);
    bool HelpButton_MouseDown(fw::Canvas& control, int x, int y);
    void CardType_Change(fw::ComboBox& control);
    bool CardNumber_KeyDown(fw::TextField& control, const QString& key);
    void CardNumber_TextChange(fw::TextField& control);
    bool ExpiryDate_KeyDown(fw::TextField& control, const QString& key);
    void ExpiryDate_TextChange(fw::TextField& control);
    bool CVV_KeyDown(fw::TextField& control, const QString& key);
    void CVV_TextChange(fw::TextField& control);
    bool EmailAddress_KeyDown(fw::TextField& control, const QString& key);
    void EmailAddress_TextChange(fw::TextField& control);
    bool Image1_MouseDown(fw::Canvas& control, int x, int y);
    bool Submit_MouseDown(fw::Canvas& control, int x, int y);
    bool ONextButton_MouseDown(fw::Canvas& control, int x, int y);
    void OrderCheck1_Action(fw::CheckBox& control);
    void OrderCheck2_Action(fw::CheckBox& control);

    // The window's own events; nothing here can refuse a close.
    void Event_Open() override;
    void Event_Close() override;

    void UpdateOrderTotal();

protected:
    void Layout() override;
    void CreateControls() override;

private:
    // Hides the e-book help and gives the fields under it their input back.
    void CloseHelp();
    void CreateControls0();
    void CreateControls1();
    void CreateControls2();
    void CreateRange(int first, int last);
    void BuildControl(const order::DesignRow& row);
    void Connect(order::Handler handler, const order::DesignRow& row);
    template <class C>
    C& Lookup(const order::DesignRow& row) const;
};

// The order form: the first use builds it (and runs its Open event), later uses give the same
// window, shown or hidden, until it closes; the next use after a close builds a new one.
OrderWindow& Order();

namespace Module1 {

// A name or an address with its capitals: the first character, and each character after a blank
// or a hyphen but the last, in upper case, all others in lower case; trimmed, and at most 1,001
// characters long.
QString Capitalise(const QString& text);

} // namespace Module1
