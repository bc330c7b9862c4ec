#include <QStringView>
#include <stdexcept>

#include "framework/Text.h"
#include "order/OrderWindow.h"

// What the text fields of the form take while the user types, the capitals they are given when
// the user leaves them, and the billing address copied from the delivery address.

namespace {

// The letters of every set are upper case; the search ignores case.
constexpr QStringView kNameSet = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ-";
constexpr QStringView kAddressSet = u"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ- ";
constexpr QStringView kPostCodeSet = u"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ ";
constexpr QStringView kEbookAddressSet = u"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-@.";
constexpr QStringView kDigitSet = u"0123456789";
constexpr QStringView kExpirySet = u"0123456789/";
// Without "~": it separates the fields of the order record and of the saved details, and one
// inside an address would shift every later field.
constexpr QStringView kEmailSet = u"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ.@!#$%&'*+-/=?^_`{|}";

constexpr bool kUpper = true;
constexpr bool kAsTyped = false;
constexpr int kNoLimit = 0;

struct KeyRule {
    QStringView field;
    QStringView allowed;
    bool upperCase; // the key is upper-cased before it is looked for
    int limit;      // characters of the field's text; kNoLimit for none
};

// One row per filtered field, in the order of the form. HouseNumName has no key filter.
constexpr KeyRule kKeyRules[] = {
    {u"FirstName", kNameSet, kUpper, kNoLimit},
    {u"Surname", kNameSet, kUpper, kNoLimit},
    {u"StreetName", kAddressSet, kUpper, kNoLimit},
    {u"Town", kAddressSet, kUpper, kNoLimit},
    {u"County", kAddressSet, kAsTyped, kNoLimit},
    {u"PostCode", kPostCodeSet, kUpper, 8},
    {u"KindleEmail", kEbookAddressSet, kAsTyped, kNoLimit},
    {u"HouseNumName2", kAddressSet, kUpper, kNoLimit},
    {u"StreetName2", kAddressSet, kUpper, kNoLimit},
    {u"Town2", kAddressSet, kUpper, kNoLimit},
    {u"County2", kAddressSet, kAsTyped, kNoLimit},
    {u"PostCode2", kPostCodeSet, kUpper, 8},
    {u"CardNumber", kDigitSet, kAsTyped, 16},
    {u"ExpiryDate", kExpirySet, kAsTyped, 7},
    {u"CVV", kDigitSet, kAsTyped, 3},
    {u"EmailAddress", kEmailSet, kAsTyped, kNoLimit},
};

const KeyRule& RuleOf(QStringView field) {
    for (const KeyRule& rule : kKeyRules)
        if (rule.field == field) return rule;
    throw std::logic_error("no key rule for " + field.toString().toStdString());
}

constexpr int kBackspace = 8;
constexpr int kTab = 9;
constexpr int kLeft = 28;
constexpr int kRight = 29;

// Whether the key is one of the allowed characters, in any letter case. A key whose case
// folding is several characters (a ligature folding to "st") matches none of them.
bool InSet(const QString& allowed, const QString& probe) {
    for (QChar c : allowed)
        if (fw::TextEquals(probe, QString(c))) return true;
    return false;
}

// True swallows the key. The form counts as changed by any key, taken or not.
bool KeyFilter(OrderWindow& window, fw::TextField& field, const QString& key, const KeyRule& rule) {
    window.Changed().SetText(QStringLiteral("Yes"));

    const QString allowed = rule.allowed.toString() + fw::Chr(kBackspace) + fw::Chr(kTab);
    const QString probe = rule.upperCase ? fw::Uppercase(key) : key;
    const int code = fw::Asc(key);
    const bool cursor = code == kLeft || code == kRight;
    if (!InSet(allowed, probe) && !cursor) return true;

    // At the limit only backspace, tab and the cursor keys act, also over a selection. A text
    // already longer (set by the program) still takes keys.
    const bool editing = code == kBackspace || code == kTab || cursor;
    return rule.limit != kNoLimit && fw::Len(field.Text()) == rule.limit && !editing;
}

} // namespace

