// Field entry on the order form: which keys each text field takes, the length limits, the
// modified flag, the capitals and upper case given when a field is left, Capitalise, and the
// billing address copied from the delivery address; the handlers first, then real keys, pastes,
// focus moves and clicks through the window.

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

#include "OrderFixture.h"
#include "framework/Application.h"
#include "framework/Text.h"
#include "support/ContextMenu.h"

namespace order_tests {
namespace {

using FieldOf = fw::TextField& (OrderWindow::*)() const;
using KeyHandler = bool (OrderWindow::*)(fw::TextField&, const QString&);
using FocusHandler = void (OrderWindow::*)(fw::TextField&);

// The bytes are read as UTF-8, so the two escapes "\xC2\xA3" in a table become the one character
// of the pound sign and count as one key.
QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// The handlers get a key as text, so the editing keys are given as one-character strings: codes 8
// and 9 for backspace and tab, 28 and 29 for the caret keys left and right.
const QString kBackspace = fw::Chr(8);
const QString kTab = fw::Chr(9);
const QString kLeft = fw::Chr(28);
const QString kRight = fw::Chr(29);

// Keys no field takes: return, escape, delete, up, down and home as the framework hands them
// over, the pound sign, an accented letter, "~", which would split the order record's fields,
// and a ligature whose case folding ("st") stands in the letter sets.
const char* const kNoField = "\r\x1b\x7f\x1e\x1f\x01\xC2\xA3\xC3\xA9~\xEF\xAC\x86";

// One row of the key table. The member pointers let a loop run the same checks on every row: Press
// calls the row's handler on the row's own field.
struct FilteredField {
    const char* name;
    FieldOf field;
    // Returns true when the key is swallowed and false when the field may take it. The handler
    // does not put the key into the text itself.
    KeyHandler keyDown;
    const char* taken;     // keys the field takes, each as typed
    // The sets have to be given per field because they differ: the first name swallows a blank,
    // while the street takes one.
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
    // Splits the decoded text into UTF-16 units, not bytes. The characters in the tables each fit
    // into one unit, so kNoField yields ten keys: six control codes, the pound sign, the accented
    // letter, "~" and the ligature.
    std::vector<QString> keys;
    const QString text = U(utf8);
    for (QChar c : text) keys.emplace_back(c);
    return keys;
}

// Calls the form's handlers directly, with no key events or focus moves. A field's text therefore
// changes through SetText or through the handler under test, and a case that needs the typed key
// in the text has to append it.
class FieldEntryTest : public OrderTest {
protected:
    // The key pressed in the row's field as the framework hands it over; true: swallowed.
    static bool Press(OrderWindow& w, const FilteredField& row, const QString& key) {
        // Starts as false, so a handler that ends before its result is stored reads as "not
        // swallowed"; the expectation on RunHandler then reports the failure itself.
        bool swallowed = false;
        EXPECT_TRUE(fw::RunHandler([&] { swallowed = (w.*row.keyDown)((w.*row.field)(), key); }));
        return swallowed;
    }
    // Runs the focus-loss handler on its own field without moving the focus, so no other handler
    // is set off by a real focus change.
    static void Leave(OrderWindow& w, FocusHandler handler, FieldOf field) {
        EXPECT_TRUE(fw::RunHandler([&] { (w.*handler)((w.*field)()); }));
    }
};

// Runs the rows through four groups of keys: the row's own set, its foreign keys, the keys no
// field takes and the editing keys. Swallowed keys are expected to mark the form as changed just
// as accepted ones do.
TEST_F(FieldEntryTest, EachFilteredFieldTakesItsSetAndMarksTheFormChanged) {
    OrderWindow& w = Order();
    for (const FilteredField& row : kFilteredFields) {
        SCOPED_TRACE(row.name);
        fw::TextField& field = (w.*row.field)();
        // An empty text keeps the limits out of this test. As the handler writes nothing, the
        // field is still empty after any number of keys, even for the security number with its
        // limit of 3.
        field.SetText(QString());
        auto expect = [&](const char* keys, bool swallowed, const char* what) {
            for (const QString& key : Keys(keys)) {
                // Set back before every key, so that each key has to bring the flag to "Yes" by
                // itself and cannot pass on the mark left by the key before it.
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
            // The message shows the character code, since these keys have no printable form.
            EXPECT_FALSE(Press(w, row, key)) << "editing key " << fw::Asc(key);
            EXPECT_EQ(w.Changed().Text(), QStringLiteral("Yes"));
        }
        // A key with no character (one the platform hands over as empty text) is swallowed.
        EXPECT_TRUE(Press(w, row, QString()));
        // Checked once after all the keys of the row: accepted and editing keys alike must have
        // left the text empty.
        EXPECT_EQ(field.Text(), QString()) << "the handler itself writes nothing";
    }
}

// Walks each field past its limit: one short of it, exactly at it, and one beyond. For the post
// code these are texts of 7, 8 and 9 characters, and only the one of 8 stops an otherwise valid
// key.
TEST_F(FieldEntryTest, AtItsLimitAFieldTakesOnlyEditingKeysEvenOverASelection) {
    OrderWindow& w = Order();
    for (const FilteredField& row : kFilteredFields) {
        SCOPED_TRACE(row.name);
        fw::TextField& field = (w.*row.field)();
        // The first key of the row's set serves both as filler and as the key pressed, so a
        // refusal at the limit cannot come from the letter set. For the card number it is "0".
        const QString key = Keys(row.taken).front();
        // Without a limit a long text still takes keys.
        const int length = row.limit > 0 ? row.limit : 300;

        // For the security number this is "00": the third digit must still be taken.
        field.SetText(QString(length - 1, key[0]));
        EXPECT_FALSE(Press(w, row, key)) << "one short of the limit";

        field.SetText(QString(length, key[0]));
        // The expected value follows the row: 16 digits in the card number refuse a seventeenth,
        // while 300 letters in the surname, which has limit 0, still take one more.
        EXPECT_EQ(Press(w, row, key), row.limit > 0) << "at the limit";
        // Typing over a selection would shorten the text, yet the rule counts the whole text,
        // selected part included. In the security number the selection ends at the text's end and
        // so holds two characters instead of three.
        field.Widget()->setSelection(1, 3);
        EXPECT_EQ(Press(w, row, key), row.limit > 0) << "at the limit, with a selection";
        for (const QString& editing : {kBackspace, kTab, kLeft, kRight})
            EXPECT_FALSE(Press(w, row, editing)) << "editing key " << fw::Asc(editing) << " at the limit";
        // Reset here because the keys pressed above have already set the flag; the foreign key
        // must set it again although it is swallowed.
        w.Changed().SetText(QStringLiteral("No"));
        EXPECT_TRUE(Press(w, row, U("\xC2\xA3"))) << "a foreign key at the limit";
        EXPECT_EQ(w.Changed().Text(), QStringLiteral("Yes"));

        // A longer text, set by the program, is not held to the limit.
        field.SetText(QString(length + 1, key[0]));
        // The refusal belongs to the exact length. With 9 characters in the post code the same key
        // that was refused at 8 is taken again.
        EXPECT_FALSE(Press(w, row, key)) << "beyond the limit";
        EXPECT_TRUE(Press(w, row, U("\xC3\xA9"))) << "beyond the limit the set still holds";
    }
}

// The expiry date is checked by character and length, not by meaning: seven slashes pass as well
// as "12/2026".
TEST_F(FieldEntryTest, AnExpiryDateTakesAnyOrderOfDigitsAndSlashes) {
    OrderWindow& w = Order();
    // Picked by position, counted from zero. A row added or moved above it shifts the index, and
    // the name check on the next line then stops the test before it presses keys in another field.
    const FilteredField& expiry = kFilteredFields[13];
    ASSERT_STREQ(expiry.name, "expiry date");
    for (const char* text : {"12/2026", "1234567", "///////"}) {
        w.ExpiryDate().SetText(QString());
        for (const QString& key : Keys(text)) {
            EXPECT_FALSE(Press(w, expiry, key)) << text;
            // Does by hand what the window would do with an accepted key. Without it the text
            // would stay empty and the eighth key would not meet the limit of 7.
            w.ExpiryDate().SetText(w.ExpiryDate().Text() + key);
        }
        // All three texts have seven characters, so "1" would be the eighth; it belongs to the set
        // and is refused for the length alone.
        EXPECT_TRUE(Press(w, expiry, QStringLiteral("1"))) << "an eighth character after " << text;
    }
}

// Pins the exceptions along with the rule. A letter after a blank or hyphen stays small when it is
// the last character, as in "ab-c", and a text that starts with a blank loses the blank but keeps
// its first word small. Letters that are not raised are lowered, so "JOHN" gives "John".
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
    // Of 1,500 letters 1,001 remain: the raised first one and 1,000 small ones.
    const QString result = Module1::Capitalise(QString(1500, u'x'));
    EXPECT_EQ(result, QStringLiteral("X") + QString(1000, u'x'));

    // The cut comes before the trim: blanks in the first 1,001 characters shorten the result.
    const QString padded = QString(10, u' ') + QString(1500, u'y');
    // The first 1,001 characters are 10 blanks and 991 letters. Trimming then leaves the 991
    // letters, the first of them still small because the text began with a blank.
    EXPECT_EQ(Module1::Capitalise(padded), QString(991, u'y'));
}

// Three treatments appear in the table: names and address lines go through capitals, post codes
// become upper case with their blanks kept, and the e-book address loses its outer blanks but
// keeps its case.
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
    // The fields watched for side effects. The card fields and the e-mail have no case above and
    // stand here as bystanders. A text field missing from this list would not be noticed if a
    // handler changed it.
    const FieldOf all[] = {&OrderWindow::FirstName,    &OrderWindow::Surname,     &OrderWindow::HouseNumName,
                           &OrderWindow::StreetName,   &OrderWindow::Town,        &OrderWindow::County,
                           &OrderWindow::PostCode,     &OrderWindow::KindleEmail, &OrderWindow::HouseNumName2,
                           &OrderWindow::StreetName2,  &OrderWindow::Town2,       &OrderWindow::County2,
                           &OrderWindow::PostCode2,    &OrderWindow::CardNumber,  &OrderWindow::ExpiryDate,
                           &OrderWindow::CVV,          &OrderWindow::EmailAddress};
    // Small letters with a blank at both ends: trimming, capitals or upper case would each alter
    // this text, so a handler that reached the wrong field would show.
    const QString untouched = QStringLiteral(" left as it was ");

