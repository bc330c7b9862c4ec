// The customer's details kept between two openings of the order form: written to "Order.dat"
// when the form closes, restored when it next opens.

#include <array>
#include <variant>

#include "framework/Controls.h"
#include "framework/Files.h"
#include "framework/Text.h"
#include "order/OrderWindow.h"
#include "ordersubmit/OrderSubmit.h"

namespace {

const QString kSavedDetailsName = QStringLiteral("Order.dat");
const QString kFieldEnd = QStringLiteral("~");

// How much of the file the opening reads. The close writes two bytes per character: the ten
// name and address fields keep at most 1,001 characters once left; the other eleven, at the
// longest entries of their lists, the key filters' limits and a 254-character e-mail address,
// take 419, and the 21 "~" end them: 10,450 characters, 20,900 bytes. Past the bound a line is
// cut short, its last field then lacks its "~" and is not restored; a large file costs no more
// than a small one.
constexpr qint64 kSavedDetailsReadLimit = 32 * 1024;

// A field of the saved details: the text of a combo box or of a text field.
using SavedField = std::variant<fw::ComboBox& (OrderWindow::*)() const, fw::TextField& (OrderWindow::*)() const>;

// In the order of the file. The security number is never saved.
const std::array<SavedField, 19> kSavedFields = {
    &OrderWindow::NameTitle,     &OrderWindow::FirstName,   &OrderWindow::Surname,
    &OrderWindow::HouseNumName,  &OrderWindow::StreetName,  &OrderWindow::Town,
    &OrderWindow::County,        &OrderWindow::PostCode,    &OrderWindow::Country,
    &OrderWindow::HouseNumName2, &OrderWindow::StreetName2, &OrderWindow::Town2,
    &OrderWindow::County2,       &OrderWindow::PostCode2,   &OrderWindow::Country2,
    &OrderWindow::CardType,      &OrderWindow::CardNumber,  &OrderWindow::ExpiryDate,
    &OrderWindow::EmailAddress,
};

QString TextOf(const OrderWindow& w, const SavedField& field) {
    return std::visit([&](auto accessor) { return (w.*accessor)().Text(); }, field);
}

void SetTextOf(OrderWindow& w, const SavedField& field, const QString& text) {
    std::visit([&](auto accessor) { (w.*accessor)().SetText(text); }, field);
}

fw::FolderItemPtr SavedDetailsItem() {
    const fw::FolderItemPtr documents = fw::SpecialFolder::Documents();
    return documents ? documents->Child(kSavedDetailsName) : nullptr;
}

} // namespace

namespace Module1 {

void RestoreSavedDetails(OrderWindow& w) {
    const fw::FolderItemPtr item = SavedDetailsItem();
    if (!item || !item->Exists()) return;
    // A file that cannot be read counts as none. Only its first line is used.
    auto stream = fw::ByteInputStream::Open(item, kSavedDetailsReadLimit);
    if (!stream) return;
    const QByteArray line = stream->ReadLine();
    stream->Close();

    QString details = DecryptData(line);
    for (const SavedField& field : kSavedFields) {
        const int end = fw::InStrExact(details, kFieldEnd);
        // The first field without its "~" leaves it and every later one as they were.
        if (end > 0) SetTextOf(w, field, fw::Left(details, end - 1));
        details = fw::Mid(details, end + 1);
    }

    if (fw::TextEquals(w.HouseNumName2().Text(), w.HouseNumName().Text()) &&
        fw::TextEquals(w.StreetName2().Text(), w.StreetName().Text()) &&
        fw::TextEquals(w.Town2().Text(), w.Town().Text()))
        w.SameAddress().SetValue(true);
}

} // namespace Module1

void OrderWindow::Event_Close() {
    const fw::FolderItemPtr item = SavedDetailsItem();
    if (!item) return;

    QString record;
    for (const SavedField& field : kSavedFields) record += TextOf(*this, field) + kFieldEnd;
    record += Order().ItemCharge().Caption() + kFieldEnd + Order().DeliveryCharge().Caption() + kFieldEnd;

    // Enciphered before the file is started: the cipher yields, and no file is open across a yield.
    const QByteArray line = Module1::EncryptData(record);
    // The card number goes into the file: owner-only, replaced whole or not at all.
    auto stream = fw::TextOutputStream::Create(item, fw::FileAccess::OwnerOnly);
    if (!stream) return;
    stream->WriteLineBytes(line);
    stream->Close();
}
