/*
 * Holds the order form's layout as a constant table and turns its rows into property records for
 * building the controls. Small constexpr makers each fill one DesignRow, and the special ones
 * start from a general one and change a few fields. Design hands out the table; DesignRecord takes
 * a row, finds its framework class through RecordClassOf and offers the row's values and the
 * shared settings to a record builder. Text sizes, font units, pictures, refused characters and
 * handlers never enter the record, so they have to be applied from the row itself. WindowRecord
 * describes the window, and InfoPanelText supplies the one text that depends on a setting.
 */
#include "order/OrderDesign.h"

#include <QStringList>
#include <array>
#include <string_view>

#include "app/Pictures.h"
#include "framework/Settings.h"

namespace order {

namespace {

// Names for the bare bool that a row's visible field takes, so that a table row reads without
// counting arguments.
constexpr bool kShown = true;
constexpr bool kHidden = false;
// An empty parent still writes an InitialParent key with an empty value. That differs from a null
// parent, for which DesignRecord leaves the key out.
constexpr const char* kWindow = "";
// Both page names must match the names that rows 3 and 41 give their panels. Those rows spell the
// names out again, so renaming a panel means changing it in both places, or the page's controls
// would name a parent that is not in the table.
constexpr const char* kPage1 = "OrderPanel1";
constexpr const char* kPage2 = "OrderPanel2";

// Colours are written as 0xRRGGBB, the form that Colour hands to FromRGB: 0x008000 is red 0, green
// 128, blue 0.
constexpr uint32_t kGreen = 0x008000;
constexpr uint32_t kBlue = 0x0000FF;
constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kPaleCyan = 0xD7FFFB;

constexpr int kPoints = 2; // font-unit code 2
// Zero is a unit to be set, unlike kNoUnit (-1), which a row keeps when no unit is to be set in
// code at all.
constexpr int kDefaultUnit = 0;

// Label looks.
enum LabelLook : unsigned {
    // The looks are bits to be joined with |, apart from this zero, which only stands for the
    // absence of kMultiline. A one-line label aligned right is kOneLine | kRight = 4, and a bold
    // caption that may wrap is kMultiline | kBold = 3.
    kOneLine = 0,
    kMultiline = 1,
    kBold = 2,
    kRight = 4,
};

using H = Handler;

// "~" separates the fields of the order record and of the saved details: one inside a field
// would shift every later field. The fields without a key filter and the combo boxes' typed
// text refuse it (the e-mail field's key filter leaves it out).
constexpr const char* kFieldSeparator = "~";

// The common start of the rows that have a place in the window. It sets only identity, parent,
// bounds and tab position, and the other fields keep DesignRow's defaults: visible, enabled,
// Tahoma, no array index, no font unit, no handlers. A maker therefore has to state only where its
// kind differs.
constexpr DesignRow Placed(int n, const char* name, Kind kind, const char* parent, int left, int top,
                           int width, int height, int tab) {
    // A constexpr function may work on this local because DesignRow's members have default
    // initialisers, so a new member needs one too.
    DesignRow r;
    r.number = n, r.name = name, r.kind = kind, r.parent = parent;
    r.left = left, r.top = top, r.width = width, r.height = height, r.tab = tab;
    return r;
}

// Row makers, one per kind of row of the design's tables.

constexpr DesignRow LabelRow(int n, const char* name, const char* parent, int left, int top, int width,
                             int height, int tab, float size, uint32_t colour, unsigned look,
                             const char* text) {
    // Also the base for captions, state labels and the notice, which overwrite the kind or the
    // font afterwards.
    DesignRow r = Placed(n, name, Kind::Label, parent, left, top, width, height, tab);
    r.textSize = size, r.textUnit = kPoints, r.colour = colour, r.text = text;
    // The bit tests turn into bools, and the conditional applies to the whole of look & kRight.
    // OrderTotal's look of 4 gives multiline false, bold false and align 2; a heading's look of 3
    // gives true, true and 0.
    r.multiline = look & kMultiline, r.bold = look & kBold, r.align = look & kRight ? 2 : 0;
    return r;
}

// A green caption of the OrderLabel array.
constexpr DesignRow CaptionRow(int n, int index, const char* parent, int left, int top, int width,
                               int height, int tab, float size, const char* text,
                               unsigned look = kMultiline) {
    // The array's members share one name and are told apart by index alone, so an index must not
    // be used twice. Changing the kind afterwards selects the control class, while RecordClassOf
    // still maps it to an ordinary Label record.
    DesignRow r = LabelRow(n, "OrderLabel", parent, left, top, width, height, tab, size, kGreen, look, text);
    r.kind = Kind::OrderLabel, r.index = index;
    return r;
}

// A hidden label whose text the form keeps as state: Fixedsys, no size of its own.
constexpr DesignRow StateLabelRow(int n, const char* name, int left, int top, int width, int height, int tab) {
    // The label's own name serves as its design text, so it reads as that name until code writes a
    // value: Changed holds "Changed" until the window's open event sets it to "No".
    DesignRow r = LabelRow(n, name, kWindow, left, top, width, height, tab, 0, kBlack, kOneLine, name);
    // Size 0 and unit 0 undo the point settings that LabelRow made.
    r.visible = kHidden, r.font = "Fixedsys", r.textUnit = kDefaultUnit;
    return r;
}

// Black text on white, size 14; the design text is the field's own name but for Surname.
constexpr DesignRow FieldRow(int n, const char* name, const char* parent, int left, int top, int width,
                             int tab, const char* text, std::array<Handler, 3> handlers) {
    // The height is fixed at 28 for fields and combo boxes alike, which keeps those that share a
    // line level.
    DesignRow r = Placed(n, name, Kind::TextField, parent, left, top, width, 28, tab);
    r.text = text, r.textSize = 14, r.textUnit = kPoints, r.colour = kBlack, r.backColour = kWhite;
    // Fewer than three handlers may be given in the braces. The remaining places become
    // Handler::None, the enum's zero value: Surname lists two, so its third is None. The given
    // order is the order of connection.
    r.handlers = handlers;
    return r;
}

// A list of one row, that row selected.
constexpr DesignRow ComboRow(int n, const char* name, const char* parent, int left, int top, int width,
                             int tab, const char* row, Handler handler) {
    // The single row goes into the record as InitialValue, and DesignRecord's ListIndex of 0
    // selects it. The rows of NameTitle, Country, Country2 and CardType are only starting values,
    // which the open event deletes and replaces.
    DesignRow r = Placed(n, name, Kind::ComboBox, parent, left, top, width, 28, tab);
    r.text = row, r.textSize = 14, r.textUnit = kPoints, r.handlers = {handler};
    // A combo box accepts typed text as well as a choice from its list, so the separator has to be
    // refused here too.
    r.refused = kFieldSeparator;
    return r;
}

// A field that takes every key but the field separator.
constexpr DesignRow UnfilteredFieldRow(int n, const char* name, const char* parent, int left, int top, int width,
                                       int tab, const char* text, std::array<Handler, 3> handlers) {
    // For a field whose handler list has no KeyDown to filter typing. HouseNumName is such a
    // field, with only a LostFocus handler, whereas HouseNumName2 has a KeyDown handler and uses
    // FieldRow. When a KeyDown handler is removed from a field, its row has to move to this maker.
    DesignRow r = FieldRow(n, name, parent, left, top, width, tab, text, handlers);
    r.refused = kFieldSeparator;
    return r;
}

// The row carries no initial state: DesignRecord writes State 0 and Value false for each check
// box, so all of them start unticked.
constexpr DesignRow CheckRow(int n, const char* name, const char* parent, int left, int top, int width,
                             int tab, const char* caption, Handler handler) {
    DesignRow r = Placed(n, name, Kind::CheckBox, parent, left, top, width, 17, tab);
    r.text = caption, r.textSize = 10, r.textUnit = kPoints, r.handlers = {handler};
    return r;
}

// An item's tick box: 17 by 18, Fixedsys, no size of its own.
constexpr DesignRow ItemTickRow(int n, const char* name, int top, int tab, Handler handler) {
    // Starts from CheckRow for the caption and handler, then replaces its height of 17 and its 10
    // point setting. The left edge is fixed at 37, so the tick boxes line up and a row gives only
    // its top.
    DesignRow r = CheckRow(n, name, kWindow, 37, top, 17, tab, "Untitled", handler);
    r.height = 18, r.font = "Fixedsys", r.textSize = 0, r.textUnit = kDefaultUnit;
    return r;
}

// A canvas without a picture that holds other controls.
constexpr DesignRow PanelRow(int n, const char* name, int left, int top, int width, int height,
                             bool visible, int tab, bool tabStop, bool useFocusRing, bool eraseBackground) {
    // The picture accessor stays null, which is what sets a panel apart from a PictureRow, as both
    // are of Kind::Canvas. The flags are passed in because the three panels differ: only
    // SubmitPanel is hidden and erases its background, and only OrderPanel1 is no tab stop and
    // shows no focus ring.
    DesignRow r = Placed(n, name, Kind::Canvas, kWindow, left, top, width, height, tab);
    r.visible = visible, r.tabStop = tabStop, r.useFocusRing = useFocusRing;
    r.eraseBackground = eraseBackground;
    return r;
}

// The row stores a pointer to the function that yields the picture, not the picture. The table can
// thus be built without loading an image, and the accessor runs only when somebody calls it. It is
// not part of the record.
constexpr DesignRow PictureRow(int n, const char* name, const char* parent, int left, int top, int width,
                               int height, int tab, PictureAccessor picture, Handler handler) {
    DesignRow r = Placed(n, name, Kind::Canvas, parent, left, top, width, height, tab);
    r.picture = picture, r.handlers = {handler};
    return r;
}

// A green rule: fill and both edges green, border width 1.
constexpr DesignRow RuleRow(int n, const char* name, const char* parent, int left, int top, int width, int tab) {
    // Only one colour is kept in the row. DesignRecord uses it for the fill and for both edges, so
    // a change of colour here recolours the whole rule.
    DesignRow r = Placed(n, name, Kind::Rectangle, parent, left, top, width, 3, tab);
    r.colour = kGreen;
    return r;
}

// A fixed row, as no other control shares its settings. It is the one text area with a vertical
// scroll bar and spell checking.
constexpr DesignRow TermsRow() {
    DesignRow r = Placed(54, "Terms", Kind::TextArea, kPage2, 650, 419, 557, 263, 12);
    // A placeholder only; the open event replaces it with the full terms.
    r.text = "Terms", r.textSize = 10, r.textUnit = kPoints;
    r.colour = kGreen, r.backColour = kWhite, r.scrollbarVertical = true, r.spellCheck = true;
    return r;
}

// The e-book help: on the window, its record without InitialParent.
constexpr DesignRow InfoPanelRow() {
    // Passes nullptr and not kWindow as the parent, which is what keeps InitialParent out of the
    // record.
    DesignRow r = Placed(77, "InfoPanel", Kind::TextArea, nullptr, 639, 482, 416, 334, 24);
    // The null text is a marker: DesignRecord then calls InfoPanelText with the configured domain.
    // An empty string would not do the same, as it would be taken as the text itself.
    r.visible = kHidden, r.text = nullptr, r.font = "Arial";
    r.textUnit = kDefaultUnit, r.colour = kBlack, r.backColour = kPaleCyan, r.useFocusRing = false;
    return r;
}

// Has the same left and top as SubmitPanel, its parent, and nearly the same size (337 by 35 inside
// 344 by 35), so the notice fills the panel.
constexpr DesignRow Label1Row() {
    DesignRow r = LabelRow(69, "Label1", "SubmitPanel", 639, 756, 337, 35, 0, 18, kGreen,
                           kMultiline | kBold, "Please wait ... submitting");
    // This kind picks the class of the one-member Label1 array. The index of 28 belongs to that
    // array and does not clash with OrderLabel(28), the Kindle caption.
    r.kind = Kind::Label1, r.index = 28;
    return r;
}

// A socket has no place in the window, so Placed is not used and the bounds, tab and text fields
// keep defaults that DesignRecord never reads for this kind. The address is the local machine's
// own.
constexpr DesignRow SocketRow() {
    DesignRow r;
    r.number = 70, r.name = "OrderSocket", r.kind = Kind::OrderSocket;
    r.address = "127.0.0.1", r.port = 7000;
    return r;
}

// For a picture that is only looked at: disabled, without a focus ring and with no handler to
// connect. The padlock beside the encryption caption is the one row of this sort.
constexpr DesignRow DisabledPictureRow(int n, const char* name, int left, int top, int width, int height,
                                       int tab, PictureAccessor picture) {
    DesignRow r = PictureRow(n, name, kWindow, left, top, width, height, tab, picture, H::None);
    r.enabled = false, r.useFocusRing = false;
    return r;
}

// Order matters here. Each row's number is its place counted from 1, and a panel comes before the
// controls that name it as parent: row 3 before page 1's, row 41 before page 2's and row 68 before
// the notice. Inserting a row shifts the later numbers and the group bounds of 30 and 60. The size
// must be changed with it: an extra row does not compile, but a missing one leaves a blank default
// row at the end. Tab positions start again from 0 inside each panel.
const std::array<DesignRow, 77> kDesign = {{
    // First group: the head of the form and the first part of page 1
    CaptionRow(1, 0, kWindow, 15, 67, 586, 38, 0, 10,
               "Please complete the order form below and your order will be transmitted securely to our "
               "server and you will receive the book within seven working days (may take longer outside UK)."),
    LabelRow(2, "Label2", kWindow, 15, 7, 586, 48, 1, 28, kGreen, kMultiline, "Orvanel - Order Form"),
    PanelRow(3, "OrderPanel1", 20, 188, 581, 534, kShown, 2, false, false, false),
    CaptionRow(4, 1, kPage1, 31, 198, 52, 15, 0, 9, "Your title"),
    CaptionRow(5, 2, kPage1, 161, 198, 84, 15, 1, 9, "Your first name"),
    CaptionRow(6, 3, kPage1, 384, 198, 78, 15, 2, 9, "Your surname"),
    CaptionRow(7, 4, kPage1, 31, 253, 163, 26, 3, 14, "Delivery address (paperback)", kMultiline | kBold),
    CaptionRow(8, 5, kPage1, 31, 277, 139, 15, 4, 9, "House number or name"),
    CaptionRow(9, 6, kPage1, 263, 277, 71, 15, 5, 9, "Street name"),
    CaptionRow(10, 7, kPage1, 31, 330, 118, 25, 6, 14, "Town or city"),
    CaptionRow(11, 8, kPage1, 31, 363, 139, 25, 7, 14, "County or state"),
    CaptionRow(12, 9, kPage1, 31, 397, 139, 25, 8, 14, "Post or ZIP code"),
    CaptionRow(13, 10, kPage1, 31, 432, 118, 25, 9, 14, "Country"),
    CaptionRow(14, 11, kPage1, 31, 686, 118, 25, 10, 14, "Country"),
    CaptionRow(15, 12, kPage1, 31, 651, 139, 25, 11, 14, "Post or ZIP code"),
    CaptionRow(16, 13, kPage1, 31, 618, 139, 25, 12, 14, "County or state"),
    CaptionRow(17, 14, kPage1, 31, 586, 118, 25, 13, 14, "Town or city"),
    CaptionRow(18, 15, kPage1, 232, 531, 71, 15, 14, 9, "Street name"),
    CaptionRow(19, 16, kPage1, 31, 531, 139, 15, 15, 9, "House number or name"),
    CaptionRow(20, 17, kPage1, 31, 506, 334, 26, 16, 14, "Payment Card billing address", kMultiline | kBold),
    CheckRow(21, "SameAddress", kPage1, 422, 506, 170, 17, "Same as delivery address", H::SameAddress_Action),
    ComboRow(22, "NameTitle", kPage1, 31, 215, 109, 19, "Miss", H::NameTitle_Change),
    FieldRow(23, "FirstName", kPage1, 161, 215, 204, 20, "FirstName",
             {H::FirstName_KeyUp, H::FirstName_LostFocus, H::FirstName_KeyDown}),
    FieldRow(24, "Surname", kPage1, 384, 215, 204, 21, "SurName", {H::Surname_LostFocus, H::Surname_KeyDown}),
    UnfilteredFieldRow(25, "HouseNumName", kPage1, 31, 295, 220, 22, "HouseNumName", {H::HouseNumName_LostFocus}),
    FieldRow(26, "StreetName", kPage1, 263, 295, 325, 23, "StreetName",
             {H::StreetName_LostFocus, H::StreetName_KeyDown}),
    FieldRow(27, "Town", kPage1, 182, 328, 406, 24, "Town", {H::Town_LostFocus, H::Town_KeyDown}),
    FieldRow(28, "County", kPage1, 182, 361, 406, 25, "County", {H::County_LostFocus, H::County_KeyDown}),
    FieldRow(29, "PostCode", kPage1, 392, 394, 196, 26, "PostCode", {H::PostCode_LostFocus, H::PostCode_KeyDown}),
    ComboRow(30, "Country", kPage1, 182, 427, 406, 27, "United Kingdom", H::Country_Change),

    // Second group: the rest of page 1, the payment page, the item labels and the padlock
    RuleRow(31, "Rectangle2", kPage1, 31, 498, 557, 28),
    FieldRow(32, "HouseNumName2", kPage1, 31, 549, 220, 29, "HouseNumName2",
             {H::HouseNumName2_LostFocus, H::HouseNumName2_KeyDown}),
    FieldRow(33, "StreetName2", kPage1, 263, 549, 325, 30, "StreetName2",
             {H::StreetName2_LostFocus, H::StreetName2_KeyDown}),
    FieldRow(34, "Town2", kPage1, 182, 582, 406, 31, "Town2", {H::Town2_LostFocus, H::Town2_KeyDown}),
    FieldRow(35, "County2", kPage1, 182, 615, 406, 32, "County2", {H::County2_LostFocus, H::County2_KeyDown}),
    FieldRow(36, "PostCode2", kPage1, 392, 648, 196, 33, "PostCode2",
             {H::PostCode2_LostFocus, H::PostCode2_KeyDown}),
    ComboRow(37, "Country2", kPage1, 182, 681, 406, 34, "United Kingdom", H::None),
    CaptionRow(38, 28, kPage1, 31, 465, 139, 25, 35, 14, "Kindle email"),
    FieldRow(39, "KindleEmail", kPage1, 182, 463, 371, 36, "KindleEmail",
             {H::KindleEmail_LostFocus, H::KindleEmail_KeyDown}),
    PictureRow(40, "HelpButton", kPage1, 557, 460, 32, 32, 37, Info_sm, H::HelpButton_MouseDown),
    PanelRow(41, "OrderPanel2", 639, 185, 581, 537, kShown, 3, true, true, false),
    CheckRow(42, "Check1", kPage2, 650, 694, 445, 0,
             "I have read and understood the terms and conditions of purchase", H::None),
    CaptionRow(43, 21, kPage2, 650, 194, 273, 26, 1, 14, "Payment Card details", kMultiline | kBold),
    CaptionRow(44, 26, kPage2, 650, 232, 151, 25, 2, 14, "Card type"),
    CaptionRow(45, 25, kPage2, 650, 266, 151, 25, 3, 14, "Card number"),
    CaptionRow(46, 23, kPage2, 650, 299, 303, 25, 4, 14, "Expiry date (MM/YYYY)"),
    CaptionRow(47, 22, kPage2, 650, 332, 365, 25, 5, 14, "Security (CVV) number"),
    ComboRow(48, "CardType", kPage2, 801, 229, 406, 6, "CardType", H::CardType_Change),
    CaptionRow(49, 24, kPage2, 650, 366, 220, 25, 7, 14, "Email address"),
    FieldRow(50, "CardNumber", kPage2, 801, 264, 406, 8, "CardNumber",
             {H::CardNumber_KeyDown, H::CardNumber_TextChange}),
    FieldRow(51, "ExpiryDate", kPage2, 1011, 297, 196, 9, "ExpiryDate",
             {H::ExpiryDate_KeyDown, H::ExpiryDate_TextChange}),
    FieldRow(52, "CVV", kPage2, 1011, 330, 196, 10, "CVV", {H::CVV_KeyDown, H::CVV_TextChange}),
    FieldRow(53, "EmailAddress", kPage2, 801, 364, 406, 11, "EmailAddress",
             {H::EmailAddress_KeyDown, H::EmailAddress_TextChange}),
    TermsRow(),
    CaptionRow(55, 27, kPage2, 650, 404, 203, 15, 13, 9, "Terms and conditions of sale"),
    LabelRow(56, "OrderTotal", kPage2, 988, 194, 219, 25, 14, 14, kBlue, kOneLine | kRight,
             "Total order \u00A30.00"),
    DisabledPictureRow(57, "IMage2", 31, 797, 15, 19, 4, lock),
    LabelRow(58, "OrderItem1", kWindow, 60, 108, 364, 25, 5, 14, kBlue, kOneLine, "Orvanel (paperback)"),
    LabelRow(59, "OrderItem3", kWindow, 60, 162, 364, 25, 6, 14, kBlue, kOneLine,
             "Delivery charge (within the UK)"),
    CaptionRow(60, 20, kWindow, 51, 799, 200, 15, 7, 9, "Encrypted and secure order form"),

    // Third group: the rule, the buttons, the state labels, the submission notice, the socket,
    // the rest of the item rows and the e-book help
    RuleRow(61, "Rectangle1", kWindow, 15, 57, 589, 8),
    PictureRow(62, "Image1", kWindow, 380, 723, 101, 101, 10, CrossButton, H::Image1_MouseDown),
    PictureRow(63, "Submit", kWindow, 1119, 723, 101, 101, 11, TickButton, H::Submit_MouseDown),
    PictureRow(64, "ONextButton", kWindow, 500, 723, 101, 101, 12, NextButton, H::ONextButton_MouseDown),
    StateLabelRow(65, "Changed", 80, 756, 60, 13, 13),
    StateLabelRow(66, "ItemCharge", 161, 756, 79, 13, 14),
    StateLabelRow(67, "DeliveryCharge", 80, 778, 114, 13, 15),
    PanelRow(68, "SubmitPanel", 639, 756, 344, 35, kHidden, 17, true, true, true),
    Label1Row(),
    SocketRow(),
    LabelRow(71, "OrderItem2", kWindow, 60, 135, 364, 25, 18, 14, kBlue, kOneLine, "Orvanel (Kindle)"),
    LabelRow(72, "OrderPrice1", kWindow, 495, 108, 100, 25, 19, 14, kBlue, kOneLine, "\u00A39.99"),
    LabelRow(73, "OrderPrice2", kWindow, 495, 135, 100, 25, 20, 14, kBlue, kOneLine, "\u00A36.99"),
    LabelRow(74, "OrderPrice3", kWindow, 495, 162, 100, 25, 21, 14, kBlue, kOneLine, "\u00A3FREE"),
    ItemTickRow(75, "OrderCheck1", 113, 22, H::OrderCheck1_Action),
    ItemTickRow(76, "OrderCheck2", 139, 23, H::OrderCheck2_Action),
    InfoPanelRow(),
}};

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }
fw::Color Colour(uint32_t rgb) { return fw::Color::FromRGB(rgb); }


} // namespace

