// The delivery row by the delivery country, the order total by the ticked items, the modified
// flag of these handlers, and the Submit test of the payment entries.

#include <gtest/gtest.h>

#include "OrderFixture.h"

namespace order_tests {
namespace {

// These expected delivery texts stand at namespace scope because the tables in two tests keep
// references to them instead of copies.
const QString kWithin = QStringLiteral("Delivery charge (within the UK)");
const QString kOutside = QStringLiteral("Delivery charge (outside the UK)");
const QString kInternational = QStringLiteral("Delivery charge (international)");

// Works the open form through its controls, so the row, total and flag that the tests read come
// from the form's own handlers. A failed ASSERT inside a helper leaves only that helper; the
// calling test goes on with the failure recorded.
class OrderTotalsTest : public OpenOrderTest {
protected:
    // The delivery country as the user picks it from the list.
    void ChooseCountry(const QString& name) {
        // A name missing from the list gives -1, and the check below stops before that reaches
        // SetListIndex.
        const int row = Rows(w->Country()).indexOf(name);
        ASSERT_GE(row, 0) << name.toStdString();
        w->Country().SetListIndex(row);
        ASSERT_EQ(w->Country().Text(), name);
    }
    // Ticks or unticks an item box with a click, as the user does.
    void SetTicked(fw::CheckBox& box, bool ticked) {
        // A click toggles the box, so it is sent only when the state differs. Asking for the state
        // already shown runs no click handler and leaves the total as it was.
        if (box.Value() != ticked) Click(box);
        ASSERT_EQ(box.Value(), ticked) << box.Name().toStdString();
    }
    // Keeps the order of the list, so an index into the result is also the value to give
    // SetListIndex.
    static QStringList Rows(const fw::ComboBox& box) {
        QStringList rows;
        for (int i = 0; i < box.ListCount(); ++i) rows << box.List(i);
        return rows;
    }
};

// Nothing is ticked here, so the total is the delivery charge alone. United Kingdom comes twice,
// each time straight after an international country, which shows that the row and total go back
// from 4.75 to the free rate.
TEST_F(OrderTotalsTest, DeliveryCountryDecidesTheDeliveryRow) {
    struct Rate {
        const QString& item;
        const char* price;
        const char* total; // with nothing ticked
    };
    // The free rate shows the word FREE in the row but counts as 0.00 in the total, so the two
    // texts are expected separately.
    const Rate within{kWithin, "\u00A3FREE", "0.00"};
    const Rate outside{kOutside, "\u00A33.80", "3.80"};
    const Rate international{kInternational, "\u00A34.75", "4.75"};
    struct Case {
        const char* country;
        const Rate& rate;
    } cases[] = {
        {"France", outside},          {"Ireland", international},     {"United Kingdom", within},
        {"Germany", outside},         {"Spain", outside},             {"Italy", outside},
        {"Portugal", outside},        {"Sweden", outside},            {"Denmark", outside},
        {"Norway", outside},          {"Switzerland", international}, {"Netherlands", international},
        {"United States", international}, {"United Kingdom", within},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.country);
        // Put back before each pick; otherwise the Yes left by the previous case would hide a
        // handler that did not set the flag.
        w->Changed().SetText(QStringLiteral("No"));
        ChooseCountry(QString::fromUtf8(c.country));
        EXPECT_EQ(w->OrderItem3().Text(), c.rate.item);
        EXPECT_EQ(w->OrderPrice3().Text(), QString::fromUtf8(c.rate.price));
        EXPECT_EQ(w->OrderTotal().Text(), QStringLiteral("Order total \u00A3") + QString::fromUtf8(c.rate.total));
        EXPECT_EQ(w->Changed().Text(), QStringLiteral("Yes"));
    }
}

// Sets the text directly, which allows texts that the list does not hold. Letter case is ignored,
// but blanks are not trimmed and a beginning is not enough: "Fra" gets the international row
// although "France" gets the outside one. Whatever matches no known name, the empty text included,
// falls to international.
TEST_F(OrderTotalsTest, DeliveryCountryIsComparedWholeInAnyLetterCase) {
    struct Case {
        const char* name;
        const char* country;
        const QString& item;
    } cases[] = {
        {"lower case", "france", kOutside},
        {"capitals", "NORWAY", kOutside},
        {"the empty text", "", kInternational},
        {"the UK in lower case", "united kingdom", kWithin},
        {"a trailing blank", "United Kingdom ", kInternational},
        {"the start of a name", "Fra", kInternational},
        {"no name of the list", "Atlantis", kInternational},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w->Changed().SetText(QStringLiteral("No"));
        w->Country().SetText(QString::fromUtf8(c.country));
        ASSERT_EQ(w->Country().Text(), QString::fromUtf8(c.country)) << "shown as it is";
        EXPECT_EQ(w->OrderItem3().Text(), c.item);
        EXPECT_EQ(w->Changed().Text(), QStringLiteral("Yes"));
    }
}

// Expected totals are the delivery charge of 0.00, 3.80 or 4.75, plus 9.99 for the paperback and
// 6.99 for the e-book. Both items sent to Ireland give 9.99 + 6.99 + 4.75 = 21.73.
TEST_F(OrderTotalsTest, TotalAddsTheTickedItemsToTheDeliveryCharge) {
    struct Case {
        const char* name;
        bool paperback, ebook;
        const char* country;
        const char* total;
    } cases[] = {
        {"nothing, within the UK", false, false, "United Kingdom", "0.00"},
        {"nothing, outside the UK", false, false, "France", "3.80"},
        {"nothing, international", false, false, "Ireland", "4.75"},
        {"e-book, within the UK", false, true, "United Kingdom", "6.99"},
        {"e-book, outside the UK", false, true, "Germany", "10.79"},
        {"e-book, international", false, true, "United States", "11.74"},
        {"paperback, within the UK", true, false, "United Kingdom", "9.99"},
        {"paperback, outside the UK", true, false, "Norway", "13.79"},
        {"paperback, international", true, false, "Japan", "14.74"},
        {"both, within the UK", true, true, "United Kingdom", "16.98"},
        {"both, outside the UK", true, true, "Spain", "20.78"},
        {"both, international", true, true, "Ireland", "21.73"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open();
        // The country is picked before the boxes are set, so in the rows with an item the last
        // total comes from a tick. In the rows with nothing ticked it comes from the country
        // change.
        ChooseCountry(QString::fromUtf8(c.country));
        SetTicked(w->OrderCheck1(), c.paperback);
        SetTicked(w->OrderCheck2(), c.ebook);
        EXPECT_EQ(w->OrderTotal().Text(), QStringLiteral("Order total \u00A3") + QString::fromUtf8(c.total));
    }
}

// Ticking recomputes the total but does not touch the modified flag, whereas picking a delivery
// country does both.
TEST_F(OrderTotalsTest, TicksUpdateTheTotalAndLeaveTheFormUnchanged) {
    EXPECT_EQ(w->OrderTotal().Text(), QString()) << "no total before a tick or a country";
    SetTicked(w->OrderCheck1(), true);
    EXPECT_EQ(w->OrderTotal().Text(), QStringLiteral("Order total \u00A39.99")) << "the design's UK row";
    EXPECT_EQ(w->Changed().Text(), QStringLiteral("No"));

    // The billing country plays no part.
    w->Country2().SetListIndex(Rows(w->Country2()).indexOf("Ireland"));
    // Were the billing country counted, Ireland would add 4.75 and turn the total below into
    // 14.74.
    ASSERT_EQ(w->Country2().Text(), QStringLiteral("Ireland"));
    EXPECT_EQ(w->OrderItem3().Text(), kWithin);
    EXPECT_EQ(w->OrderTotal().Text(), QStringLiteral("Order total \u00A39.99"));
    EXPECT_EQ(w->Changed().Text(), QStringLiteral("No"));

    ChooseCountry("Ireland");
    SetTicked(w->OrderCheck2(), true);
    EXPECT_EQ(w->OrderTotal().Text(), QStringLiteral("Order total \u00A321.73"));
    // The pick of Ireland above set the flag to Yes; it goes back to No so that the last check
    // speaks for the two unticking clicks alone.
    w->Changed().SetText(QStringLiteral("No"));
    SetTicked(w->OrderCheck1(), false);
    SetTicked(w->OrderCheck2(), false);
    EXPECT_EQ(w->OrderTotal().Text(), QStringLiteral("Order total \u00A34.75")) << "the delivery charge alone";
    EXPECT_EQ(w->Changed().Text(), QStringLiteral("No"));
}

// The flag is read once after all four entries, so it covers each of their handlers, and again
// after the card type is chosen.
TEST_F(OrderTotalsTest, CardTypeChangeMarksTheFormChangedAndPaymentEntriesDoNot) {
    for (fw::TextField* field : {&w->CardNumber(), &w->ExpiryDate(), &w->CVV(), &w->EmailAddress()})
        field->SetText(QStringLiteral("1"));
    EXPECT_EQ(w->Changed().Text(), QStringLiteral("No"));
    w->CardType().SetListIndex(1);
    EXPECT_EQ(w->Changed().Text(), QStringLiteral("Yes"));
}

// The four entries that let Submit be pressed: a 16-digit card, a 7-character expiry date, a
// 3-digit security number and an e-mail address longer than 7 characters.
struct PaymentEntries {
    QString card = QStringLiteral("4111111111111111");
    QString expiry = QStringLiteral("12/2030");
    QString cvv = QStringLiteral("123");
    // Eight characters, the shortest length that passes; the 7-character address in the cases
    // below falls just short of it.
    QString email = QStringLiteral("ab@c.com");
};

// Each failing case spoils one entry and leaves the other three good, so a disabled Submit points
// to that entry's rule. The card, expiry date and security number are tried one character short
// and one too long, because their lengths must match exactly.
TEST_F(OrderTotalsTest, SubmitIsEnabledOnlyWhenAllFourPaymentEntriesHold) {
    struct Case {
        const char* name;
        void (*change)(PaymentEntries&);
        bool enabled;
    } cases[] = {
        {"all four hold", [](PaymentEntries&) {}, true},
        {"card number of 15", [](PaymentEntries& e) { e.card.chop(1); }, false},
        {"card number of 17", [](PaymentEntries& e) { e.card += '1'; }, false},
        {"expiry date of 6", [](PaymentEntries& e) { e.expiry = "1/2030"; }, false},
        {"expiry date of 8", [](PaymentEntries& e) { e.expiry = "12/20301"; }, false},
        {"security number of 2", [](PaymentEntries& e) { e.cvv = "12"; }, false},
        {"security number of 4", [](PaymentEntries& e) { e.cvv = "1234"; }, false},
        {"e-mail address of 7", [](PaymentEntries& e) { e.email = "a@c.com"; }, false},
        {"e-mail address empty", [](PaymentEntries& e) { e.email.clear(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PaymentEntries entries;
        c.change(entries);
        // Good entries left by the case before would enable Submit too early. After "card number
        // of 17", for example, setting a good card would complete the four while the old expiry
        // date still stood, before the 6-character one was set.
        for (fw::TextField* field : {&w->CardNumber(), &w->ExpiryDate(), &w->CVV(), &w->EmailAddress()})
            field->SetText(QString());
        // The handlers enable Submit but do not disable it, so each case has to start from the
        // disabled state by hand.
        w->Submit().SetEnabled(false);
        w->CardNumber().SetText(entries.card);
        w->ExpiryDate().SetText(entries.expiry);
        w->CVV().SetText(entries.cvv);
        w->EmailAddress().SetText(entries.email);
        EXPECT_EQ(w->Submit().Enabled(), c.enabled);
    }
}

// The test above always enters the e-mail address last, so only that handler could enable Submit
// there. Here each entry in turn is the last one, and its handler alone has to do it.
TEST_F(OrderTotalsTest, EachPaymentHandlerRunsTheSubmitTest) {
    using Field = fw::TextField& (OrderWindow::*)() const;
    struct Case {
        const char* name;
        Field last; // the entry made last; nullptr: all four made, then the card type chosen
    } cases[] = {
        {"card number", &OrderWindow::CardNumber}, {"expiry date", &OrderWindow::ExpiryDate},
        {"security number", &OrderWindow::CVV},    {"e-mail address", &OrderWindow::EmailAddress},
        {"card type", nullptr},
    };
    const PaymentEntries entries;
    const std::pair<Field, QString> made[] = {{&OrderWindow::CardNumber, entries.card},
                                              {&OrderWindow::ExpiryDate, entries.expiry},
                                              {&OrderWindow::CVV, entries.cvv},
                                              {&OrderWindow::EmailAddress, entries.email}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open();
        // With last null no field is skipped, so all four are entered here and the second loop
        // enters none.
        for (const auto& [field, text] : made)
            if (field != c.last) (w->*field)().SetText(text);
        // Needed for the card type case, where the fourth entry has already enabled Submit; only a
        // later handler can enable it again.
        w->Submit().SetEnabled(false);
        for (const auto& [field, text] : made)
            if (field == c.last) (w->*field)().SetText(text);
        if (!c.last) w->CardType().SetListIndex(1);
        EXPECT_TRUE(w->Submit().Enabled());
    }

    // Nothing disables it again: the payment page's own checks stand behind it.
    w->CardNumber().SetText(QStringLiteral("411"));
    // The last case left all four entries good and Submit enabled. A 3-digit card breaks the
    // length rule, yet the button stays as it is.
    EXPECT_TRUE(w->Submit().Enabled());
}

} // namespace
} // namespace order_tests
