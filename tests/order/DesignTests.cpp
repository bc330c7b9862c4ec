// The order form as built from its design, before its Open event: every control's class,
// parent, place, visibility, text, font, colours, tab position and picture; the arrays, the
// socket, the records and the handlers.

#include <QLineEdit>
#include <QTest>
#include <QTextEdit>
#include <QWindow>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <set>
#include <typeindex>

#include "OrderFixture.h"
#include "app/Pictures.h"
#include "framework/PropertyRecord.h"
#include "framework/Settings.h"
#include "order/OrderArrays.h"
#include "order/OrderDesign.h"

namespace order_tests {
namespace {

// Stands for "not a member of a control array" in the table. Describe leaves the brackets off for
// such a row. The socket's row also puts it in the tab column, which is not compared for the
// socket.
constexpr int kNo = fw::kNoIndex;
// A marker for the reader; no check tests for it. The branches for check boxes, combos and
// canvases do not look at the colour columns. In a field's row it would fail instead of skipping,
// because palette colours are cut to 24 bits before the comparison and this value has all 32 set.
constexpr uint32_t kNone = 0xFFFFFFFFu; // no colour compared
// SizeAndUnit returns this same value for controls without text settings, so the two sides meet in
// one comparison.
constexpr int kNoUnit = -1;
// Colours are written as 0xRRGGBB without alpha, the form in which they are compared with RGB()
// and with masked palette values.
constexpr uint32_t kGreen = 0x008000;
constexpr uint32_t kBlue = 0x0000FF;
constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kWhite = 0xFFFFFF;

// Looks: a label is multi-line unless kOneLine.
enum Look : unsigned { kPlain = 0, kBold = 1, kRight = 2, kOneLine = 4 };

// Pointers to the exact classes a row may name. A subclass has its own entry: OrderOrderLabel and
// OrderLabel1 are labels too, but a row with kLabel does not accept them, because the test
// compares the dynamic type and not what a cast would allow.
const std::type_info* const kLabel = &typeid(fw::Label);
const std::type_info* const kCaption = &typeid(OrderOrderLabel);
const std::type_info* const kNotice = &typeid(OrderLabel1);
const std::type_info* const kCanvas = &typeid(fw::Canvas);
const std::type_info* const kCheck = &typeid(fw::CheckBox);
const std::type_info* const kCombo = &typeid(fw::ComboBox);
const std::type_info* const kField = &typeid(fw::TextField);
const std::type_info* const kArea = &typeid(fw::TextArea);
const std::type_info* const kRect = &typeid(fw::Rectangle);
const std::type_info* const kSocket = &typeid(OrderOrderSocket);

// These are compared with control names as text, through QString, so they must match the panels'
// own names in the table letter for letter.
const char* const kP1 = "OrderPanel1";
const char* const kP2 = "OrderPanel2";

// One row of the table. Left and top are window coordinates even for a control on a panel:
// OrderLabel(1) has 31,198 and its panel starts at 20,188, so it lies at 11,10 inside the panel.
// Rows are filled by position, so a member added or moved here shifts the values in the whole
// table. A row's place matters as well: row i is compared with the i-th control of the window.
struct Expected {
    const char* name;
    int index;
    const std::type_info* cls;
    const char* parent; // "" for the window
    int left, top, width, height;
    bool visible, enabled;
    int tab;
    const char* text; // what the control shows; nullptr: not compared here
    const char* font; // "" for none
    double size;      // set in code; 0 for none
    int unit;         // set in code; kNoUnit for none
    unsigned look;
    uint32_t colour; // a label's or field's text, a rectangle's fill
    uint32_t back;   // a field's or text area's background
    fw::PicturePtr (*picture)();
};

// In creation order, as the three groups of the design give them.
const Expected kControls[] = {
    {"OrderLabel", 0, kCaption, "", 15, 67, 586, 38, true, true, 0,
     "Please complete the order form below and your order will be transmitted securely to our server and you "
     "will receive the book within seven working days (may take longer outside UK).",
     "Tahoma", 10, 2, kPlain, kGreen, kNone, nullptr},
    {"Label2", kNo, kLabel, "", 15, 7, 586, 48, true, true, 1, "Orvanel - Order Form", "Tahoma", 28, 2, kPlain, kGreen, kNone, nullptr},
    {"OrderPanel1", kNo, kCanvas, "", 20, 188, 581, 534, true, true, 2, nullptr, "", 0, kNoUnit, kPlain, kNone, kNone, nullptr},
    {"OrderLabel", 1, kCaption, kP1, 31, 198, 52, 15, true, true, 0, "Your title", "Tahoma", 9, 2, kPlain, kGreen, kNone, nullptr},
    {"OrderLabel", 2, kCaption, kP1, 161, 198, 84, 15, true, true, 1, "Your first name", "Tahoma", 9, 2, kPlain, kGreen, kNone, nullptr},
    {"OrderLabel", 3, kCaption, kP1, 384, 198, 78, 15, true, true, 2, "Your surname", "Tahoma", 9, 2, kPlain, kGreen, kNone, nullptr},
    {"OrderLabel", 4, kCaption, kP1, 31, 253, 163, 26, true, true, 3, "Delivery address (paperback)", "Tahoma", 14, 2, kBold, kGreen, kNone, nullptr},
    {"OrderLabel", 5, kCaption, kP1, 31, 277, 139, 15, true, true, 4, "House number or name", "Tahoma", 9, 2, kPlain, kGreen, kNone, nullptr},
    {"OrderLabel", 6, kCaption, kP1, 263, 277, 71, 15, true, true, 5, "Street name", "Tahoma", 9, 2, kPlain, kGreen, kNone, nullptr},
    {"OrderLabel", 7, kCaption, kP1, 31, 330, 118, 25, true, true, 6, "Town or city", "Tahoma", 14, 2, kPlain, kGreen, kNone, nullptr},
    {"OrderLabel", 8, kCaption, kP1, 31, 363, 139, 25, true, true, 7, "County or state", "Tahoma", 14, 2, kPlain, kGreen, kNone, nullptr},
    {"OrderLabel", 9, kCaption, kP1, 31, 397, 139, 25, true, true, 8, "Post or ZIP code", "Tahoma", 14, 2, kPlain, kGreen, kNone, nullptr},
    {"OrderLabel", 10, kCaption, kP1, 31, 432, 118, 25, true, true, 9, "Country", "Tahoma", 14, 2, kPlain, kGreen, kNone, nullptr},
    {"OrderLabel", 11, kCaption, kP1, 31, 686, 118, 25, true, true, 10, "Country", "Tahoma", 14, 2, kPlain, kGreen, kNone, nullptr},
    {"OrderLabel", 12, kCaption, kP1, 31, 651, 139, 25, true, true, 11, "Post or ZIP code", "Tahoma", 14, 2, kPlain, kGreen, kNone, nullptr},
    {"OrderLabel", 13, kCaption, kP1, 31, 618, 139, 25, true, true, 12, "County or state", "Tahoma", 14, 2, kPlain, kGreen, kNone, nullptr},
    {"OrderLabel", 14, kCaption, kP1, 31, 586, 118, 25, true, true, 13, "Town or city", "Tahoma", 14, 2, kPlain, kGreen, kNone, nullptr},
    {"OrderLabel", 15, kCaption, kP1, 232, 531, 71, 15, true, true, 14, "Street name", "Tahoma", 9, 2, kPlain, kGreen, kNone, nullptr},
    {"OrderLabel", 16, kCaption, kP1, 31, 531, 139, 15, true, true, 15, "House number or name", "Tahoma", 9, 2, kPlain, kGreen, kNone, nullptr},
    {"OrderLabel", 17, kCaption, kP1, 31, 506, 334, 26, true, true, 16, "Payment Card billing address", "Tahoma", 14, 2, kBold, kGreen, kNone, nullptr},
    {"SameAddress", kNo, kCheck, kP1, 422, 506, 170, 17, true, true, 17, "Same as delivery address", "Tahoma", 10, 2, kPlain, kNone, kNone, nullptr},
    {"NameTitle", kNo, kCombo, kP1, 31, 215, 109, 28, true, true, 19, "Miss", "Tahoma", 14, 2, kPlain, kNone, kNone, nullptr},
    {"FirstName", kNo, kField, kP1, 161, 215, 204, 28, true, true, 20, "FirstName", "Tahoma", 14, 2, kPlain, kBlack, kWhite, nullptr},
    {"Surname", kNo, kField, kP1, 384, 215, 204, 28, true, true, 21, "SurName", "Tahoma", 14, 2, kPlain, kBlack, kWhite, nullptr},
    {"HouseNumName", kNo, kField, kP1, 31, 295, 220, 28, true, true, 22, "HouseNumName", "Tahoma", 14, 2, kPlain, kBlack, kWhite, nullptr},
    {"StreetName", kNo, kField, kP1, 263, 295, 325, 28, true, true, 23, "StreetName", "Tahoma", 14, 2, kPlain, kBlack, kWhite, nullptr},
    {"Town", kNo, kField, kP1, 182, 328, 406, 28, true, true, 24, "Town", "Tahoma", 14, 2, kPlain, kBlack, kWhite, nullptr},
    {"County", kNo, kField, kP1, 182, 361, 406, 28, true, true, 25, "County", "Tahoma", 14, 2, kPlain, kBlack, kWhite, nullptr},
    {"PostCode", kNo, kField, kP1, 392, 394, 196, 28, true, true, 26, "PostCode", "Tahoma", 14, 2, kPlain, kBlack, kWhite, nullptr},
    {"Country", kNo, kCombo, kP1, 182, 427, 406, 28, true, true, 27, "United Kingdom", "Tahoma", 14, 2, kPlain, kNone, kNone, nullptr},

    {"Rectangle2", kNo, kRect, kP1, 31, 498, 557, 3, true, true, 28, nullptr, "", 0, kNoUnit, kPlain, kGreen, kNone, nullptr},
    {"HouseNumName2", kNo, kField, kP1, 31, 549, 220, 28, true, true, 29, "HouseNumName2", "Tahoma", 14, 2, kPlain, kBlack, kWhite, nullptr},
    {"StreetName2", kNo, kField, kP1, 263, 549, 325, 28, true, true, 30, "StreetName2", "Tahoma", 14, 2, kPlain, kBlack, kWhite, nullptr},
    {"Town2", kNo, kField, kP1, 182, 582, 406, 28, true, true, 31, "Town2", "Tahoma", 14, 2, kPlain, kBlack, kWhite, nullptr},
    {"County2", kNo, kField, kP1, 182, 615, 406, 28, true, true, 32, "County2", "Tahoma", 14, 2, kPlain, kBlack, kWhite, nullptr},
    {"PostCode2", kNo, kField, kP1, 392, 648, 196, 28, true, true, 33, "PostCode2", "Tahoma", 14, 2, kPlain, kBlack, kWhite, nullptr},
    {"Country2", kNo, kCombo, kP1, 182, 681, 406, 28, true, true, 34, "United Kingdom", "Tahoma", 14, 2, kPlain, kNone, kNone, nullptr},
    {"OrderLabel", 28, kCaption, kP1, 31, 465, 139, 25, true, true, 35, "Kindle email", "Tahoma", 14, 2, kPlain, kGreen, kNone, nullptr},
    {"KindleEmail", kNo, kField, kP1, 182, 463, 371, 28, true, true, 36, "KindleEmail", "Tahoma", 14, 2, kPlain, kBlack, kWhite, nullptr},
    {"HelpButton", kNo, kCanvas, kP1, 557, 460, 32, 32, true, true, 37, nullptr, "", 0, kNoUnit, kPlain, kNone, kNone, Info_sm},
    {"OrderPanel2", kNo, kCanvas, "", 639, 185, 581, 537, true, true, 3, nullptr, "", 0, kNoUnit, kPlain, kNone, kNone, nullptr},
    {"Check1", kNo, kCheck, kP2, 650, 694, 445, 17, true, true, 0,
     "I have read and understood the terms and conditions of purchase", "Tahoma", 10, 2, kPlain, kNone, kNone, nullptr},
    {"OrderLabel", 21, kCaption, kP2, 650, 194, 273, 26, true, true, 1, "Payment Card details", "Tahoma", 14, 2, kBold, kGreen, kNone, nullptr},
    {"OrderLabel", 26, kCaption, kP2, 650, 232, 151, 25, true, true, 2, "Card type", "Tahoma", 14, 2, kPlain, kGreen, kNone, nullptr},
    {"OrderLabel", 25, kCaption, kP2, 650, 266, 151, 25, true, true, 3, "Card number", "Tahoma", 14, 2, kPlain, kGreen, kNone, nullptr},
    {"OrderLabel", 23, kCaption, kP2, 650, 299, 303, 25, true, true, 4, "Expiry date (MM/YYYY)", "Tahoma", 14, 2, kPlain, kGreen, kNone, nullptr},
    {"OrderLabel", 22, kCaption, kP2, 650, 332, 365, 25, true, true, 5, "Security (CVV) number", "Tahoma", 14, 2, kPlain, kGreen, kNone, nullptr},
    {"CardType", kNo, kCombo, kP2, 801, 229, 406, 28, true, true, 6, "CardType", "Tahoma", 14, 2, kPlain, kNone, kNone, nullptr},
    {"OrderLabel", 24, kCaption, kP2, 650, 366, 220, 25, true, true, 7, "Email address", "Tahoma", 14, 2, kPlain, kGreen, kNone, nullptr},
    {"CardNumber", kNo, kField, kP2, 801, 264, 406, 28, true, true, 8, "CardNumber", "Tahoma", 14, 2, kPlain, kBlack, kWhite, nullptr},
    {"ExpiryDate", kNo, kField, kP2, 1011, 297, 196, 28, true, true, 9, "ExpiryDate", "Tahoma", 14, 2, kPlain, kBlack, kWhite, nullptr},
    {"CVV", kNo, kField, kP2, 1011, 330, 196, 28, true, true, 10, "CVV", "Tahoma", 14, 2, kPlain, kBlack, kWhite, nullptr},
    {"EmailAddress", kNo, kField, kP2, 801, 364, 406, 28, true, true, 11, "EmailAddress", "Tahoma", 14, 2, kPlain, kBlack, kWhite, nullptr},
    {"Terms", kNo, kArea, kP2, 650, 419, 557, 263, true, true, 12, "Terms", "Tahoma", 10, 2, kPlain, kGreen, kWhite, nullptr},
    {"OrderLabel", 27, kCaption, kP2, 650, 404, 203, 15, true, true, 13, "Terms and conditions of sale", "Tahoma", 9, 2, kPlain, kGreen, kNone, nullptr},
    {"OrderTotal", kNo, kLabel, kP2, 988, 194, 219, 25, true, true, 14, "Total order \u00A30.00", "Tahoma", 14, 2, kRight | kOneLine, kBlue, kNone, nullptr},
    {"IMage2", kNo, kCanvas, "", 31, 797, 15, 19, true, false, 4, nullptr, "", 0, kNoUnit, kPlain, kNone, kNone, lock},
    {"OrderItem1", kNo, kLabel, "", 60, 108, 364, 25, true, true, 5, "Orvanel (paperback)", "Tahoma", 14, 2, kOneLine, kBlue, kNone, nullptr},
    {"OrderItem3", kNo, kLabel, "", 60, 162, 364, 25, true, true, 6, "Delivery charge (within the UK)", "Tahoma", 14, 2, kOneLine, kBlue, kNone, nullptr},
    {"OrderLabel", 20, kCaption, "", 51, 799, 200, 15, true, true, 7, "Encrypted and secure order form", "Tahoma", 9, 2, kPlain, kGreen, kNone, nullptr},

    {"Rectangle1", kNo, kRect, "", 15, 57, 589, 3, true, true, 8, nullptr, "", 0, kNoUnit, kPlain, kGreen, kNone, nullptr},
    {"Image1", kNo, kCanvas, "", 380, 723, 101, 101, true, true, 10, nullptr, "", 0, kNoUnit, kPlain, kNone, kNone, CrossButton},
    {"Submit", kNo, kCanvas, "", 1119, 723, 101, 101, true, true, 11, nullptr, "", 0, kNoUnit, kPlain, kNone, kNone, TickButton},
    {"ONextButton", kNo, kCanvas, "", 500, 723, 101, 101, true, true, 12, nullptr, "", 0, kNoUnit, kPlain, kNone, kNone, NextButton},
    {"Changed", kNo, kLabel, "", 80, 756, 60, 13, false, true, 13, "Changed", "Fixedsys", 0, 0, kOneLine, kBlack, kNone, nullptr},
    {"ItemCharge", kNo, kLabel, "", 161, 756, 79, 13, false, true, 14, "ItemCharge", "Fixedsys", 0, 0, kOneLine, kBlack, kNone, nullptr},
    {"DeliveryCharge", kNo, kLabel, "", 80, 778, 114, 13, false, true, 15, "DeliveryCharge", "Fixedsys", 0, 0, kOneLine, kBlack, kNone, nullptr},
    {"SubmitPanel", kNo, kCanvas, "", 639, 756, 344, 35, false, true, 17, nullptr, "", 0, kNoUnit, kPlain, kNone, kNone, nullptr},
    {"Label1", 28, kNotice, "SubmitPanel", 639, 756, 337, 35, true, true, 0, "Please wait ... submitting", "Tahoma", 18, 2, kBold, kGreen, kNone, nullptr},
    {"OrderSocket", kNo, kSocket, "", 0, 0, 0, 0, false, false, kNo, nullptr, "", 0, kNoUnit, kPlain, kNone, kNone, nullptr},
    {"OrderItem2", kNo, kLabel, "", 60, 135, 364, 25, true, true, 18, "Orvanel (Kindle)", "Tahoma", 14, 2, kOneLine, kBlue, kNone, nullptr},
    {"OrderPrice1", kNo, kLabel, "", 495, 108, 100, 25, true, true, 19, "\u00A39.99", "Tahoma", 14, 2, kOneLine, kBlue, kNone, nullptr},
    {"OrderPrice2", kNo, kLabel, "", 495, 135, 100, 25, true, true, 20, "\u00A36.99", "Tahoma", 14, 2, kOneLine, kBlue, kNone, nullptr},
    {"OrderPrice3", kNo, kLabel, "", 495, 162, 100, 25, true, true, 21, "\u00A3FREE", "Tahoma", 14, 2, kOneLine, kBlue, kNone, nullptr},
    {"OrderCheck1", kNo, kCheck, "", 37, 113, 17, 18, true, true, 22, "Untitled", "Fixedsys", 0, 0, kPlain, kNone, kNone, nullptr},
    {"OrderCheck2", kNo, kCheck, "", 37, 139, 17, 18, true, true, 23, "Untitled", "Fixedsys", 0, 0, kPlain, kNone, kNone, nullptr},
    {"InfoPanel", kNo, kArea, "", 639, 482, 416, 334, false, true, 24, nullptr, "Arial", 0, 0, kPlain, kBlack, 0xD7FFFB, nullptr},
};

// Gives the label used in failure traces and exceptions: "Town" for a single control,
// "OrderLabel(4)" for an array member. The index is needed because many rows share the name
// OrderLabel.
std::string Describe(const Expected& e) {
    return e.index == kNo ? e.name : std::string(e.name) + "(" + std::to_string(e.index) + ")";
}

// Returns null both when the record lacks the key and when the value is there but is not text, so
// a caller must test the pointer before reading it.
const QString* RecordText(const fw::Control& c, const char* key) {
    const fw::PropertyValue* value = c.RecordValue(key);
    return value ? std::get_if<QString>(value) : nullptr;
}

// The text a control shows, its text size and its font unit.
QString Shown(const fw::Control& c) {
    // The cast accepts subclasses, so the captions and the notice are read here as well as plain
    // labels.
    if (auto* x = dynamic_cast<const fw::Label*>(&c)) return x->Text();
    if (auto* x = dynamic_cast<const fw::TextField*>(&c)) return x->Text();
    // A check box shows its caption, which is what the table's text column holds for it.
    if (auto* x = dynamic_cast<const fw::CheckBox*>(&c)) return x->Caption();
    if (auto* x = dynamic_cast<const fw::ComboBox*>(&c)) return x->Text();
    if (auto* x = dynamic_cast<const fw::TextArea*>(&c)) return x->Text();
    // Canvases, rectangles and the socket end here. Their rows have a null text, so the design
    // test does not ask for it.
    return QString();
}

// Reads the values from the live control, not from its record, because the table's size and unit
// are those set in code. Text areas have no case here and would come out as -1; the caller leaves
// them out and checks them in their own branch.
std::pair<double, int> SizeAndUnit(const fw::Control& c) {
    if (auto* x = dynamic_cast<const fw::Label*>(&c)) return {x->TextSize(), x->TextUnit()};
    if (auto* x = dynamic_cast<const fw::TextField*>(&c)) return {x->TextSize(), x->TextUnit()};
    if (auto* x = dynamic_cast<const fw::CheckBox*>(&c)) return {x->TextSize(), x->TextUnit()};
    if (auto* x = dynamic_cast<const fw::ComboBox*>(&c)) return {x->TextSize(), x->TextUnit()};
    // The size of -1 is matched by the caller, which replaces a row's 0 by -1.0 when the unit is
    // kNoUnit.
    return {-1, kNoUnit};
}

// A control lying straight on the window has no parent control and gives a null QString. Qt treats
// that as equal to "", which is how the table and the parent counts write the window.
QString ParentName(const fw::RectControl& control) {
    return control.ParentControl() ? control.ParentControl()->Name() : QString();
}

// Builds a new window for each test, so a test may move, hide or rebind controls without touching
// the next one. BuildDesign is the only step run on it here; a test that needs the window on
// screen calls Show itself.
class OrderDesignTest : public OrderTest {
protected:
    void SetUp() override {
        // The base is set up before the window exists and torn down after it is gone, so the
        // window lives wholly inside the base fixture's setup.
        OrderTest::SetUp();
        window_ = std::make_unique<DesignOnlyWindow>();
        window_->BuildDesign();
    }
    void TearDown() override {
        // Without this reset the window would live until the fixture object is destroyed, which is
        // after the base's TearDown.
        window_.reset();
        OrderTest::TearDown();
    }
    // Valid from the end of SetUp until TearDown resets the pointer.
    DesignOnlyWindow& W() { return *window_; }