// The view refers to a table that lasts as long as the program, so callers may keep it or pointers
// into it, but they cannot change a row.
std::span<const DesignRow> Design() { return kDesign; }

// Several kinds share one class: the two label arrays differ from Label in the control that is
// created, not in their record's keys. A new Kind needs a case here, and leaving out a default
// lets a compiler warn when one is forgotten.
fw::RecordClass RecordClassOf(Kind kind) {
    switch (kind) {
    case Kind::Label:
    case Kind::OrderLabel:
    case Kind::Label1: return fw::RecordClass::Label;
    case Kind::Canvas: return fw::RecordClass::Canvas;
    case Kind::CheckBox: return fw::RecordClass::CheckBox;
    case Kind::ComboBox: return fw::RecordClass::ComboBox;
    case Kind::TextField: return fw::RecordClass::TextField;
    case Kind::TextArea: return fw::RecordClass::TextArea;
    case Kind::Rectangle: return fw::RecordClass::Rectangle;
    case Kind::OrderSocket: return fw::RecordClass::TCPSocket;
    }
    // Reached only by a value outside the enumerators; it gives the function a result on that
    // path.
    return fw::RecordClass::Canvas;
}

// Works in three steps: the keys that come from the row, the settings with the same value for the
// controls that have them, and the keys special to the class. The first two are offered without
// asking whether the class has them, because SetIfPresent drops those it lacks. A misspelt key in
// those calls would therefore vanish without any error.
QByteArray DesignRecord(const DesignRow& row) {
    const fw::RecordClass cls = RecordClassOf(row.kind);
    // The builder is made for the class first, since the class decides which keys exist and their
    // order.
    fw::RecordBuilder record(cls);
    // A socket leaves here with its two keys, so none of the visual settings below apply to it and
    // the later switch needs no case for it.
    if (cls == fw::RecordClass::TCPSocket)
        return record.Set("Address", Text(row.address)).Set("Port", fw::PropertyValue(row.port)).Build();

    // The builder puts the keys in the class's order; a key the class lacks is left out.
    auto set = [&](std::string_view key, fw::PropertyValue value) { record.SetIfPresent(key, std::move(value)); };
    set("Name", Text(row.name));
    set("Index", row.index);
    set("Left", int32_t(row.left));
    set("Top", int32_t(row.top));
    set("Width", int32_t(row.width));
    set("Height", int32_t(row.height));
    set("Visible", row.visible);
    set("Enabled", row.enabled);
    set("TabIndex", row.tab);
    // Tests the pointer, not the text: kWindow is a non-null empty string and still writes the
    // key, while InfoPanel's null parent skips it.
    if (row.parent) set("InitialParent", Text(row.parent));

    // Shared by every control that has these settings.
    set("LockLeft", true);
    set("LockTop", true);
    set("LockRight", false);
    set("LockBottom", false);
    set("TabPanelIndex", int32_t(0));
    set("HelpTag", QString());
    set("AutoDeactivate", true);
    set("DataSource", QString());
    set("DataField", QString());
    set("TextFont", Text(row.font));
    set("Bold", row.bold);
    set("Italic", false);
    set("Underline", false);
    set("TabStop", row.tabStop);
    set("UseFocusRing", row.useFocusRing);
    set("AcceptTabs", false);

    // Settings that depend on the class. The same row field can land under different keys: text
    // becomes Text, Caption or InitialValue, and align becomes TextAlign for a label but Alignment
    // for a field. Text areas are always read-only here, and a null text makes the approved
    // sender's domain be read from the settings at this moment, so a later change of the setting
    // does not alter a record already built.
    switch (cls) {
    case fw::RecordClass::Label:
        set("Text", Text(row.text));
        set("TextAlign", row.align);
        set("TextColor", Colour(row.colour));
        set("Multiline", row.multiline);
        set("Selectable", false);
        set("Transparent", false);
        break;
    case fw::RecordClass::Canvas:
        set("AcceptFocus", false);
        set("DoubleBuffer", false);
        set("EraseBackground", row.eraseBackground);
        break;
    case fw::RecordClass::CheckBox:
        set("Caption", Text(row.text));
        set("State", int32_t(0));
        set("Value", false);
        break;
    case fw::RecordClass::ComboBox:
        set("InitialValue", Text(row.text));
        set("ListIndex", int32_t(0));
        set("AutoComplete", false);
        break;
    case fw::RecordClass::TextField:
        set("Text", Text(row.text));
        set("Border", true);
        set("Password", false);
        set("TextColor", Colour(row.colour));
        set("BackColor", Colour(row.backColour));
        set("Format", QString());
        set("CueText", QString());
        set("Mask", QString());
        set("ReadOnly", false);
        set("LimitText", int32_t(0));
        set("Alignment", row.align);
        set("AutomaticallyCheckSpelling", false);
        break;
    case fw::RecordClass::TextArea:
        set("Text", row.text ? Text(row.text) : InfoPanelText(fw::Settings::ApprovedSenderDomain()));
        set("Border", true);
        set("Multiline", true);
        set("ScrollbarHorizontal", false);
        set("ScrollbarVertical", row.scrollbarVertical);
        set("Styled", true);
        set("TextColor", Colour(row.colour));
        set("BackColor", Colour(row.backColour));
        set("Format", QString());
        set("HideSelection", true);
        set("Mask", QString());
        set("ReadOnly", true);
        set("LimitText", int32_t(0));
        set("Alignment", row.align);
        set("AutomaticallyCheckSpelling", row.spellCheck);
        break;
    case fw::RecordClass::Rectangle:
        set("FillColor", Colour(row.colour));
        set("BorderWidth", int32_t(1));
        set("TopLeftColor", Colour(row.colour));
        set("BottomRightColor", Colour(row.colour));
        break;
    default:
        break;
    }
    return record.Build();
}