    OrderWindow& w = Order();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Refilled for every case, because the case before has left its own field with a converted
        // text.
        for (FieldOf field : all) (w.*field)().SetText(untouched);
        (w.*c.field)().SetText(U(c.text));
        // Set after the texts and right before the handler, so that the handler alone stands
        // between this line and the check of the flag.
        w.Changed().SetText(QStringLiteral("No"));

        Leave(w, c.lostFocus, c.field);
        EXPECT_EQ((w.*c.field)().Text(), U(c.expected));
        for (FieldOf field : all) {
            // The case's own field was compared with its expected text above; the other sixteen
            // must still hold the filler.
            if (field == c.field) continue;
            EXPECT_EQ((w.*field)().Text(), untouched) << (w.*field)().Name().toStdString();
        }
        EXPECT_EQ(w.Changed().Text(), QStringLiteral("No")) << "leaving a field is no edit";
    }
}

// The handler is called without a change to the title's text, so the flag can only come from the
// handler.
TEST_F(FieldEntryTest, ATitleChangeMarksTheFormChanged) {
    OrderWindow& w = Order();
    w.Changed().SetText(QStringLiteral("No"));
    ASSERT_TRUE(fw::RunHandler([&] { w.NameTitle_Change(w.NameTitle()); }));
    EXPECT_EQ(w.Changed().Text(), QStringLiteral("Yes"));
}

