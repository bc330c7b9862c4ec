/*
 * Keeps the delivery charge, the order total and the Submit button in step with the entries.
 * Choosing a delivery country writes a rate into two labels, and the total is then read back from
 * the price labels, so these must be set first. Changes to the card type or a payment field rerun
 * one test of lengths.
 */
#include "framework/Text.h"
#include "order/OrderWindow.h"

namespace {

struct DeliveryRate {
    const char* item;
    const char* price;
};

// These narrow literals are read with QString::fromUtf8, so they must be compiled as UTF-8 for the
// currency sign to come out as one character.
constexpr DeliveryRate kWithinUK = {"Delivery charge (within the UK)", "\u00A3FREE"};
constexpr DeliveryRate kOutsideUK = {"Delivery charge (outside the UK)", "\u00A33.80"};
constexpr DeliveryRate kInternational = {"Delivery charge (international)", "\u00A34.75"};

// The countries with a rate of their own, in the order they are tried; the first that equals
// the delivery country decides.
struct CountryRate {
    const char* country;
    const DeliveryRate* rate;
};
constexpr CountryRate kCountryRates[] = {
    {"United Kingdom", &kWithinUK}, {"France", &kOutsideUK},   {"Germany", &kOutsideUK},
    {"Spain", &kOutsideUK},         {"Italy", &kOutsideUK},    {"Portugal", &kOutsideUK},
    {"Sweden", &kOutsideUK},        {"Denmark", &kOutsideUK},  {"Norway", &kOutsideUK},
};

// A price caption is the currency sign and the amount; "FREE" reads as 0.
double Amount(const fw::Label& price) { return fw::Val(fw::Mid(price.Text(), 2, 10)); }

// Submit stays as it is unless all four payment entries have their lengths.
void SubmitTest(OrderWindow& w) {
    // Lengths alone count, not content: a 16-digit number typed with three blanks has 19
    // characters and doesn't pass.
    if (fw::Len(w.CardNumber().Text()) == 16 && fw::Len(w.ExpiryDate().Text()) == 7 &&
        fw::Len(w.CVV().Text()) == 3 && fw::Len(w.EmailAddress().Text()) > 7)
        w.Submit().SetEnabled(true);
}

} // namespace

void OrderWindow::Country_Change(fw::ComboBox&) {
    Changed().SetText(QStringLiteral("Yes"));
    // Stays in force when no entry matches, as with an empty country.
    const DeliveryRate* rate = &kInternational;
    for (const CountryRate& entry : kCountryRates) {
        if (fw::TextEquals(Country().Text(), QString::fromUtf8(entry.country))) {
            rate = entry.rate;
            break;
        }
    }
    OrderItem3().SetText(QString::fromUtf8(rate->item));
    OrderPrice3().SetText(QString::fromUtf8(rate->price));
    UpdateOrderTotal();
}

// Delivery counts even with neither item ticked: for France, "3.80" is read from the second
// character on, giving a total of 3.80.
void OrderWindow::UpdateOrderTotal() {
    double sum = 0;
    if (OrderCheck1().Value()) sum += Amount(OrderPrice1());
    if (OrderCheck2().Value()) sum += Amount(OrderPrice2());
    sum += Amount(OrderPrice3());
    OrderTotal().SetText(QStringLiteral("Order total \u00A3") + fw::Format(sum, QStringLiteral("0.00")));
}

void OrderWindow::OrderCheck1_Action(fw::CheckBox&) { UpdateOrderTotal(); }
void OrderWindow::OrderCheck2_Action(fw::CheckBox&) { UpdateOrderTotal(); }

void OrderWindow::CardType_Change(fw::ComboBox&) {
    Changed().SetText(QStringLiteral("Yes"));
    SubmitTest(*this);
}

void OrderWindow::CardNumber_TextChange(fw::TextField&) { SubmitTest(*this); }
void OrderWindow::ExpiryDate_TextChange(fw::TextField&) { SubmitTest(*this); }
void OrderWindow::CVV_TextChange(fw::TextField&) { SubmitTest(*this); }
void OrderWindow::EmailAddress_TextChange(fw::TextField&) { SubmitTest(*this); }