bool OrderWindow::FirstName_KeyDown(fw::TextField& control, const QString& key) {
    return KeyFilter(*this, control, key, RuleOf(u"FirstName"));
}
bool OrderWindow::Surname_KeyDown(fw::TextField& control, const QString& key) {
    return KeyFilter(*this, control, key, RuleOf(u"Surname"));
}
bool OrderWindow::StreetName_KeyDown(fw::TextField& control, const QString& key) {
    return KeyFilter(*this, control, key, RuleOf(u"StreetName"));
}
bool OrderWindow::Town_KeyDown(fw::TextField& control, const QString& key) {
    return KeyFilter(*this, control, key, RuleOf(u"Town"));
}
bool OrderWindow::County_KeyDown(fw::TextField& control, const QString& key) {
    return KeyFilter(*this, control, key, RuleOf(u"County"));
}
bool OrderWindow::PostCode_KeyDown(fw::TextField& control, const QString& key) {
    return KeyFilter(*this, control, key, RuleOf(u"PostCode"));
}
bool OrderWindow::KindleEmail_KeyDown(fw::TextField& control, const QString& key) {
    return KeyFilter(*this, control, key, RuleOf(u"KindleEmail"));
}
bool OrderWindow::HouseNumName2_KeyDown(fw::TextField& control, const QString& key) {
    return KeyFilter(*this, control, key, RuleOf(u"HouseNumName2"));
}
bool OrderWindow::StreetName2_KeyDown(fw::TextField& control, const QString& key) {
    return KeyFilter(*this, control, key, RuleOf(u"StreetName2"));
}
bool OrderWindow::Town2_KeyDown(fw::TextField& control, const QString& key) {
    return KeyFilter(*this, control, key, RuleOf(u"Town2"));
}
bool OrderWindow::County2_KeyDown(fw::TextField& control, const QString& key) {
    return KeyFilter(*this, control, key, RuleOf(u"County2"));
}
bool OrderWindow::PostCode2_KeyDown(fw::TextField& control, const QString& key) {
    return KeyFilter(*this, control, key, RuleOf(u"PostCode2"));
}
bool OrderWindow::CardNumber_KeyDown(fw::TextField& control, const QString& key) {
    return KeyFilter(*this, control, key, RuleOf(u"CardNumber"));
}
bool OrderWindow::ExpiryDate_KeyDown(fw::TextField& control, const QString& key) {
    return KeyFilter(*this, control, key, RuleOf(u"ExpiryDate"));
}
bool OrderWindow::CVV_KeyDown(fw::TextField& control, const QString& key) {
    return KeyFilter(*this, control, key, RuleOf(u"CVV"));
}
bool OrderWindow::EmailAddress_KeyDown(fw::TextField& control, const QString& key) {
    return KeyFilter(*this, control, key, RuleOf(u"EmailAddress"));
}

void OrderWindow::FirstName_KeyUp(fw::TextField&, const QString&) {}

// Leaving a field: names and addresses get their capitals, post codes upper case, the e-book
// address loses the blanks at its ends. Each handler touches its own field only.
namespace {
void Capitalised(fw::TextField& field) { field.SetText(Module1::Capitalise(field.Text())); }
} // namespace

void OrderWindow::FirstName_LostFocus(fw::TextField& control) { Capitalised(control); }
void OrderWindow::Surname_LostFocus(fw::TextField& control) { Capitalised(control); }
void OrderWindow::HouseNumName_LostFocus(fw::TextField& control) { Capitalised(control); }
void OrderWindow::StreetName_LostFocus(fw::TextField& control) { Capitalised(control); }
void OrderWindow::Town_LostFocus(fw::TextField& control) { Capitalised(control); }
void OrderWindow::County_LostFocus(fw::TextField& control) { Capitalised(control); }
void OrderWindow::PostCode_LostFocus(fw::TextField& control) { control.SetText(fw::Uppercase(control.Text())); }
void OrderWindow::KindleEmail_LostFocus(fw::TextField& control) { control.SetText(fw::Trim(control.Text())); }
void OrderWindow::HouseNumName2_LostFocus(fw::TextField& control) { Capitalised(control); }
void OrderWindow::StreetName2_LostFocus(fw::TextField& control) { Capitalised(control); }
void OrderWindow::Town2_LostFocus(fw::TextField& control) { Capitalised(control); }
void OrderWindow::County2_LostFocus(fw::TextField& control) { Capitalised(control); }
void OrderWindow::PostCode2_LostFocus(fw::TextField& control) { control.SetText(fw::Uppercase(control.Text())); }

void OrderWindow::NameTitle_Change(fw::ComboBox&) { Changed().SetText(QStringLiteral("Yes")); }

// The copy is made once per tick; later edits of the delivery address stay where they are.
void OrderWindow::SameAddress_Action(fw::CheckBox& control) {
    Changed().SetText(QStringLiteral("Yes"));
    if (control.Value()) {
        HouseNumName2().SetText(HouseNumName().Text());
        StreetName2().SetText(StreetName().Text());
        Town2().SetText(Town().Text());
        County2().SetText(County().Text());
        PostCode2().SetText(PostCode().Text());
        Country2().SetText(Country().Text());
    } else {
        HouseNumName2().SetText(QString());
        StreetName2().SetText(QString());
        Town2().SetText(QString());
        County2().SetText(QString());
        PostCode2().SetText(QString());
        Country2().SetText(QString());
    }
}
