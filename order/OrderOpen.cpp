/*
 * Prepares the order form when its window opens: it narrows the window to the first page, clears
 * the design texts, fills the title, country and card lists, and writes the terms of sale. Saved
 * details are restored only after that, because blanking a field or refilling a list later would
 * wipe anything the restore had put there. The Changed label is reset at the very end, so that the
 * set-up does not count as an edit. The line break kept in Module1 is shared state and has to be
 * set before the terms are put together.
 */
#include <QStringList>
#include <array>

#include "bank/Module1.h"
#include "framework/Application.h"
#include "framework/Text.h"
#include "order/OrderWindow.h"
#include "ordersubmit/OrderSubmit.h"

namespace {

// Listed in the order in which the user sees them; nothing sorts them afterwards.
constexpr const char* kTitles[] = {"Mr", "Miss", "Mrs", "Ms", "Sir", "Lady", "Lord", "Dame"};

// These two replace the design's only row, which is the control's own name and not a card type.
constexpr const char* kCardTypes[] = {"Mastercard", "Visa"};

// Ascending by character code, with the list's own spacing and capitals.
constexpr const char* kCountryNames[] = {
    "Afghanistan", "Akrotiri", "Albania", "Algeria", "American Samoa", "Andorra", "Angola", "Anguilla",
    "Antarctica", "Antigua and Barbuda", "Argentina", "Armenia", "Aruba", "Ashmore and Cartier Islands",
    "Australia", "Austria", "Azerbaijan", "Bahamas , The", "Bahrain", "Bangladesh", "Barbados",
    "Bassas da India", "Belarus", "Belgium", "Belize", "Benin", "Bermuda", "Bhutan", "Bolivia",
    "Bosnia and Herzegovina", "Botswana", "Bouvet Island", "Brazil", "British Indian Ocean Territory",
    "British Virgin Islands", "Brunei", "Bulgaria", "Burkina Faso", "Burma", "Burundi", "Cambodia", "Cameroon",
    "Canada", "Cape Verde", "Cayman Islands", "Central African Republic", "Chad", "Chile", "China",
    "Christmas Island", "Clipperton Island", "Cocos (Keeling) Islands", "Colombia", "Comoros",
    "Congo, Democratic Republic of the", "Congo, Republic of the", "Cook Islands", "Coral Sea Islands",
    "Costa Rica", "Cote d 'Ivoire", "Croatia", "Cuba", "Cyprus", "Czech Republic", "Denmark", "Dhekelia",
    "Djibouti", "Dominica", "Dominican Republic", "Ecuador", "Egypt", "El Salvador", "Equatorial Guinea",
    "Eritrea", "Estonia", "Ethiopia", "Europa Island", "Falkland Islands (Islas Malvinas)", "Faroe Islands",
    "Fiji", "Finland", "France", "French Guiana", "French Polynesia", "French Southern and Antarctic Lands",
    "Gabon", "Gambia , The", "Gaza Strip", "Georgia", "Germany", "Ghana", "Gibraltar", "Glorioso Islands",
    "Greece", "Greenland", "Grenada", "Guadeloupe", "Guam", "Guatemala", "Guernsey", "Guinea",
    "Guinea -Bissau", "Guyana", "Haiti", "Heard Island and McDonald Islands", "Holy See (Vatican City)",
    "Honduras", "Hong Kong", "Hungary", "Iceland", "India", "Indonesia", "Iran", "Iraq", "Ireland",
    "Isle of Man", "Israel", "Italy", "Jamaica", "Jan Mayen", "Japan", "Jersey", "Jordan",
    "Juan de Nova Island", "Kazakhstan", "Kenya", "Kiribati", "Korea , North", "Korea , South", "Kuwait",
    "Kyrgyzstan", "Laos", "Latvia", "Lebanon", "Lesotho", "Liberia", "Libya", "Liechtenstein", "Lithuania",
    "Luxembourg", "Macau", "Macedonia", "Madagascar", "Malawi", "Malaysia", "Maldives", "Mali", "Malta",
    "Marshall Islands", "Martinique", "Mauritania", "Mauritius", "Mayotte", "Mexico",
    "Micronesia, Federated States of", "Moldova", "Monaco", "Mongolia", "Montserrat", "Morocco", "Mozambique",
    "Namibia", "Nauru", "Navassa Island", "Nepal", "Netherlands", "Netherlands Antilles", "New Caledonia",
    "New Zealand", "Nicaragua", "Niger", "Nigeria", "Niue", "Norfolk Island", "Northern Mariana Islands",
    "Norway", "Oman", "Pakistan", "Palau", "Panama", "Papua New Guinea", "Paracel Islands", "Paraguay", "Peru",
    "Philippines", "Pitcairn Islands", "Poland", "Portugal", "Puerto Rico", "Qatar", "Reunion", "Romania",
    "Russia", "Rwanda", "Saint Helena", "Saint Kitts And Nevis", "Saint Lucia", "Saint Pierre And Miquelon",
    "Saint Vincent and the Grenadines", "Samoa", "San Marino", "Sao Tome And Principe", "Saudi Arabia",
    "Senegal", "Serbia and Montenegro", "Seychelles", "Sierra Leone", "Singapore", "Slovakia", "Slovenia",
    "Solomon Islands", "Somalia", "South Africa", "South Georgia and the South Sandwich Islands", "Spain",
    "Spratly Islands", "Sri Lanka", "Sudan", "Suriname", "Svalbard", "Swaziland", "Sweden", "Switzerland",
    "Syria", "Taiwan", "Tajikistan", "Tanzania", "Thailand", "Timor -Leste", "Togo", "Tokelau", "Tonga",
    "Trinidad and Tobago", "Tromelin Island", "Tunisia", "Turkey", "Turkmenistan", "Turks and Caicos Islands",
    "Tuvalu", "Uganda", "Ukraine", "United Arab Emirates", "United Kingdom", "United States", "Uruguay",
    "Uzbekistan", "Vanuatu", "Venezuela", "Vietnam", "Virgin Islands", "Wake Island", "Wallis and Futuna",
    "West Bank", "Western Sahara", "Yemen", "Zambia", "Zimbabwe"
};
// Sizes the list in Event_Open and bounds both of its loops.
constexpr int kCountryCount = 257;
// Stops the build when a country is added or removed without changing the count. A count too high
// would make the copy loop read past the table, and one too low would drop the last names.
static_assert(std::size(kCountryNames) == kCountryCount);

// The company at whose address the seller is registered.
constexpr const char* kRegisteredOffice =
    "Harbridge Company Services Ltd, 14 Calder Row, Kettlesby, North Yorkshire YO62 4HT";

// The terms after the first paragraph, each followed by a blank line.
constexpr const char* kTermsParagraphs[] = {
    "Tessaly must receive payment of the whole of the price for the goods that you order before "
    "your order can be accepted, and the contract formed. Payment is not taken until the point "
    "of despatch of the goods to you from our warehouse. Once payment has been received Tessaly "
    "will confirm that your order has been received by sending an email to you at the email "
    "address you provide in your order form. The shipment email will include your name, the "
    "order number and the total price. Tessaly's acceptance of your order brings into existence "
    "a legally binding contract between us on these terms.",

    "You can withdraw from the contract of sale within seven days of the receipt of your books "
    "as long as it has not been read and has no markings of any kind on it.  Tessaly will post "
    "the goods ordered by you to the person and address you provide at the time you make your "
    "order. For goods delivered outside the EU, the consignee will be the declarant and importer "
    "into the country for which the consignment is destined. The consignee will be responsible "
    "for both customs clearance and payment of customs duties and local taxes where required.",

    "Delivery will be made as soon as possible after your order is accepted and in any event "
    "within 30 days of despatch of the order. All delivery times quoted are estimates only, "
    "based on availability, normal processing and delivery companies.",

    "If you notify a problem to Tessaly, Tessaly's only obligation will be, at its option, to "
    "make good any shortage or non-delivery; to replace or repair any goods that are damaged or "
    "defective; or to refund to you the amount paid by you for the goods in question to the "
    "original method of payment.",

    "Tessaly will not be liable to you for any indirect or consequential loss or damage arising "
    "out of any problem you notify to Tessaly under this condition and Tessaly shall have no "
    "liability to pay any money to you by way of compensation other than to refund to you the "
    "amount paid by you for the goods in question under the paragraph above.",

    "Tessaly shall have no liability to you for any failure to deliver goods you have ordered or "
    "any delay in doing so or for any damage or defect to goods delivered that is caused by any "
    "event or circumstance beyond its reasonable control.",

    "The contract between us shall be governed by and interpreted in accordance with English "
    "law, and the English courts shall have jurisdiction to resolve any disputes between us.",
};

// Builds the heading, the opening paragraph with the registered office set into it, and then the
// fixed paragraphs. One break follows the heading, so the opening paragraph starts on the next
// line; two follow each paragraph, which leaves a blank line after it, the last one included.
QString TermsOfSale() {
    // Read at the time of the call, so Module1::CR must already be set. If it were still empty,
    // all the paragraphs would run together. Despite its name it holds a carriage return and a
    // line feed.
    const QString& cr = Module1::CR;
    QString terms = QStringLiteral("Terms and Conditions of Sale") + cr;
    terms += QStringLiteral("Any contract for purchases made through this software will be with Tessaly Publishing, "
                            "whose registered office is situated at ") +
             QString::fromUtf8(kRegisteredOffice) + QStringLiteral(", UK (Tessaly).") + cr + cr;
    for (const char* paragraph : kTermsParagraphs) terms += QString::fromUtf8(paragraph) + cr + cr;
    return terms;
}

} // namespace

