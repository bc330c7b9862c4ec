#pragma once
// The order form's design as data: one row per control, in creation order, and the records
// built from the rows.

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <span>

#include "framework/Controls.h"
#include "framework/PropertyRecord.h"

namespace order {

// The class a control is created as.
enum class Kind {
    Label, Canvas, CheckBox, ComboBox, TextField, TextArea, Rectangle,
    OrderLabel, Label1, OrderSocket,
};

// The window's handlers, in the order in which construction connects them.
enum class Handler {
    None,
    SameAddress_Action, NameTitle_Change, FirstName_KeyUp, FirstName_LostFocus, FirstName_KeyDown,
    Surname_LostFocus, Surname_KeyDown, HouseNumName_LostFocus, StreetName_LostFocus,
    StreetName_KeyDown, Town_LostFocus, Town_KeyDown, County_LostFocus, County_KeyDown,
    PostCode_LostFocus, PostCode_KeyDown, Country_Change, HouseNumName2_LostFocus,
    HouseNumName2_KeyDown, StreetName2_LostFocus, StreetName2_KeyDown, Town2_LostFocus,
    Town2_KeyDown, County2_LostFocus, County2_KeyDown, PostCode2_LostFocus, PostCode2_KeyDown,
    KindleEmail_LostFocus, KindleEmail_KeyDown, HelpButton_MouseDown, CardType_Change,
    CardNumber_KeyDown, CardNumber_TextChange, ExpiryDate_KeyDown, ExpiryDate_TextChange,
    CVV_KeyDown, CVV_TextChange, EmailAddress_KeyDown, EmailAddress_TextChange,
    Image1_MouseDown, Submit_MouseDown, ONextButton_MouseDown, OrderCheck1_Action,
    OrderCheck2_Action,
};

using PictureAccessor = fw::PicturePtr (*)();

constexpr int kNoUnit = -1; // no font unit set in code

struct DesignRow {
    int number = 0; // place in the creation order, from 1
    const char* name = "";
    int32_t index = fw::kNoIndex;
    Kind kind = Kind::Canvas;
    // The record's InitialParent: "" for the window; nullptr for a record without the key.
    const char* parent = "";
    int left = 0, top = 0, width = 0, height = 0; // window coordinates
    bool visible = true;
    bool enabled = true;
    int32_t tab = 0;
    // A label's or field's text, a check box's caption, a combo box's rows (one per line);
    // nullptr for the e-book help (InfoPanelText).
    const char* text = "";
    const char* font = "Tahoma";
    bool bold = false;
    int32_t align = 0; // a label's TextAlign (2 right), a field's or text area's Alignment
    bool multiline = true; // labels
    // Set in code before the record: the text size (0 for none) and the font unit.
    float textSize = 0;
    int textUnit = kNoUnit;
    // A label's text, a field's or text area's text on its background, a rectangle's fill
    // and both of its edges.
    uint32_t colour = 0;
    uint32_t backColour = 0xFFFFFF;
    // Canvases
    PictureAccessor picture = nullptr;
    bool tabStop = true;
    bool useFocusRing = true;
    bool eraseBackground = true;
    // Text areas
    bool scrollbarVertical = false;
    bool spellCheck = false;
    // Text fields and combo boxes: characters refused in typed, pasted and dropped text,
    // set in code before the record; nullptr for none.
    const char* refused = nullptr;
    // Socket
    const char* address = "";
    int32_t port = 0;
    // Connected in this order once the record is applied.
    std::array<Handler, 3> handlers{};
};

// The 77 rows in creation order: rows 1 to 30 are built by CreateControls0, 31 to 60 by
// CreateControls1, 61 to 77 by CreateControls2.
std::span<const DesignRow> Design();

// The framework class of a row's control, which fixes its record's keys.
fw::RecordClass RecordClassOf(Kind kind);

// The record of one control, in its class's key order.
QByteArray DesignRecord(const DesignRow& row);
// The window's own record.
QByteArray WindowRecord();

// The e-book delivery help: 16 lines joined by carriage returns.
QString InfoPanelText(const QString& approvedSenderDomain);

} // namespace order