// ---- Through the window ---------------------------------------------------------------------

class FieldInputTest : public OpenOrderTest {
protected:
    // The base set-up goes first because it provides the window. The window must then be active
    // before a test starts, since a widget in an inactive window does not get the keyboard focus;
    // a failure here keeps the test body from running.
    void SetUp() override {
        OpenOrderTest::SetUp();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }
    OrderWindow& W() { return *w; }

    // Gives the line edit the focus, its text and the caret at the end. The field left behind
    // gets its focus-loss treatment, which no case here looks at.
    static void Prepare(QLineEdit& edit, const QString& text) {
        edit.setFocus();
        // The focus may arrive only after events have been handled, so this waits up to two
        // seconds for it. Keys sent earlier would not meet the state a user types in.
        ASSERT_TRUE(QTest::qWaitFor([&] { return edit.hasFocus(); }, 2000));
        edit.setText(text);
        edit.setCursorPosition(int(text.size()));
    }

    // The line edit of each text field and of each combo box, by the control's name.
    QLineEdit& Edit(const char* name) {
        fw::Control* control = W().ControlByName(QString::fromUtf8(name));
        // The pointer cast gives null for a control of another kind, which leads on to the combo
        // box below.
        if (auto* field = dynamic_cast<fw::TextField*>(control)) return *field->Widget();
        // The control must be a combo box by now, as the reference cast throws otherwise. It must
        // also be editable, because Qt gives a combo box a line edit only then.
        return *dynamic_cast<fw::ComboBox&>(*control).Widget()->lineEdit();
    }
};

