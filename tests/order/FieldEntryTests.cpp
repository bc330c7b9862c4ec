// Field entry on the order form: which keys each text field takes, the length limits, the
// modified flag, the capitals and upper case given when a field is left, and Capitalise.

#include <QLineEdit>
#include <gtest/gtest.h>
#include <vector>

#include "OrderFixture.h"
#include "framework/Application.h"
#include "framework/Text.h"

namespace order_tests {
namespace {

using FieldOf = fw::TextField& (OrderWindow::*)() const;
using KeyHandler = bool (OrderWindow::*)(fw::TextField&, const QString&);
using FocusHandler = void (OrderWindow::*)(fw::TextField&);

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

const QString kBackspace = fw::Chr(8);
const QString kTab = fw::Chr(9);
const QString kLeft = fw::Chr(28);
const QString kRight = fw::Chr(29);

// Keys no field takes: return, escape, the pound sign, an accented letter, and "~", which
// would split the order record's fields.
const char* const kNoField = "\r\x1b\xC2\xA3\xC3\xA9~";

struct FilteredField {
    const char* name;
    FieldOf field;
    KeyHandler keyDown;
    const char* taken;     // keys the field takes, each as typed
    const char* swallowed; // keys it swallows beyond kNoField
    int limit;             // 0: none
};

// The dotless i upper-cases to "I": fields that upper-case the key take it, the others not.
const FilteredField kFilteredFields[] = {
    {"first name", &OrderWindow::FirstName, &OrderWindow::FirstName_KeyDown, "jJzA-\xC4\xB1", "5 .'@/_", 0},
    {"surname", &OrderWindow::Surname, &OrderWindow::Surname_KeyDown, "oNz-\xC4\xB1", "0 .'", 0},
    {"street", &OrderWindow::StreetName, &OrderWindow::StreetName_KeyDown, "aZ09- \xC4\xB1", ".,'/@", 0},
    {"town", &OrderWindow::Town, &OrderWindow::Town_KeyDown, "bY38- \xC4\xB1", ".,'", 0},
    {"county", &OrderWindow::County, &OrderWindow::County_KeyDown, "cX47- ", ".,'\xC4\xB1", 0},
    {"post code", &OrderWindow::PostCode, &OrderWindow::PostCode_KeyDown, "sW1 9\xC4\xB1", "-./", 8},
    {"e-book address", &OrderWindow::KindleEmail, &OrderWindow::KindleEmail_KeyDown, "aZ09-@.",
     " _+,\xC4\xB1", 0},
    {"billing house", &OrderWindow::HouseNumName2, &OrderWindow::HouseNumName2_KeyDown, "fB27- \xC4\xB1", "/.'",
     0},
    {"billing street", &OrderWindow::StreetName2, &OrderWindow::StreetName2_KeyDown, "eQ05- \xC4\xB1", ".,", 0},
    {"billing town", &OrderWindow::Town2, &OrderWindow::Town2_KeyDown, "gR16- \xC4\xB1", ".'", 0},
    {"billing county", &OrderWindow::County2, &OrderWindow::County2_KeyDown, "hT29- ", ",\xC4\xB1", 0},
    {"billing post code", &OrderWindow::PostCode2, &OrderWindow::PostCode2_KeyDown, "aA0 \xC4\xB1", "-", 8},
    {"card number", &OrderWindow::CardNumber, &OrderWindow::CardNumber_KeyDown, "0123456789", "a /-.", 16},
    {"expiry date", &OrderWindow::ExpiryDate, &OrderWindow::ExpiryDate_KeyDown, "0189/", "a -.", 7},
    {"security number", &OrderWindow::CVV, &OrderWindow::CVV_KeyDown, "09", "a/", 3},
    {"e-mail", &OrderWindow::EmailAddress, &OrderWindow::EmailAddress_KeyDown,
     "aZ09.@!#$%&'*+-/=?^_`{|}", " ,;:\"()<>[]\\\xC4\xB1", 0},
};

// The characters of a text, one key each.
std::vector<QString> Keys(const char* utf8) {
    std::vector<QString> keys;
    const QString text = U(utf8);
    for (QChar c : text) keys.emplace_back(c);
    return keys;
}

class FieldEntryTest : public OrderTest {
protected:
    // The key pressed in the row's field as the framework hands it over; true: swallowed.
    static bool Press(OrderWindow& w, const FilteredField& row, const QString& key) {
        bool swallowed = false;
        EXPECT_TRUE(fw::RunHandler([&] { swallowed = (w.*row.keyDown)((w.*row.field)(), key); }));
        return swallowed;
    }
    static void Leave(OrderWindow& w, FocusHandler handler, FieldOf field) {
        EXPECT_TRUE(fw::RunHandler([&] { (w.*handler)((w.*field)()); }));
    }
};

TEST_F(FieldEntryTest, EachFilteredFieldTakesItsSetAndMarksTheFormChanged) {
    OrderWindow& w = Order();
    for (const FilteredField& row : kFilteredFields) {
        SCOPED_TRACE(row.name);
        fw::TextField& field = (w.*row.field)();
        field.SetText(QString());
        auto expect = [&](const char* keys, bool swallowed, const char* what) {
            for (const QString& key : Keys(keys)) {
                w.Changed().SetText(QStringLiteral("No"));
                EXPECT_EQ(Press(w, row, key), swallowed) << what << " key " << key.toStdString();
                EXPECT_EQ(w.Changed().Text(), QStringLiteral("Yes")) << "after key " << key.toStdString();
            }
        };
        expect(row.taken, false, "set");
        expect(row.swallowed, true, "foreign");
        expect(kNoField, true, "foreign");
        for (const QString& key : {kBackspace, kTab, kLeft, kRight}) {
            w.Changed().SetText(QStringLiteral("No"));
            EXPECT_FALSE(Press(w, row, key)) << "editing key " << fw::Asc(key);
            EXPECT_EQ(w.Changed().Text(), QStringLiteral("Yes"));
        }
        // A key with no character (one the platform hands over as empty text) is swallowed.
        EXPECT_TRUE(Press(w, row, QString()));
        EXPECT_EQ(field.Text(), QString()) << "the handler itself writes nothing";
    }
}

TEST_F(FieldEntryTest, AtItsLimitAFieldTakesOnlyEditingKeysEvenOverASelection) {
    OrderWindow& w = Order();
    for (const FilteredField& row : kFilteredFields) {
        SCOPED_TRACE(row.name);
        fw::TextField& field = (w.*row.field)();
        const QString key = Keys(row.taken).front();
        // Without a limit a long text still takes keys.
        const int length = row.limit > 0 ? row.limit : 300;

        field.SetText(QString(length - 1, key[0]));
        EXPECT_FALSE(Press(w, row, key)) << "one short of the limit";

        field.SetText(QString(length, key[0]));
        EXPECT_EQ(Press(w, row, key), row.limit > 0) << "at the limit";
        field.Widget()->setSelection(1, 3);
        EXPECT_EQ(Press(w, row, key), row.limit > 0) << "at the limit, with a selection";
        for (const QString& editing : {kBackspace, kTab, kLeft, kRight})
            EXPECT_FALSE(Press(w, row, editing)) << "editing key " << fw::Asc(editing) << " at the limit";
        w.Changed().SetText(QStringLiteral("No"));
        EXPECT_TRUE(Press(w, row, U("\xC2\xA3"))) << "a foreign key at the limit";
        EXPECT_EQ(w.Changed().Text(), QStringLiteral("Yes"));

        // A longer text, set by the program, is not held to the limit.
        field.SetText(QString(length + 1, key[0]));
        EXPECT_FALSE(Press(w, row, key)) << "beyond the limit";
        EXPECT_TRUE(Press(w, row, U("\xC3\xA9"))) << "beyond the limit the set still holds";
    }
}

TEST_F(FieldEntryTest, AnExpiryDateTakesAnyOrderOfDigitsAndSlashes) {
    OrderWindow& w = Order();
    const FilteredField& expiry = kFilteredFields[13];
    ASSERT_STREQ(expiry.name, "expiry date");
    for (const char* text : {"12/2026", "1234567", "///////"}) {
        w.ExpiryDate().SetText(QString());
        for (const QString& key : Keys(text)) {
            EXPECT_FALSE(Press(w, expiry, key)) << text;
            w.ExpiryDate().SetText(w.ExpiryDate().Text() + key);
        }
        EXPECT_TRUE(Press(w, expiry, QStringLiteral("1"))) << "an eighth character after " << text;
    }
}

TEST(CapitaliseTest, GivesTheFirstLetterAndEachAfterABlankOrHyphenACapital) {
    struct Case {
        const char* name;
        QString text;
        QString expected;
    } const cases[] = {
        {"all capitals", "JOHN", "John"},
        {"hyphenated", "mary-jane", "Mary-Jane"},
        {"several words", "van der berg", "Van Der Berg"},
        {"a number first", "12 high street", "12 High Street"},
        {"an apostrophe raises nothing", "o'neil", "O'neil"},
        {"a full stop raises nothing", "st.ives", "St.ives"},
        {"capitals inside are lost", "McDonald", "Mcdonald"},
        {"a leading blank leaves the first word", " john smith", "john Smith"},
        {"a blank before the last character", "flat 3 b", "Flat 3 b"},
        {"a hyphen before the last character", "ab-c", "Ab-c"},
        {"blanks at both ends", "anne marie \t ", "Anne Marie"},
        {"leading blanks", "  anne marie", "anne Marie"},
        {"two blanks", "a  b c", "A  B c"},
        {"one letter", "a", "A"},
        {"empty", "", ""},
        {"only blanks", "   ", ""},
        {"an accented first letter", U("\xC3\xA9mile zola"), U("\xC3\x89mile Zola")},
    };
    for (const Case& c : cases) EXPECT_EQ(Module1::Capitalise(c.text), c.expected) << c.name;
}

TEST(CapitaliseTest, KeepsAtMostOneThousandAndOneCharacters) {
    const QString result = Module1::Capitalise(QString(1500, u'x'));
    EXPECT_EQ(result, QStringLiteral("X") + QString(1000, u'x'));

    // The cut comes before the trim: blanks in the first 1,001 characters shorten the result.
    const QString padded = QString(10, u' ') + QString(1500, u'y');
    EXPECT_EQ(Module1::Capitalise(padded), QString(991, u'y'));
}

TEST_F(FieldEntryTest, LeavingAFieldGivesItsCapitalsAndTouchesNoOtherField) {
    struct Case {
        const char* name;
        FocusHandler lostFocus;
        FieldOf field;
        const char* text;
        const char* expected;
    } const cases[] = {
        {"first name", &OrderWindow::FirstName_LostFocus, &OrderWindow::FirstName, "JOHN", "John"},
        {"surname", &OrderWindow::Surname_LostFocus, &OrderWindow::Surname, "mary-jane", "Mary-Jane"},
        {"house", &OrderWindow::HouseNumName_LostFocus, &OrderWindow::HouseNumName, "flat 3 b", "Flat 3 b"},
        {"street", &OrderWindow::StreetName_LostFocus, &OrderWindow::StreetName, "12 high street",
         "12 High Street"},
        {"town", &OrderWindow::Town_LostFocus, &OrderWindow::Town, "van der berg ", "Van Der Berg"},
        {"county", &OrderWindow::County_LostFocus, &OrderWindow::County, "WEST SUSSEX", "West Sussex"},
        {"post code", &OrderWindow::PostCode_LostFocus, &OrderWindow::PostCode, "sw1a 1aa", "SW1A 1AA"},
        {"post code keeps its blanks", &OrderWindow::PostCode_LostFocus, &OrderWindow::PostCode, " sw1a 1aa ",
         " SW1A 1AA "},
        {"e-book address", &OrderWindow::KindleEmail_LostFocus, &OrderWindow::KindleEmail,
         " \tAnn.Lee@Kindle.com  ", "Ann.Lee@Kindle.com"},
        {"e-book address keeps inner blanks", &OrderWindow::KindleEmail_LostFocus, &OrderWindow::KindleEmail,
         "ann lee@kindle.com", "ann lee@kindle.com"},
        {"billing house", &OrderWindow::HouseNumName2_LostFocus, &OrderWindow::HouseNumName2, "the old mill",
         "The Old Mill"},
        {"billing street", &OrderWindow::StreetName2_LostFocus, &OrderWindow::StreetName2, "HIGH-STREET",
         "High-Street"},
        {"billing town", &OrderWindow::Town2_LostFocus, &OrderWindow::Town2, "st albans", "St Albans"},
        {"billing county", &OrderWindow::County2_LostFocus, &OrderWindow::County2, "kent", "Kent"},
        {"billing post code", &OrderWindow::PostCode2_LostFocus, &OrderWindow::PostCode2, "ab1 2cd",
         "AB1 2CD"},
    };
    const FieldOf all[] = {&OrderWindow::FirstName,    &OrderWindow::Surname,     &OrderWindow::HouseNumName,
                           &OrderWindow::StreetName,   &OrderWindow::Town,        &OrderWindow::County,
                           &OrderWindow::PostCode,     &OrderWindow::KindleEmail, &OrderWindow::HouseNumName2,
                           &OrderWindow::StreetName2,  &OrderWindow::Town2,       &OrderWindow::County2,
                           &OrderWindow::PostCode2,    &OrderWindow::CardNumber,  &OrderWindow::ExpiryDate,
                           &OrderWindow::CVV,          &OrderWindow::EmailAddress};
    const QString untouched = QStringLiteral(" left as it was ");

    OrderWindow& w = Order();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (FieldOf field : all) (w.*field)().SetText(untouched);
        (w.*c.field)().SetText(U(c.text));
        w.Changed().SetText(QStringLiteral("No"));

        Leave(w, c.lostFocus, c.field);
        EXPECT_EQ((w.*c.field)().Text(), U(c.expected));
        for (FieldOf field : all) {
            if (field != c.field) EXPECT_EQ((w.*field)().Text(), untouched) << (w.*field)().Name().toStdString();
        }
        EXPECT_EQ(w.Changed().Text(), QStringLiteral("No")) << "leaving a field is no edit";
    }
}

TEST_F(FieldEntryTest, ATitleChangeMarksTheFormChanged) {
    OrderWindow& w = Order();
    w.Changed().SetText(QStringLiteral("No"));
    ASSERT_TRUE(fw::RunHandler([&] { w.NameTitle_Change(w.NameTitle()); }));
    EXPECT_EQ(w.Changed().Text(), QStringLiteral("Yes"));
}

} // namespace
} // namespace order_tests