    // Finds the live control for a table row. A missing one throws, which fails the running test
    // with the row's name in the message, so callers can use the reference without a null check.
    fw::Control& Control(const Expected& e) {
        fw::Control* c = W().ControlByNameIndex(e.name, e.index);
        if (!c) throw std::runtime_error("no control " + Describe(e));
        return *c;
    }

private:
    std::unique_ptr<DesignOnlyWindow> window_;
};

// Walks the table and the window's controls side by side. The common properties are compared
// first, then the branch for the control's class checks what only that class has. Expectations let
// the loop go on and report further differences; assertions stop the test where going on would
// read a null pointer or compare the wrong pair.
TEST_F(OrderDesignTest, EveryControlStandsAsDesigned) {
    // Must stop on a mismatch: the loop indexes Controls() by the table's length, and a shorter
    // list would be read past its end.
    ASSERT_EQ(W().Controls().size(), std::size(kControls));
    for (size_t i = 0; i < std::size(kControls); ++i) {
        const Expected& e = kControls[i];
        SCOPED_TRACE(Describe(e));
        fw::Control* c = W().Controls()[i];
        // If one control is out of order, the comparisons after it would pair the wrong rows, so
        // the test ends at the first wrong name.
        ASSERT_EQ(c->Name(), QString(e.name)) << "creation order";
        EXPECT_EQ(c->Index(), e.index);
        // type_index compares the types themselves and not the addresses of their type_info
        // objects. A label built as fw::Label where the row says OrderOrderLabel fails here,
        // though a cast to fw::Label would pass.
        EXPECT_EQ(std::type_index(typeid(*c)), std::type_index(*e.cls));

        auto* rc = dynamic_cast<fw::RectControl*>(c);
        // Only name, index and class are compared for the socket. The zeros, the false flags and
        // the tab value in its row are fillers that are not reached.
        if (e.cls == kSocket) {
            EXPECT_EQ(rc, nullptr) << "the socket has no place on the window";
            continue;
        }
        ASSERT_NE(rc, nullptr);
        EXPECT_EQ(ParentName(*rc), QString(e.parent));
        // The framework's own figures, which are in window coordinates whatever the parent is.
        EXPECT_EQ(QRect(rc->Left(), rc->Top(), rc->Width(), rc->Height()), QRect(e.left, e.top, e.width, e.height));
        // Checks where Qt has really put the widget. mapTo adds up the offsets of the widget and
        // its parents as far as the window, so a child placed on its panel without subtracting the
        // panel's origin would be caught: OrderLabel(1) must sit at 11,10 inside OrderPanel1 to
        // come out at 31,198.
        EXPECT_EQ(rc->mapTo(&W(), QPoint(0, 0)), QPoint(e.left, e.top)) << "widget placed in window coordinates";
        // This is the control's own flag and not whether it can be seen. The notice Label1(28) is
        // expected to be true although its SubmitPanel is hidden.
        EXPECT_EQ(rc->Visible(), e.visible);
        EXPECT_EQ(rc->Enabled(), e.enabled);
        // Tab positions are read from the record and are unique only within one parent:
        // OrderLabel(0) on the window and OrderLabel(1) on OrderPanel1 both have 0.
        const fw::PropertyValue* tab = c->RecordValue("TabIndex");
        ASSERT_NE(tab, nullptr);
        // std::get throws if the record holds another type under this key, so the test also fails
        // on a wrongly typed value.
        EXPECT_EQ(std::get<int32_t>(*tab), e.tab);

        // A null text skips the check. That covers controls that show no text and InfoPanel, whose
        // long text has a test of its own.
        if (e.text) {
            EXPECT_EQ(Shown(*c), QString::fromUtf8(e.text));
        }
        // An empty font name means the record must have no TextFont key at all, and not merely an
        // empty one; the other branch checks that.
        if (*e.font) {
            const QString* font = RecordText(*c, "TextFont");
            ASSERT_NE(font, nullptr);
            EXPECT_EQ(*font, QString(e.font));
            const fw::PropertyValue* bold = c->RecordValue("Bold");
            ASSERT_NE(bold, nullptr);
            EXPECT_EQ(std::get<bool>(*bold), bool(e.look & kBold));
        } else {
            EXPECT_EQ(c->RecordValue("TextFont"), nullptr);
        }
        if (e.cls != kArea) {
            // Rows without a unit carry size 0, but SizeAndUnit reports -1 for them, hence the
            // swap. Rows such as Changed have unit 0 and size 0 and are compared as they stand:
            // the pair must be 0,0. The sizes are whole numbers, so comparing doubles exactly is
            // sound.
            EXPECT_EQ(SizeAndUnit(*c), std::make_pair(e.unit == kNoUnit ? -1.0 : e.size, e.unit));
        }

        // Takes in the label subclasses too. The order of these branches does not decide the
        // outcome as long as none of the classes derives from another one listed.
        if (auto* label = dynamic_cast<fw::Label*>(c)) {
            EXPECT_EQ(label->TextFont(), QString(e.font));
            EXPECT_EQ(label->Bold(), bool(e.look & kBold));
            // The bit test binds tighter than the conditional. For OrderTotal the look is 2 + 4 =
            // 6, and 6 & 2 is not zero, so 2 is expected; the other labels expect 0.
            EXPECT_EQ(label->TextAlign(), e.look & kRight ? 2 : 0);
            EXPECT_EQ(label->Multiline(), !(e.look & kOneLine));
            EXPECT_EQ(label->TextColor().RGB(), e.colour);
        } else if (auto* field = dynamic_cast<fw::TextField*>(c)) {
            // A QRgb has the alpha in its top byte, so opaque white reads 0xFFFFFFFF. The mask
            // leaves 0xFFFFFF, which can be compared with the table.
            EXPECT_EQ(field->Widget()->palette().color(QPalette::Text).rgb() & 0xFFFFFF, e.colour);
            EXPECT_EQ(field->Widget()->palette().color(QPalette::Base).rgb() & 0xFFFFFF, e.back);
            // A limit of 0 leaves the length open; FieldsTakeWhateverTheProgramSets shows the
            // effect with a long postcode.
            EXPECT_EQ(field->LimitText(), 0) << "no length limit of the control's own";
        } else if (auto* area = dynamic_cast<fw::TextArea*>(c)) {
            EXPECT_EQ(area->TextColor().RGB(), e.colour);
            EXPECT_EQ(area->Widget()->palette().color(QPalette::Base).rgb() & 0xFFFFFF, e.back);
            EXPECT_EQ(area->TextUnit(), e.unit);
            // InfoPanel has size 0 in the table, so its size is not compared; Terms must have 10.
            if (e.size > 0) {
                EXPECT_EQ(area->TextSize(), e.size);
            }
            EXPECT_EQ(area->LineSpacing(), 1.0);
            EXPECT_TRUE(area->Widget()->isReadOnly());
        } else if (auto* rect = dynamic_cast<fw::Rectangle*>(c)) {
            // Fill and both edge colours must agree. The lines are only 3 high with a border of 1,
            // so another edge colour would leave a single row of the fill colour in the middle.
            EXPECT_EQ(rect->FillColor().RGB(), e.colour);
            EXPECT_EQ(rect->TopLeftColor().RGB(), e.colour);
            EXPECT_EQ(rect->BottomRightColor().RGB(), e.colour);
            EXPECT_EQ(rect->BorderWidth(), 1);
        } else if (auto* canvas = dynamic_cast<fw::Canvas*>(c)) {
            if (e.picture) {
                // Stops here on a null backdrop, so a picture that failed to load is reported as
                // that and not as a wrong object.
                ASSERT_NE(canvas->Backdrop(), nullptr) << "picture did not load";
                // Compares object identity and not pixels. This needs the picture function to hand
                // out the same object on each call; a new copy with the same image would fail.
                EXPECT_EQ(canvas->Backdrop().get(), e.picture().get()) << "not the accessor's object";
            } else {
                // Panels and other canvases without a picture function must have no backdrop.
                EXPECT_EQ(canvas->Backdrop(), nullptr);
            }
        } else if (auto* box = dynamic_cast<fw::CheckBox*>(c)) {
            EXPECT_FALSE(box->Value()) << "unticked";
        } else if (auto* combo = dynamic_cast<fw::ComboBox*>(c)) {
            // Before the Open event a combo holds a single entry, and that entry is the chosen
            // one. The text compared above is therefore the starting text, such as "Miss" for
            // NameTitle.
            EXPECT_EQ(combo->ListCount(), 1);
            EXPECT_EQ(combo->ListIndex(), 0);
        }
    }
}

// Counts the controls by parent name. The map creates a missing entry at zero before adding one,
// so an unexpected parent appears as an extra key and fails the comparison.
TEST_F(OrderDesignTest, WindowHoldsTwentyFourAndThePanelsTheRest) {
    std::map<QString, int> parents;
    for (fw::Control* c : W().Controls()) {
        auto* rc = dynamic_cast<fw::RectControl*>(c);
        // The socket is no RectControl and is counted under the empty name, so the window's 24 are
        // 23 placed controls and the socket.
        ++parents[rc ? ParentName(*rc) : QString()];
    }
    // The counts add up to the whole table: 24 + 37 + 15 + 1 = 77.
    const std::map<QString, int> expected = {{"", 24}, {"OrderPanel1", 37}, {"OrderPanel2", 15}, {"SubmitPanel", 1}};
    EXPECT_EQ(parents, expected);
}

// Checks presence and absence alike: the indexes a design array uses, the gaps inside it and the
// numbers just beyond its ends.
TEST_F(OrderDesignTest, ArraysHaveTheirMembersAndNoOthers) {
    struct Array {
        const char* name;
        std::set<int> members;
    };
    // Becomes 0 to 28 without 18 and 19, which makes 27 members.
    std::set<int> captions;
    for (int i = 0; i <= 28; ++i)
        if (i != 18 && i != 19) captions.insert(i);
    for (const Array& a : {Array{"OrderLabel", captions}, Array{"Label1", {28}}}) {
        // Starts one below the lowest index and goes two past the highest, so a stray member at
        // either end is noticed.
        for (int i = -1; i <= 30; ++i) {
            fw::Control* member = W().ControlByNameIndex(a.name, i);
            // count gives 0 or 1 for a set, so this one line demands a control where the index is
            // listed and none where it is not.
            EXPECT_EQ(member != nullptr, a.members.count(i) == 1) << a.name << "(" << i << ")";
            if (!member) continue;
            // The index is kept twice, as the lookup key and in the record, and the two must
            // agree.
            const fw::PropertyValue* recordIndex = member->RecordValue("Index");
            ASSERT_NE(recordIndex, nullptr);
            EXPECT_EQ(std::get<int32_t>(*recordIndex), i);
        }
    }
    // The accessors give the members as labels; one the window does not hold is no control.
    fw::Label& first = W().OrderLabel(0);
    // The accessor returns a plain fw::Label reference, so the cast is needed to see that the
    // object behind it is the array's own class.
    EXPECT_NE(dynamic_cast<OrderOrderLabel*>(&first), nullptr);
    EXPECT_NE(dynamic_cast<OrderLabel1*>(&W().Label1(28)), nullptr);
    // 18 and 19 are the gaps in the array. The accessor throws for them, while ControlByNameIndex
    // above returns null.
    EXPECT_THROW(W().OrderLabel(18), fw::NilObjectException);
    EXPECT_THROW(W().OrderLabel(19), fw::NilObjectException);
    EXPECT_THROW(W().Label1(0), fw::NilObjectException);
    // Label2 is a single control; the digit belongs to its name and is not an array index.
    EXPECT_EQ(W().Label2().Index(), fw::kNoIndex);
}

// Checks the socket twice: the live object's settings, then the exact bytes of its design record.
// Comparing the bytes as a whole is what proves that no further key is stored.
TEST_F(OrderDesignTest, SocketHoldsItsDesignAddressAndPortAndNothingElse) {
    fw::TCPSocket& socket = W().OrderSocket();
    EXPECT_NE(dynamic_cast<OrderOrderSocket*>(&socket), nullptr);
    EXPECT_EQ(dynamic_cast<QWidget*>(&socket), nullptr) << "not a widget: it draws nothing";
    EXPECT_EQ(socket.Address(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(socket.Port(), 7000);
    EXPECT_EQ(socket.OwnerWindow(), &W());
    for (const order::DesignRow& row : order::Design()) {
        if (row.kind != order::Kind::OrderSocket) continue;
        // Each key is followed by a space and then its value. Text has a four-byte length in
        // front, here 9 for the nine characters of the address. The port is a bare four-byte
        // number with the high byte first: 0x1B58 = 27 * 256 + 88 = 7000.
        EXPECT_EQ(order::DesignRecord(row).toHex(' '),
                  QByteArray("41 64 64 72 65 73 73 20 00 00 00 09 31 32 37 2e 30 2e 30 2e 31 "  // Address "127.0.0.1"
                             "50 6f 72 74 20 00 00 1b 58"));                                   // Port 7000
    }
}

// Checks the window itself after BuildDesign, while none of its controls has been touched.
TEST_F(OrderDesignTest, WindowIsTheDesignedFormNotYetShown) {
    EXPECT_EQ(W().Width(), 1252);
    EXPECT_EQ(W().Height(), 834);
    // Equal minimum and maximum sizes fix the window's size in Qt.
    EXPECT_EQ(W().minimumSize(), W().maximumSize()) << "the user cannot resize it";
    EXPECT_EQ(W().Title(), QStringLiteral("Order Form"));
    EXPECT_EQ(W().BackColor().RGB(), 0xFFFFFFu);
    const Qt::WindowFlags flags = W().windowFlags();
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    // The flags are tested one by one, so other hints the platform adds do not matter.
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(W().Visible()) << "shown only after its Open event";
}

// Covers what the table leaves out for the two text areas: their scroll bars and InfoPanel's text.
TEST_F(OrderDesignTest, TextAreasAsDesigned) {
    fw::TextArea& terms = W().Terms();
    EXPECT_EQ(terms.Widget()->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    EXPECT_EQ(terms.Widget()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

    fw::TextArea& help = W().InfoPanel();
    // The help text has no scroll bars at all, so text beyond the panel's 416 by 334 could not be
    // scrolled to with one. Terms keeps a vertical bar for when it is needed.
    EXPECT_EQ(help.Widget()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(help.Widget()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // The sender domain comes from the settings and is built into the help text, so the expected
    // lines must use the same value. An empty one would make the comparison pass with a bare "@"
    // in the instruction, hence the assertion.
    const QString domain = fw::Settings::ApprovedSenderDomain();
    ASSERT_FALSE(domain.isEmpty());
    // Lines end in a single carriage return. Splitting on it gives 16 pieces, the blank lines
    // included as empty strings.
    const QStringList lines = help.Text().split('\r');
    const QStringList expected = {
        "How to Find your Kindle Email Address",
        "",
        "1. Log in to your Amazon account",
        "2. Click on \"Account & Lists\"",
        "3. Select \"Manage Your Content and Devices\"",
        "4. Click on \"Preferences\"",
        "5. Click on \"Personal Document Settings\"",
        "6. You will see a list of each device's email address",
        "7. You can enter more than one email address separated by commas in the Kindle email address field on "
        "your order",
        "",
        "How to Allow Books From Quorrin Publishing to be Received on your Kindle Devices",
        "",
        "1. On the same screen as 6. above click on \"Add a new approved email address\"",
        "2. Enter \"@" + domain + "\" into the box which appears and clik \"Add Address\"",
        "",
        "When you place your order you should receive your Kindle eBook directly from us within a few minutes.",
    };
    EXPECT_EQ(lines, expected);
    // Together with the split this rules out both newline and carriage-return-newline line ends. A
    // final carriage return, ruled out next, would add an empty 17th piece.
    EXPECT_FALSE(help.Text().contains('\n'));
    EXPECT_FALSE(help.Text().endsWith('\r'));
    // The lengths tie the headings to character counts: 37 here, and 80 for the one at index 10,
    // after the first heading, a blank line, seven steps and another blank line. Rewording a
    // heading changes its count as well as its text.
    EXPECT_EQ(lines[0].size(), 37) << "the first heading";
    EXPECT_EQ(lines[10].size(), 80) << "the second heading";
}

// The 11 characters set here must come back whole, which fits the limit of 0 checked for the
// fields above.
TEST_F(OrderDesignTest, FieldsTakeWhateverTheProgramSets) {
    W().PostCode().SetText(QStringLiteral("SW1A 1AA 99"));
    EXPECT_EQ(W().PostCode().Text(), QStringLiteral("SW1A 1AA 99")) << "a longer text stays whole";
}

// Moves OrderPanel2 from 639,185 to OrderPanel1's place at 20,188 and checks that its children go
// along, in the framework's coordinates and in Qt's.
TEST_F(OrderDesignTest, MovingThePaymentPageCarriesItsChildren) {
    // Keeps each child with its designed position from the table, since the live position changes
    // with the move. The pointers are borrowed; the window owns the controls.
    std::vector<std::pair<fw::RectControl*, QPoint>> children;
    for (const Expected& e : kControls)
        if (QString(e.parent) == kP2)
            children.push_back({&dynamic_cast<fw::RectControl&>(Control(e)), QPoint(e.left, e.top)});
    // Guards the loop below: with an empty list it would pass without checking anything.
    ASSERT_EQ(children.size(), 15u);

    // Left and top are set separately, and the children must follow both. The shift is 20 - 639 =
    // -619 across and 188 - 185 = 3 down.
    W().OrderPanel2().SetLeft(20);
    W().OrderPanel2().SetTop(188);
    for (const auto& [child, designed] : children) {
        SCOPED_TRACE(child->Name().toStdString() + " " + std::to_string(child->Index()));
        // The stored window coordinates must be updated with the panel. The next check asks Qt for
        // the same point, so neither side can lag behind the other.
        EXPECT_EQ(QPoint(child->Left(), child->Top()), designed + QPoint(-619, 3));
        EXPECT_EQ(child->mapTo(&W(), QPoint(0, 0)), designed + QPoint(-619, 3));
    }
    // Worked out from the table: 801 - 619 = 182 and 229 + 3 = 232.
    EXPECT_EQ(QPoint(W().CardType().Left(), W().CardType().Top()), QPoint(182, 232));
    EXPECT_EQ(QPoint(W().Check1().Left(), W().Check1().Top()), QPoint(31, 697));
    // The offset inside the panel must not change. It was 650 - 639 = 11 and 694 - 185 = 509
    // before the move, and it is 31 - 20 = 11 and 697 - 188 = 509 after it.
    EXPECT_EQ(QPoint(W().Check1().Left() - W().OrderPanel2().Left(), W().Check1().Top() - W().OrderPanel2().Top()),
              QPoint(11, 509));
}

// Separates the two kinds of visibility: Qt's isVisible depends on the parents, while the
// framework's Visible is the control's own flag.
TEST_F(OrderDesignTest, HidingPageOneHidesItsChildrenAlone) {
    // Qt reports isVisible as false for widgets in a window that is not shown, so without this the
    // controls outside the panel would fail.
    W().Show();
    W().OrderPanel1().SetVisible(false);
    for (const Expected& e : kControls) {
        // Null for the socket, which the next line skips before rc is used.
        auto* rc = dynamic_cast<fw::RectControl*>(&Control(e));
        // Those on view before: shown by design, on the window or on a shown panel.
        if (!rc || !e.visible || QString(e.parent) == "SubmitPanel" || QString(e.name) == kP1) continue;
        SCOPED_TRACE(Describe(e));
        // Must be false for the children of OrderPanel1 and true for the rest, OrderPanel2 and its
        // children among them.
        EXPECT_EQ(rc->isVisible(), QString(e.parent) != kP1);
        EXPECT_TRUE(rc->Visible()) << "each keeps its own flag";
    }
}

// Uses the one label on SubmitPanel, which is hidden by design, to show that a child follows its
// parent when moved while hidden and when shown later.
TEST_F(OrderDesignTest, SubmissionNoticeShowsAndMovesWithItsPanel) {
    W().Show();
    fw::Label& notice = W().Label1(28);
    // The panel is hidden, so the label cannot be seen although its own flag, checked next, is
    // set.
    EXPECT_FALSE(notice.isVisible());
    EXPECT_TRUE(notice.Visible());
    // Moves the panel by 31 - 639 = -608 while it is still hidden. The label started at the same
    // left edge, so it must land on 31 too.
    W().SubmitPanel().SetLeft(31);
    EXPECT_EQ(notice.Left(), 31);
    W().SubmitPanel().SetVisible(true);
    EXPECT_TRUE(notice.isVisible());
    // Only the left edge may have changed; top, width and height are those of the table.
    EXPECT_EQ(QRect(notice.Left(), notice.Top(), notice.Width(), notice.Height()), QRect(31, 756, 337, 35));
}

// Collects the handlers found on the live controls and compares them with the list as a set. This
// catches a missing handler and also an extra one: Country2 has no change handler and Check1 no
// action in the list, so binding either would fail.
TEST_F(OrderDesignTest, HandlersAreBoundAsDesigned) {
    enum Event { kAction, kChange, kKeyDown, kKeyUp, kLostFocus, kTextChange, kMouseDown };
    const std::set<std::pair<QString, Event>> expected = {
        {"SameAddress", kAction}, {"NameTitle", kChange},
        {"FirstName", kKeyUp}, {"FirstName", kLostFocus}, {"FirstName", kKeyDown},
        {"Surname", kLostFocus}, {"Surname", kKeyDown}, {"HouseNumName", kLostFocus},
        {"StreetName", kLostFocus}, {"StreetName", kKeyDown}, {"Town", kLostFocus}, {"Town", kKeyDown},
        {"County", kLostFocus}, {"County", kKeyDown}, {"PostCode", kLostFocus}, {"PostCode", kKeyDown},
        {"Country", kChange},
        {"HouseNumName2", kLostFocus}, {"HouseNumName2", kKeyDown}, {"StreetName2", kLostFocus},
        {"StreetName2", kKeyDown}, {"Town2", kLostFocus}, {"Town2", kKeyDown}, {"County2", kLostFocus},
        {"County2", kKeyDown}, {"PostCode2", kLostFocus}, {"PostCode2", kKeyDown},
        {"KindleEmail", kLostFocus}, {"KindleEmail", kKeyDown}, {"HelpButton", kMouseDown},
        {"CardType", kChange}, {"CardNumber", kKeyDown}, {"CardNumber", kTextChange},
        {"ExpiryDate", kKeyDown}, {"ExpiryDate", kTextChange}, {"CVV", kKeyDown}, {"CVV", kTextChange},
        {"EmailAddress", kKeyDown}, {"EmailAddress", kTextChange},
        {"Image1", kMouseDown}, {"Submit", kMouseDown}, {"ONextButton", kMouseDown},
        {"OrderCheck1", kAction}, {"OrderCheck2", kAction},
    };
    // A set drops duplicates silently, so the count shows that no entry is written twice or lost
    // when the list is edited.
    ASSERT_EQ(expected.size(), 44u);
    std::set<std::pair<QString, Event>> bound;
    // Records by name alone, without the index. That is enough here because the classes examined
    // below have no array members in the design.
    auto note = [&](const fw::Control* c, Event event, bool set) {
        if (set) bound.insert({c->Name(), event});
    };
    for (const fw::Control* c : W().Controls()) {
        // An empty handler converts to false, so the flag tells whether something is bound without
        // calling it.
        if (auto* x = dynamic_cast<const fw::CheckBox*>(c)) note(c, kAction, bool(x->Action));
        if (auto* x = dynamic_cast<const fw::ComboBox*>(c)) note(c, kChange, bool(x->Change));
        if (auto* x = dynamic_cast<const fw::TextField*>(c)) {
            note(c, kKeyDown, bool(x->KeyDown));
            note(c, kKeyUp, bool(x->KeyUp));
            note(c, kLostFocus, bool(x->LostFocus));
            note(c, kTextChange, bool(x->TextChange));
        }
        if (auto* x = dynamic_cast<const fw::Canvas*>(c)) {
            note(c, kMouseDown, bool(x->MouseDown));
            // Paint is not part of the list, so it is checked apart: pictures come from the
            // backdrop and not from a paint handler.
            EXPECT_FALSE(bool(x->Paint)) << c->Name().toStdString() << " draws nothing of its own";
        }
    }
    EXPECT_EQ(bound, expected);
}

// The only test here that sends real input. It wraps two bound handlers to see what reaches them
// and passes each call on, so the design's own behaviour still runs.
TEST_F(OrderDesignTest, InputReachesTheBoundHandlerWithItsControl) {
    W().Show();
    // The click below is sent to the native window, so the window must be on screen first; if it
    // does not appear in time there is nothing to click and the test stops.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&W()));

    // A click on the next button, through the window system; nothing is ticked.
    boxes.Expect("Please select and item to order");
    fw::Canvas& next = W().ONextButton();
    // A copy taken before the member is replaced. The wrapper calls this copy; calling
    // next.MouseDown from inside it would call itself without end.
    const auto nextBound = next.MouseDown;
    fw::Canvas* clicked = nullptr;
    // Notes which canvas was passed in and returns the original handler's answer unchanged.
    next.MouseDown = [&](fw::Canvas& c, int x, int y) {
        clicked = &c;
        return nextBound(c, x, y);
    };
    // The click goes to the QWindow and not to the button, so Qt has to find the widget under the
    // point. The button starts at 500,723 and is 101 wide and high, which puts 550,773 at its
    // centre.
    QTest::mouseClick(W().windowHandle(), Qt::LeftButton, {}, QPoint(550, 773));
    EXPECT_EQ(clicked, &next);
    // The expected message was announced before the click, because the handler raises it during
    // the click itself.
    EXPECT_TRUE(boxes.AllShown());

    // A key in a filtered field goes to its key handler first, and the field takes what the
    // handler lets through; a field without one takes every key.
    fw::TextField& first = W().FirstName();
    // Copied before the replacement for the same reason as the button's handler.
    const auto keyBound = first.KeyDown;
    QStringList keys;
    // Returning the bound handler's own answer keeps its filtering in force; a fixed result here
    // would hide whether it lets the letters through.
    first.KeyDown = [&](fw::TextField& f, const QString& key) {
        keys << key;
        EXPECT_EQ(&f, &first);
        return keyBound(f, key);
    };
    // Removes the design text "FirstName", so that the field's content afterwards is only what was
    // typed.
    first.SetText(QString());
    QTest::keyClicks(first.Widget(), QStringLiteral("Jo"));
    // One call for each character, in typing order, with the character itself as the key's text.
    EXPECT_EQ(keys, QStringList({"J", "o"}));
    EXPECT_EQ(first.Text(), QStringLiteral("Jo"));

    W().HouseNumName().SetText(QString());
    // HouseNumName has a lost-focus handler but no key handler. The text mixes letters, a digit, a
    // space, a slash and a pound sign, and must come through unaltered.
    QTest::keyClicks(W().HouseNumName().Widget(), QStringLiteral("Flat 3/B \u00A3"));
    EXPECT_EQ(W().HouseNumName().Text(), QStringLiteral("Flat 3/B \u00A3"));
}

// Works on the design data alone, without a window or the fixture. It decodes the records and
// compares their keys, in stored order, with the order laid down for the record class.
TEST(OrderDesignRecords, EveryRecordCarriesEveryKeyOfItsClassInOrder) {
    int number = 0;
    for (const order::DesignRow& r : order::Design()) {
        // The count is raised before the comparison, so the rows must be numbered from 1 without
        // gaps or repeats.
        EXPECT_EQ(r.number, ++number) << r.name;
        const auto decoded = fw::DecodeRecord(order::DesignRecord(r));
        // A record that cannot be decoded gives an empty optional, which must not be dereferenced
        // below.
        ASSERT_TRUE(decoded.has_value()) << r.name;
        std::vector<std::string_view> keys;
        // The views point into the decoded entries, which live until the end of this pass, as the
        // views do. The size is given explicitly, so a zero byte in a key would not cut it short.
        for (const fw::PropertyEntry& e : *decoded) keys.emplace_back(e.key.constData(), e.key.size());
        // Several kinds of control may share a key order, so the row's kind is first turned into
        // its record class.
        const auto& order = fw::KeyOrder(order::RecordClassOf(r.kind));
        std::vector<std::string_view> expected(order.begin(), order.end());
        // The help text area lies on the window without naming a parent: its record ends
        // with DataField.
        if (QByteArray(r.name) == "InfoPanel") expected.pop_back();
        EXPECT_EQ(keys, expected) << r.name;
    }
    // The same 77 as the controls on the window, so each control has one record.
    EXPECT_EQ(number, 77);
    const auto window = fw::DecodeRecord(order::WindowRecord());
    ASSERT_TRUE(window.has_value());
    // For the window only the number of keys is compared, not their order.
    EXPECT_EQ(window->size(), fw::KeyOrder(fw::RecordClass::Window).size());
}

// Checks the stored bytes directly, so an encoding slip cannot cancel itself out by being repeated
// when the text is decoded.
TEST(OrderDesignRecords, APriceIsStoredAsItsUtf8Bytes) {
    for (const order::DesignRow& r : order::Design()) {
        if (QByteArray(r.name) != "OrderPrice1") continue;
        const QByteArray record = order::DesignRecord(r);
        // The bytes are "Text" and a space, then a four-byte length, then the value. The length is
        // 6 although the price has five characters, because the pound sign takes two bytes in
        // UTF-8, c2 a3, and the other four take one each.
        EXPECT_TRUE(record.contains(QByteArray::fromHex("5465787420" "00000006" "c2a3392e3939"))) << "Text \"£9.99\"";
    }
}

} // namespace
} // namespace order_tests