// Sends real key presses and checks what reaches the text. In the post code case "SW1A 1" has six
// characters: "a" makes seven, "-" is dropped, the second "a" makes eight and "b" is refused at
// the limit. Capitals are not expected yet, as the focus stays in the field.
TEST_F(FieldInputTest, TypedKeysPassTheFieldsRule) {
    struct Case {
        const char* name;
        const char* control;
        const char* before;
        const char* typed;
        const char* after;
        bool edit; // the form counts as changed
    } const cases[] = {
        {"a name takes letters and hyphens as typed", "FirstName", "", "j5 .o-Ann", "jo-Ann", true},
        {"a county takes lower case", "County", "", "west ~sussex", "west sussex", true},
        {"a post code stops at eight", "PostCode", "SW1A 1", "a-ab", "SW1A 1aa", true},
        {"a card number stops at sixteen", "CardNumber", "123456789012345", "6 7", "1234567890123456", true},
        {"the house takes every key but the separator", "HouseNumName", "", "Flat 3/B ~\xC2\xA3x",
         "Flat 3/B \xC2\xA3x", false},
        {"the e-mail takes its set but the separator", "EmailAddress", "", "ann~lee+{x}@a.uk",
         "annlee+{x}@a.uk", true},
        {"the title's text refuses the separator", "NameTitle", "", "Dr~.", "Dr.", true},
        {"the billing country's text refuses the separator", "Country2", "", "Fr~ance", "France", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QLineEdit& edit = Edit(c.control);
        Prepare(edit, U(c.before));
        // Reset after Prepare, so that the starting text and the focus move do not count towards
        // the flag.
        W().Changed().SetText(QStringLiteral("No"));
        QTest::keyClicks(&edit, U(c.typed));
        EXPECT_EQ(edit.text(), U(c.after));
        // The house and the billing country are expected to leave the flag at "No" even though
        // their text has changed.
        EXPECT_EQ(W().Changed().Text(), c.edit ? QStringLiteral("Yes") : QStringLiteral("No"));
    }
}

TEST_F(FieldInputTest, AtTheLimitOnlyEditingKeysActAlsoOverASelection) {
    QLineEdit& card = Edit("CardNumber");
    Prepare(card, QStringLiteral("1234567890123456"));
    // Selects the four digits "5678". The refused 7 must leave the selection standing, since the
    // backspace after it is to delete exactly these four.
    card.setSelection(4, 4);
    QTest::keyClick(&card, Qt::Key_7);
    EXPECT_EQ(card.text(), QStringLiteral("1234567890123456")) << "a digit over a selection at the limit";
    QTest::keyClick(&card, Qt::Key_Backspace);
    EXPECT_EQ(card.text(), QStringLiteral("123490123456")) << "backspace deletes the selection";

    QLineEdit& code = Edit("PostCode");
    Prepare(code, QStringLiteral("SW1A 1AA"));
    // The text is full, so the letter is refused and the caret stays at 8; two steps left then
    // bring it to 6.
    QTest::keyClick(&code, Qt::Key_B);
    QTest::keyClick(&code, Qt::Key_Left);
    QTest::keyClick(&code, Qt::Key_Left);
    EXPECT_EQ(code.cursorPosition(), 6) << "left moves the caret at the limit";
    // Back to position 7, so the backspace removes the "A" before the caret and leaves it at 6
    // with one more "A" behind it.
    QTest::keyClick(&code, Qt::Key_Right);
    QTest::keyClick(&code, Qt::Key_Backspace);
    EXPECT_EQ(code.text(), QStringLiteral("SW1A 1A"));
    // The caret stands before the last "A", so a delete that got through would shorten the text,
    // and a home key that got through would move the caret to 0.
    QTest::keyClick(&code, Qt::Key_Delete);
    QTest::keyClick(&code, Qt::Key_Home);
    EXPECT_EQ(code.text(), QStringLiteral("SW1A 1A")) << "delete is swallowed";
    EXPECT_EQ(code.cursorPosition(), 6) << "home is swallowed";
    QTest::keyClick(&code, Qt::Key_Tab);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !code.hasFocus(); }, 2000)) << "tab moves on at the limit";
}