// The width set first falls in the gap between the pages: page 1's panel ends at 20 + 581 = 601
// and the payment panel begins at 639, so 629 shows all of the one and none of the other. The
// e-book help and the submission panel also start at 639.
void OrderWindow::Event_Open() {
    // The first page's width: the payment page and the panels not in use lie beyond it.
    SetWidth(629);

    // Linux gets smaller text for the heading (22 in place of 28) and for the long notice below it
    // (8 in place of 10), while their boxes keep the design's size.
    if (fw::TextEquals(Module1::Platform, QStringLiteral("Linux"))) {
        Label2().SetTextSize(22);
        OrderLabel(0).SetTextSize(8);
    }

    // The design's own "Miss" row has to go first, or that title would be listed twice among the
    // eight.
    NameTitle().DeleteAllRows();
    for (const char* title : kTitles) NameTitle().AddRow(QString::fromUtf8(title));

    // Every field's design text is its own name; the form opens blank.
    for (fw::TextField* field : {&FirstName(), &Surname(), &HouseNumName(), &StreetName(), &Town(), &County(),
                                 &PostCode(), &HouseNumName2(), &StreetName2(), &Town2(), &County2(),
                                 &PostCode2(), &KindleEmail(), &CardNumber(), &ExpiryDate(), &CVV(),
                                 &EmailAddress()})
        field->SetText(QString());
    // Removes the design's "Total order £0.00", so no total shows until other code writes one.
    OrderTotal().SetText(QString());

    // Has to come before the next statement, as TermsOfSale takes its line breaks from here.
    Module1::CR = QStringLiteral("\r\n");
    Terms().SetText(TermsOfSale());

    Module1::Load_Encryption_Fonts();

    // Element 0 stays empty.
    std::array<QString, kCountryCount + 1> CountryList;
    // Shifts the table by one place so that positions count from 1: CountryList[1] is Afghanistan,
    // taken from kCountryNames[0], and CountryList[257] is Zimbabwe, from kCountryNames[256]. This
    // is why the array has one element more than the count.
    for (int i = 1; i <= kCountryCount; ++i) CountryList[i] = QString::fromUtf8(kCountryNames[i - 1]);

    // Both lists start with the design's single "United Kingdom" row, which would otherwise stay
    // on top and appear a second time in its alphabetical place.
    Country().DeleteAllRows();
    Country2().DeleteAllRows();
    // Starts at 1 to skip the empty element, which would add a blank row. Delivery and billing
    // lists are filled side by side, so a given row number means the same country in both. The
    // counter is the shared Module1::N and not a local, and DoEvents lets waiting events be
    // handled after each pair of rows, so handlers can run while the lists are still partly
    // filled.
    for (Module1::N = 1; Module1::N <= kCountryCount; ++Module1::N) {
        Country().AddRow(CountryList[Module1::N]);
        Country2().AddRow(CountryList[Module1::N]);
        fw::DoEvents();
    }

    // The last list to be filled before the restore, which may need the rows in place to find a
    // saved choice.
    CardType().DeleteAllRows();
    for (const char* type : kCardTypes) CardType().AddRow(QString::fromUtf8(type));

    // Saved details
    Module1::RestoreSavedDetails(*this);

    // Last, whatever the restore's handlers made of it.
    Changed().SetText(QStringLiteral("No"));
}
