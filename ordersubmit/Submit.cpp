// The payment page's submit button: the checks, the order record, the local order file, the
// exchange with the order server and the outcome.

#include <QStringList>

#include "bank/Module1.h"
#include "framework/Date.h"
#include "framework/Files.h"
#include "framework/MsgBox.h"
#include "framework/Text.h"
#include "order/OrderWindow.h"
#include "ordersubmit/OrderSubmit.h"

namespace {

// The payment page's checks in the order they run; the first that fails gives its message.
struct PaymentCheck {
    bool (*fails)(const OrderWindow& w);
    const char* message;
};

bool ExpiryMisshapen(const OrderWindow& w) {
    const QString expiry = w.ExpiryDate().Text();
    return fw::Len(expiry) != 7 || fw::Mid(expiry, 3, 1) != QStringLiteral("/");
}

bool ExpiryMonthOutOfRange(const OrderWindow& w) {
    const double month = fw::Val(fw::Left(w.ExpiryDate().Text(), 2));
    return month < 1 || month > 12;
}

bool EmailAddressInvalid(const OrderWindow& w) {
    const QString email = w.EmailAddress().Text();
    return fw::Len(email) < 8 || fw::InStr(email, QStringLiteral(".")) == 0 ||
           fw::InStr(email, QStringLiteral("@")) == 0;
}

const PaymentCheck kPaymentChecks[] = {
    {[](const OrderWindow& w) { return w.CardType().Text().isEmpty(); },
     "Please select a valid card payment type"},
    {[](const OrderWindow& w) { return fw::Len(w.CardNumber().Text()) != 16; },
     "Please enter a valid debit or credit card number"},
    {ExpiryMisshapen, "Please enter a valid card expiry date in the format MM/YYYY"},
    {ExpiryMonthOutOfRange, "Please enter a valid month from 01 to 12 in the card expiry date"},
    {[](const OrderWindow& w) { return fw::Val(fw::Right(w.ExpiryDate().Text(), 4)) < 2018; },
     "Please enter a valid year from 2018 in the card expiry date"},
    {[](const OrderWindow& w) { return fw::Len(w.CVV().Text()) != 3; },
     "Please enter a valid CVV security number (from the back of your card)"},
    {EmailAddressInvalid, "Please enter a valid email address"},
    {[](const OrderWindow& w) { return !w.Check1().Value(); },
     "Please tick the box to indicate that you have read the terms and conditions"},
};

// A price label's caption without its currency sign.
QString PriceText(const fw::Label& price) { return fw::Mid(price.Caption(), 2, 10); }

// One entry per ticked item, paperback first.
QString ItemList(const OrderWindow& w) {
    QString items;
    if (w.OrderCheck1().Value())
        items += QStringLiteral("Pellory pb:") + PriceText(w.OrderPrice1()) + QStringLiteral("^");
    if (w.OrderCheck2().Value())
        items += QStringLiteral("Pellory eb:") + PriceText(w.OrderPrice2()) + QStringLiteral("^");
    return items;
}

// Places in the record's list of fields, counted from 0.
constexpr int kCardNumberField = 16;
constexpr int kSecurityNumberField = 18;

// The 22 fields of the order, as the form holds them now.
QStringList OrderFields(const OrderWindow& w) {
    return {
        w.NameTitle().Text(),     w.FirstName().Text(),     w.Surname().Text(),
        w.HouseNumName().Text(),  w.StreetName().Text(),    w.Town().Text(),
        w.County().Text(),        w.PostCode().Text(),      w.Country().Text(),
        w.HouseNumName2().Text(), w.StreetName2().Text(),   w.Town2().Text(),
        w.County2().Text(),       w.PostCode2().Text(),     w.Country2().Text(),
        w.CardType().Text(),      w.CardNumber().Text(),    w.ExpiryDate().Text(),
        w.CVV().Text(),           w.EmailAddress().Text(),  ItemList(w),
        Order().DeliveryCharge().Caption(),
    };
}

// Each field followed by "~", the last one too; a "~" inside a field goes as it is.
QString RecordOf(const QStringList& fields) {
    QString record;
    for (const QString& field : fields) record += field + QStringLiteral("~");
    return record;
}

// Written beside the program's other data; a file that cannot be written is skipped.
void WriteOrderFile(const QString& orderNumber, const QByteArray& enciphered) {
    auto stream = fw::TextOutputStream::Create(fw::GetFolderItem(orderNumber + QStringLiteral(".ord")),
                                               fw::FileAccess::OwnerOnly);
    if (!stream) return;
    stream->WriteLineBytes(enciphered);
    stream->Close();
}

} // namespace

namespace Module1 {

QString OrderNumber(const QString& cardNumber) {
    const fw::Date now;
    const QString zeros2 = QStringLiteral("00");
    return QStringLiteral("KTE-") + fw::Format(now.Day(), zeros2) + fw::Format(now.Month(), zeros2) +
           fw::Format(now.Year(), QStringLiteral("0000")) + fw::Format(now.Hour(), zeros2) +
           fw::Format(now.Minute(), zeros2) + fw::Format(now.Second(), zeros2) + fw::Right(cardNumber, 4) +
           fw::Format(fw::Rnd() * 9999999, QStringLiteral("0000000"));
}

} // namespace Module1

bool OrderWindow::Submit_MouseDown(fw::Canvas&, int, int) {
    Module1::CR = fw::Chr(13) + fw::Chr(10);

    for (const PaymentCheck& check : kPaymentChecks) {
        if (check.fails(*this)) {
            fw::MsgBox(QString::fromUtf8(check.message));
            return false;
        }
    }

    // On screen before the wait for the order server.
    SubmitPanel().SetVisible(true);
    SubmitPanel().Refresh();

    Order().DeliveryCharge().SetCaption(PriceText(OrderPrice3()));
    QStringList fields = OrderFields(*this);
    const QByteArray enciphered = Module1::EncryptData(RecordOf(fields));

    // The local copy keeps only the card number's last four digits and no security number.
    const QString orderNumber = Module1::OrderNumber(CardNumber().Text());
    fields[kCardNumberField] = fw::Right(fields[kCardNumberField], 4);
    fields[kSecurityNumberField].clear();
    WriteOrderFile(orderNumber, Module1::EncryptData(RecordOf(fields)));

    const bool placed = Module1::OrderExchange(OrderSocket(), enciphered);

    Changed().SetText(QStringLiteral("No"));
    SubmitPanel().SetVisible(false);
    if (fw::TextEquals(Module1::Platform, QStringLiteral("Mac"))) Module1::CR = fw::Chr(10);
    const QString& cr = Module1::CR;

    if (placed) {
        fw::MsgBox(QStringLiteral("Thank you for placing your order for Orvanel.") + cr + cr +
                   QStringLiteral("Your order will be processed and if the card details provided are valid, will be "
                                  "despatched within two working days."));
        Order().Hide();
    } else {
        fw::MsgBox(QStringLiteral("Your order could not be submitted") + cr + cr +
                   QStringLiteral("If your firewall asked you if you wanted to exclude this program from blocking "
                                  "then you should do that.  Alternatively, you can try again later."));
    }
    return false;
}