// A paste is filtered like typing, not refused as a whole: characters that fail are left out and
// the rest go in until the limit. From "sw1a.1aa extra" the stop is dropped, seven characters and
// the blank make eight, and "extra" finds no room.
TEST_F(FieldInputTest, PastedTextPassesTheRuleOneCharacterAtATime) {
    struct Case {
        const char* name;
        const char* control;
        const char* before;
        const char* pasted;
        const char* after;
    } const cases[] = {
        {"a name", "FirstName", "", "Ann-Marie 2~", "Ann-Marie"},
        {"a post code up to its limit", "PostCode", "", "sw1a.1aa extra", "sw1a1aa "},
        {"a card number up to its limit", "CardNumber", "12", "3456 7890 1234 5678 9", "1234567890123456"},
        {"the house refuses the separator", "HouseNumName", "", "Flat~3/B \xC2\xA3", "Flat3/B \xC2\xA3"},
        {"the e-mail refuses the separator", "EmailAddress", "", "ann~lee@x.com", "annlee@x.com"},
        {"the card type's text refuses the separator", "CardType", "", "Vi~sa", "Visa"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QLineEdit& edit = Edit(c.control);
        Prepare(edit, U(c.before));
        QGuiApplication::clipboard()->setText(U(c.pasted));
        // Uses the platform's own key combination for paste, so the text takes the keyboard route
        // into the field.
        QTest::keySequence(&edit, QKeySequence::Paste);
        EXPECT_EQ(edit.text(), U(c.after));
    }
}

// Paste chosen in the entry's own context menu, opened by a right click through the window.
TEST_F(FieldInputTest, APasteFromTheContextMenuPassesTheRule) {
    struct Case {
        const char* name;
        const char* control;
        const char* pasted;
        const char* after;
    } const cases[] = {
        {"a first name", "FirstName", "ab1c", "abc"},
        {"a surname", "Surname", "o'neil-2smith", "oneil-smith"},
        {"the delivery country's text", "Country", "Nor~way", "Norway"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QLineEdit& edit = Edit(c.control);
        Prepare(edit, QString());
        QGuiApplication::clipboard()->setText(U(c.pasted));
        // The guarded pointer turns null when Qt deletes the menu, which lets the last check of
        // the case look at it after the deletion.
        QPointer<QMenu> menu = OpenContextMenu(edit);
        ASSERT_TRUE(menu);
        QAction* paste = MenuItem(*menu, QStringLiteral("Paste"));
        ASSERT_NE(paste, nullptr);
        // The click goes to the menu's own window at the middle of the entry, so the entry is
        // chosen as by a mouse and not by triggering the action in code.
        QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, {}, menu->actionGeometry(paste).center());
        QCoreApplication::processEvents();
        // Qt's processEvents does not carry out deferred deletions, so they are sent explicitly.
        // Without this the menu could still exist at the check below and into the next case.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(edit.text(), U(c.after));
        EXPECT_TRUE(menu.isNull());
    }
}

// Typed into a field, then a tap on the same-address box (press and release together): the
// field's capitals come first, so the billing address gets them.
TEST_F(FieldInputTest, ATapOnTheSameAddressBoxCopiesTheCapitalsOfTheFieldItLeaves) {
    QLineEdit& street = Edit("StreetName");
    Prepare(street, QString());
    QTest::keyClicks(&street, QStringLiteral("ggg hhh"));
    QCheckBox* box = W().SameAddress().Widget();
    // Sent to the window with the box's centre in window coordinates, so that the window passes
    // the press on and moves the focus as it would for a user. A click sent straight to the box
    // would skip that part.
    QTest::mouseClick(W().windowHandle(), Qt::LeftButton, {}, box->mapTo(&W(), box->rect().center()));
    QCoreApplication::processEvents();
    // Stops here if the click missed the box, since the texts below would then say nothing about
    // the order.
    ASSERT_TRUE(W().SameAddress().Value());
    EXPECT_EQ(W().StreetName().Text(), QStringLiteral("Ggg Hhh"));
    // This is the check that shows the order. If the copy ran before the focus loss, the street
    // itself would still end as "Ggg Hhh", but the billing street would hold "ggg hhh".
    EXPECT_EQ(W().StreetName2().Text(), QStringLiteral("Ggg Hhh"));
}

TEST_F(FieldInputTest, LeavingAFieldByTabGivesItsCapitals) {
    struct Case {
        const char* name;
        const char* control;
        const char* typed;
        const char* after;
    } const cases[] = {
        {"a first name", "FirstName", "anne-marie", "Anne-Marie"},
        {"a house", "HouseNumName", "the old mill", "The Old Mill"},
        {"a billing street", "StreetName2", "HIGH STREET", "High Street"},
        {"a post code", "PostCode", "sw1a 1aa", "SW1A 1AA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QLineEdit& edit = Edit(c.control);
        Prepare(edit, QString());
        QTest::keyClicks(&edit, U(c.typed));
        // Shows that typing alone changes no case, so the capitals found after the tab come from
        // leaving the field.
        ASSERT_EQ(edit.text(), U(c.typed)) << "the field shows the keys as typed";
        QTest::keyClick(&edit, Qt::Key_Tab);
        // Waits for the text rather than reading it at once, as the focus-loss treatment may run
        // only after further events.
        EXPECT_TRUE(QTest::qWaitFor([&] { return edit.text() == U(c.after); }, 2000)) << edit.text().toStdString();
    }
    // The e-book address takes no blanks from the keyboard; the program's text may hold some.
    QLineEdit& kindle = Edit("KindleEmail");
    // Set as text because KindleEmail_KeyDown swallows a blank. The two blanks in front and the
    // one behind must go when the field is left.
    Prepare(kindle, QStringLiteral("  ann@kindle.com "));
    QTest::keyClick(&kindle, Qt::Key_Tab);
    EXPECT_TRUE(QTest::qWaitFor([&] { return kindle.text() == QStringLiteral("ann@kindle.com"); }, 2000));
}

TEST_F(FieldInputTest, TheSameAddressBoxCopiesOnTickEmptiesOnUntickAndCopiesAnewOnReTick) {
    OrderWindow& form = W();
    // As the program may have put them: no filter, no capitals, a post code over its limit.
    form.HouseNumName().SetText(QStringLiteral("flat 3/b"));
    form.StreetName().SetText(QStringLiteral("High Street"));
    form.Town().SetText(QStringLiteral("Leeds"));
    form.County().SetText(QStringLiteral("West Yorkshire"));
    form.PostCode().SetText(QStringLiteral("LS1 1AA XY"));
    form.Country().SetText(QStringLiteral("France"));
    // Taken before the first tick, so an entry added to the list by copying or by emptying the
    // country would show as a different count.
    const int countries = form.Country2().ListCount();
    // Reads the six billing texts anew at every call, in the order of the expected lists, so one
    // comparison covers the whole address.
    const auto billing = [&] {
        return QStringList{form.HouseNumName2().Text(), form.StreetName2().Text(), form.Town2().Text(),
                           form.County2().Text(),       form.PostCode2().Text(),   form.Country2().Text()};
    };
    // The flag is reset before every click, so ticking and unticking must each mark the form by
    // themselves.
    const auto click = [&] {
        form.Changed().SetText(QStringLiteral("No"));
        Click(form.SameAddress());
        EXPECT_EQ(form.Changed().Text(), QStringLiteral("Yes")) << "a click is an edit";
    };

    click();
    ASSERT_TRUE(form.SameAddress().Value());
    // The copy bypasses the key rules: "/" is a key the billing house swallows, and the ten
    // characters of the post code exceed its limit of 8, yet both arrive unchanged. The extra
    // parentheses keep the commas in the list from splitting the macro's arguments.
    EXPECT_EQ(billing(), (QStringList{"flat 3/b", "High Street", "Leeds", "West Yorkshire", "LS1 1AA XY", "France"}));
    EXPECT_EQ(form.Country2().ListCount(), countries) << "only the text is set";

    // Changed while the box is ticked. The billing town must keep "Leeds" now, and the new value
    // serves again at the last tick, where "Bradford" proves a fresh copy.
    form.Town().SetText(QStringLiteral("Bradford"));
    EXPECT_EQ(form.Town2().Text(), QStringLiteral("Leeds")) << "the copy is made once per tick";

    click();
    ASSERT_FALSE(form.SameAddress().Value());
    // Unticking empties all six texts, the country's included, while its list keeps its entries.
    // The earlier billing texts are not brought back.
    EXPECT_EQ(billing(), (QStringList{"", "", "", "", "", ""}));
    EXPECT_EQ(form.Country2().ListCount(), countries);

    click();
    ASSERT_TRUE(form.SameAddress().Value());
    EXPECT_EQ(billing(),
              (QStringList{"flat 3/b", "High Street", "Bradford", "West Yorkshire", "LS1 1AA XY", "France"}));
}

} // namespace
} // namespace order_tests