// The design width of 1252 holds both pages side by side: page 1 spans 20 to 601 and page 2 spans
// 639 to 1220. The open event then narrows the window to the first page. The user cannot resize or
// maximise it, so the width changes only through code.
QByteArray WindowRecord() {
    return fw::WindowRecord({
        .placement = 0,
        .width = 1252,
        .height = 834,
        .minWidth = 64,
        .minHeight = 64,
        .maxWidth = 32000,
        .maxHeight = 32000,
        .frame = 0,
        .composite = true,
        .hasBackColor = true,
        .backColor = Colour(kWhite),
        .title = "Order Form",
        .visible = true,
        .fullScreen = false,
        .menuBarVisible = false,
        .closeButton = true,
        .resizeable = false,
        .liveResize = true,
        .maximizeButton = false,
        .minimizeButton = true,
        .macProcID = 0,
    });
}

// The domain is placed straight after an "@" inside quotes, so it must be passed without one. An
// empty domain would leave a bare "@" in the instruction. The empty QStrings in the list become
// blank lines, and the numbering restarts under the second heading, whose first step refers back
// to step 6 of the first.
QString InfoPanelText(const QString& approvedSenderDomain) {
    const QStringList lines = {
        QStringLiteral("How to Find your Kindle Email Address"),
        QString(),
        QStringLiteral("1. Log in to your Amazon account"),
        QStringLiteral("2. Click on \"Account & Lists\""),
        QStringLiteral("3. Select \"Manage Your Content and Devices\""),
        QStringLiteral("4. Click on \"Preferences\""),
        QStringLiteral("5. Click on \"Personal Document Settings\""),
        QStringLiteral("6. You will see a list of each device's email address"),
        QStringLiteral("7. You can enter more than one email address separated by commas in the Kindle email "
                       "address field on your order"),
        QString(),
        QStringLiteral("How to Allow Books From Quorrin Publishing to be Received on your Kindle Devices"),
        QString(),
        QStringLiteral("1. On the same screen as 6. above click on \"Add a new approved email address\""),
        QStringLiteral("2. Enter \"@") + approvedSenderDomain +
            QStringLiteral("\" into the box which appears and clik \"Add Address\""),
        QString(),
        QStringLiteral("When you place your order you should receive your Kindle eBook directly from us "
                       "within a few minutes."),
    };
    // The separator goes between lines only, so 16 lines give 15 carriage returns and the text
    // does not end with one.
    return lines.join(QChar('\r'));
}

} // namespace order
