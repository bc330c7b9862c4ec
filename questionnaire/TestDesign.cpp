/*
 * Holds the design of the questionnaire window as a table of rows and turns each row into the
 * property record of its control. Small row makers fill in what rows of one kind share, so the
 * table states only what differs. DesignRecord picks the record class from the row's kind, sets
 * the common properties and then those of the class. Number, text size, picture and handler are
 * not written to the record; they can be had only from the row itself, through Design. The window
 * has a record of its own, sized to hold the whole table.
 */
#include "questionnaire/TestDesign.h"

#include <array>

#include "app/Pictures.h"

namespace questionnaire {

// Adjacent literals are joined with nothing between them, so the space that ends each piece is
// what keeps the words apart. The same holds for the disclaimer below.
const char* const kDetailsText =
    "This test estimates how likely your relationship is to fail, from your answers to a "
    "series of questions about you and your partner. Every question must be answered "
    "truthfully, or the result will be wrong. You can stop at any time and resume the test "
    "later.";
const char* const kDisclaimerText =
    "Disclaimer: this test analyses the answers that you give to its questions and nothing "
    "more. No liability is accepted for any wrong information it gives, or for anything you "
    "do or decide because of your answers or its result. If your result is negative, you "
    "should talk it through with a qualified relationship counsellor or therapist before you "
    "act. Your information stays private to you.";
const char* const kCopyrightText =
    "Copyright (c) 2026 Orvanel Books. All rights reserved. No copying or resale.";

namespace {

// These names stand in for bare true and false in the table, where a row already carries a long
// run of numbers.
constexpr bool kShown = true;
constexpr bool kHidden = false;
// The parent given by rows that lie directly on the window. Other rows give the name of the
// control they lie on, and DesignRecord writes either one as InitialParent.
constexpr const char* kWindow = "";

// Colours are written as 0xRRGGBB, the form Colour hands to FromRGB: 0xCCFFCC is red CC, green FF,
// blue CC.
constexpr uint32_t kGreen = 0x008000;
constexpr uint32_t kDarkGreen = 0x004000;
constexpr uint32_t kOlive = 0x808000;
constexpr uint32_t kGrey = 0xC0C0C0;
constexpr uint32_t kPaleGreen = 0xCCFFCC;
constexpr uint32_t kPalerGreen = 0xB3FFB3;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kBlack = 0x000000;

// Row makers, one per kind of row of the design's tables.

// A canvas showing a picture.
constexpr DesignRow CanvasRow(int n, const char* name, const char* parent, int left, int top,
                              int width, int height, bool visible, int tab,
                              PictureAccessor picture, Handler handler = Handler::None) {
    // Fields not assigned here keep the values a new DesignRow starts with. This holds for the
    // other makers too, so a new field of DesignRow needs a starting value that suits the kinds
    // that do not set it.
    DesignRow r;
    r.number = n, r.name = name, r.kind = Kind::Canvas, r.parent = parent;
    r.left = left, r.top = top, r.width = width, r.height = height;
    r.visible = visible, r.tab = tab, r.picture = picture, r.handler = handler;
    return r;
}

// A canvas with no backdrop.
constexpr DesignRow PanelRow(int n, const char* name, const char* parent, int left, int top,
                             int width, int height, bool visible, int tab, bool eraseBackground,
                             Handler handler = Handler::None) {
    // The null picture marks the canvas as having no backdrop. The erase flag is asked of each
    // panel because the panels differ: QPanel and InfoPanel pass false, ResultsPanel and
    // AnalysisPanel pass true.
    DesignRow r = CanvasRow(n, name, parent, left, top, width, height, visible, tab, nullptr, handler);
    r.eraseBackground = eraseBackground;
    return r;
}

// The look argument is a set of flags joined with |, which DesignRecord takes apart into
// alignment, multiline, transparency and font. The colour is that of the text. There is no handler
// argument, so a label row keeps the handler value that DesignRow starts with.
constexpr DesignRow LabelRow(int n, const char* name, const char* parent, int left, int top,
                             int width, int height, bool visible, int tab, float size,
                             uint32_t colour, unsigned look, const char* text) {
    DesignRow r;
    r.number = n, r.name = name, r.kind = Kind::Label, r.parent = parent;
    r.left = left, r.top = top, r.width = width, r.height = height;
    r.visible = visible, r.tab = tab, r.textSize = size, r.colour = colour, r.look = look;
    r.text = text;
    return r;
}

// A hidden state label on the window.
constexpr DesignRow StateLabelRow(int n, const char* name, int left, int top, int width,
                                  int height, int tab, const char* text) {
    // The texts given in the table are only starting values. For Activated this matters:
    // Event_Activate takes the text "Yes" to mean that it has already run, so the design text must
    // be something else or the first activation would do nothing.
    return LabelRow(n, name, kWindow, left, top, width, height, kHidden, tab, 14, kBlack,
                    kSingleLine | kStateLabel, text);
}

constexpr DesignRow LineRow(int n, const char* name, const char* parent, int x1, int y1, int x2,
                            int y2, int thickness, uint32_t colour) {
    // A line has ends instead of a size. The first end goes into left and top, which DesignRecord
    // writes twice, as Left and Top and as X1 and Y1; the second goes into x2 and y2. The width of
    // 100 and height of 50 are the same for every line, whatever its ends: Line1 runs from 645 to
    // 1220.
    DesignRow r;
    r.number = n, r.name = name, r.kind = Kind::Line, r.parent = parent;
    r.left = x1, r.top = y1, r.width = 100, r.height = 50, r.x2 = x2, r.y2 = y2;
    r.borderWidth = thickness, r.colour = colour;
    return r;
}

constexpr DesignRow RoundRectRow(int n, const char* name, const char* parent, int left, int top,
                                 int width, int height, bool visible, int tab, uint32_t fill,
                                 int border, uint32_t borderColour,
                                 Handler handler = Handler::None) {
    // Here colour means the fill and borderColour the edge, while for labels and lines colour is
    // the text or the stroke. The rounding of the corners is no part of the row; DesignRecord
    // gives the same value to all of them.
    DesignRow r;
    r.number = n, r.name = name, r.kind = Kind::RoundRectangle, r.parent = parent;
    r.left = left, r.top = top, r.width = width, r.height = height;
    r.visible = visible, r.tab = tab, r.colour = fill, r.borderWidth = border;
    r.borderColour = borderColour, r.handler = handler;
    return r;
}

// A rectangle whose two edge colours are the same.
constexpr DesignRow RectRow(int n, const char* name, const char* parent, int left, int top,
                            int width, int height, bool visible, int tab, uint32_t fill,
                            int border, uint32_t edgeColour) {
    DesignRow r = RoundRectRow(n, name, parent, left, top, width, height, visible, tab, fill,
                               border, edgeColour);
    // The kind is replaced after the call because RoundRectRow sets its own. Without this line the
    // row would get a RoundRectangle record, with oval corners and a BorderColor in place of the
    // two edge colours.
    r.kind = Kind::Rectangle;
    return r;
}

constexpr DesignRow TextAreaRow(int n, const char* name, const char* parent, int left, int top,
                                int width, int height, bool visible, int tab) {
    // Only place, visibility and tab order vary between text areas. DesignRecord writes their text
    // and background colours from constants and does not read the row's colour, so a different
    // colour has to be set there.
    DesignRow r;
    r.number = n, r.name = name, r.kind = Kind::TextArea, r.parent = parent;
    r.left = left, r.top = top, r.width = width, r.height = height;
    r.visible = visible, r.tab = tab, r.textSize = 12, r.colour = kBlack;
    return r;
}

constexpr DesignRow TimerRow(int n, const char* name, Kind kind, int mode, int period,
                             Handler handler) {
    // The kind is an argument because the window has a class of its own for each timer, though
    // both get the same class of record. Place, parent and tab order are not set, and DesignRecord
    // does not read them for a timer.
    DesignRow r;
    r.number = n, r.name = name, r.kind = kind, r.mode = mode, r.period = period;
    r.handler = handler;
    return r;
}

// Array members: a tick box, an option caption, an animation frame.
constexpr DesignRow TickRow(int n, int index, int left, int top, int tab) {
    // The size of 50 by 51 is that of Blank_Tick and Box_Ticked, whose backdrops are put into
    // these boxes at run time. The five rows share one name and differ by index. Left and top hold
    // only until ShowPage moves the box for a question with a list of options.
    DesignRow r = CanvasRow(n, "OptionTick", "QPanel", left, top, 50, 51, kHidden, tab, BlankTick,
                            Handler::OptionTick_MouseDown);
    // CanvasRow has set the plain canvas kind; the array's own kind replaces it. RecordClassOf
    // maps both to the Canvas record class, so the record has the same keys as that of any canvas.
    r.index = index, r.kind = Kind::OptionTick;
    return r;
}

constexpr DesignRow CaptionRow(int n, int index, int left, int top, int tab, unsigned look,
                               const char* text) {
    // Caption n belongs to tick box n, and ShowPage places and shows the two together. The look is
    // an argument because captions 3 and 4 do not use the usual flags: one is multiline only, the
    // other single-line.
    DesignRow r = LabelRow(n, "Option_Text", "QPanel", left, top, 470, 27, kHidden, tab, 16,
                           kGreen, look, text);
    r.index = index, r.kind = Kind::Option_Text;
    return r;
}

constexpr DesignRow FrameRow(int n, int index, int left, int top, int tab, PictureAccessor picture) {
    // The frames are marked visible but start at 1887 or further right, and Event_Activate narrows
    // the window to 620, so they lie outside the part that is shown until something moves them.
    DesignRow r = CanvasRow(n, "Animation", kWindow, left, top, 200, 200, kShown, tab, picture);
    r.index = index, r.kind = Kind::Animation;
    return r;
}

constexpr DesignRow AnalysisTextRow() {
    // This row has a maker of its own because it is the one row that turns autoDeactivate off,
    // which no general maker takes as an argument.
    DesignRow r = LabelRow(50, "AnalysisText", "AnalysisPanel", 1286, 219, 525, 83, kHidden, 0, 12,
                           kBlack, kMultiline,
                           "The following analysis provides details of how the percentage above "
                           "was calculated.");
    r.autoDeactivate = false;
    return r;
}

constexpr unsigned kText = kMultiline | kTransparent; // the usual look of a shown label

// Rows are numbered 1 to 64 in order, and a parent's row stands before the rows that name it. All
// positions count from the window's corner, also those of nested controls: QPanel is at 629 and
// its PreviousButton at 645. The panels lie side by side, so a window 620 wide shows the start
// page alone, and a panel is brought into view by moving it to 6, 6. The array size must change
// with the number of rows: too small does not compile, too large leaves blank rows at the end.
const std::array<DesignRow, 64> kDesign = {{
    // Start page
    CanvasRow(1, "Logo", kWindow, 15, 14, 259, 231, kShown, 0, Pellory),
    LabelRow(2, "Details", kWindow, 286, 14, 307, 231, kShown, 1, 16, kGreen, kText, kDetailsText),
    CanvasRow(3, "Start_Button", kWindow, 209, 287, 200, 206, kShown, 2, StartButton,
              Handler::Start_Button_MouseDown),
    LabelRow(4, "Disclaimer", kWindow, 30, 518, 563, 83, kShown, 3, 10, kGreen, kText, kDisclaimerText),
    LabelRow(5, "Copyright", kWindow, 31, 602, 550, 21, kShown, 4, 10, kDarkGreen,
             kSingleLine | kTransparent | kCentred, kCopyrightText),
    // Hidden picture sources
    CanvasRow(6, "Blank_Tick", kWindow, 455, 296, 50, 51, kHidden, 5, BlankTick),
    CanvasRow(7, "Box_Ticked", kWindow, 455, 365, 50, 51, kHidden, 6, Ticked),
    // Question panel
    PanelRow(8, "QPanel", kWindow, 629, 23, 605, 617, kShown, 7, false, Handler::QPanel_MouseDown),
    CanvasRow(9, "PreviousButton", "QPanel", 645, 529, 101, 101, kShown, 0, Previous,
              Handler::PreviousButton_MouseDown),
    CanvasRow(10, "NextButton", "QPanel", 1115, 529, 101, 101, kShown, 1, Next1,
              Handler::NextButton_MouseDown),
    CanvasRow(11, "InfoButton", "QPanel", 1115, 83, 101, 101, kHidden, 2, Info,
              Handler::InfoButton_MouseDown),
    LabelRow(12, "Heading", "QPanel", 642, 33, 367, 42, kShown, 3, 28, kGreen, kMultiline, "Family"),
    LineRow(13, "Line1", "QPanel", 645, 80, 1220, 80, 1, kGreen),
    LabelRow(14, "Page", "QPanel", 1039, 48, 178, 27, kShown, 4, 16, kGreen, kText | kRight, "Page 1"),
    TickRow(15, 0, 668, 223, 6),
    TickRow(16, 1, 668, 280, 7),
    TickRow(17, 2, 668, 336, 8),
    TickRow(18, 3, 668, 393, 9),
    TickRow(19, 4, 668, 450, 10),
    CaptionRow(20, 0, 730, 235, 11, kText, "Option text 1"),
    CaptionRow(21, 1, 730, 292, 12, kText, "Option text 2"),
    CaptionRow(22, 2, 730, 349, 13, kText, "Option text 3"),
    CaptionRow(23, 3, 730, 409, 14, kMultiline, "Option text 4"),
    CaptionRow(24, 4, 730, 462, 15, kSingleLine, "Option text 5"),
    RoundRectRow(25, "ProgressOutline", "QPanel", 793, 575, 279, 22, kShown, 16, kWhite, 1, kGreen),
    RoundRectRow(26, "Progress_Bar", "ProgressOutline", 793, 575, 173, 22, kShown, 0, kGreen, 0, kWhite),
    LabelRow(27, "TimeLeft", "QPanel", 801, 609, 265, 21, kShown, 17, 12, kGreen,
             kMultiline | kCentred, "TimeLeft"),
    LabelRow(28, "Question", "QPanel", 645, 93, 466, 75, kShown, 5, 16, kGreen, kMultiline,
             "Please indicate whether you are male or female"),
    RectRow(29, "RightShadow", "QPanel", 1150, 204, 3, 178, kHidden, 19, kGrey, 1, kGrey),
    RectRow(30, "BottomShadow", "QPanel", 701, 379, 452, 3, kHidden, 20, kGrey, 1, kGrey),
    // Info panel, on the question panel
    PanelRow(31, "InfoPanel", "QPanel", 668, 208, 453, 180, kHidden, 21, false, Handler::InfoPanel_Paint),
    LabelRow(32, "InfoText", "InfoPanel", 793, 215, 321, 123, kShown, 1, 11, kGreen, kText, "InfoText"),
    CanvasRow(33, "Image1", "InfoPanel", 673, 213, 115, 107, kShown, 3, Pellory_Sm),
    CanvasRow(34, "Image3", "InfoPanel", 907, 334, 207, 52, kShown, 4, BuyNow, Handler::Image3_MouseDown),
    TimerRow(35, "AnimationTimer", Kind::AnimationTimer, 2, 0, Handler::AnimationTimer_Action),
    LineRow(36, "Line4", "QPanel", 644, 82, 1223, 82, 2, kGreen),
    RectRow(37, "Rectangle1", "QPanel", 645, 77, 571, 3, kShown, 22, kGreen, 1, kGreen),
    // Hidden state labels
    StateLabelRow(38, "StartX", 511, 262, 36, 13, 8, "StartX"),
    StateLabelRow(39, "StartY", 559, 262, 36, 13, 9, "StartY"),
    StateLabelRow(40, "Activated", 532, 287, 56, 15, 10, "Activated"),
    StateLabelRow(41, "PageNum", 532, 306, 63, 19, 11, "PageNum"),
    // Results panel
    PanelRow(42, "ResultsPanel", kWindow, 1259, 23, 605, 630, kShown, 12, true),
    CanvasRow(43, "PrintButton1", "ResultsPanel", 1275, 532, 101, 125, kShown, 0, Print,
              Handler::PrintButton1_MouseDown),
    LabelRow(44, "Heading1", "ResultsPanel", 1272, 33, 367, 42, kShown, 3, 28, kGreen, kText,
             "Results and analysis"),
    LineRow(45, "Line2", "ResultsPanel", 1275, 80, 1850, 80, 1, kGreen),
    LabelRow(46, "AnalysisHeader", "ResultsPanel", 1275, 93, 575, 57, kShown, 18, 16, kGreen, kText,
             "Based on the questions you have answered the likelihood of your relationship "
             "failing is:"),
    LabelRow(47, "ResultPercent", "ResultsPanel", 1275, 155, 571, 48, kShown, 19, 28, kOlive,
             kText | kCentred, "0% - Relationship bound to fail"),
    RoundRectRow(48, "VertScrollbar", "ResultsPanel", 1815, 206, 30, 297, kHidden, 21, kPaleGreen, 1,
                 kPalerGreen),
    PanelRow(49, "AnalysisPanel", "ResultsPanel", 1278, 206, 567, 314, kShown, 20, true),
    AnalysisTextRow(),
    RoundRectRow(51, "SliderButton", "AnalysisPanel", 1815, 238, 30, 30, kHidden, 1, kGreen, 1, kGreen,
                 Handler::SliderButton),
    TextAreaRow(52, "AnalysisText1", "AnalysisPanel", 1286, 211, 559, 309, kShown, 2),
    LineRow(53, "Line3", "ResultsPanel", 1276, 83, 1849, 83, 2, kGreen),
    TimerRow(54, "TimeLeftTimer", Kind::TimeLeftTimer, 2, 10000, Handler::TimeLeftTimer_Action),
    StateLabelRow(55, "MouseButton", 521, 336, 85, 19, 21, "MouseButton"),
    // Wait animation
    FrameRow(56, 0, 1887, 14, 22, Wait1),
    FrameRow(57, 1, 1894, 62, 23, Wait2),
    FrameRow(58, 2, 1894, 102, 24, Wait3),
    FrameRow(59, 3, 1887, 162, 25, Wait4),
    FrameRow(60, 4, 1887, 262, 26, Wait5),
    FrameRow(61, 5, 1887, 301, 27, Wait6),
    FrameRow(62, 6, 1887, 365, 28, Wait7),
    FrameRow(63, 7, 1894, 448, 29, Wait8),
    // The window's rule over the results panel
    RectRow(64, "Rectangle2", kWindow, 1278, 83, 568, 3, kShown, 30, kGreen, 1, kGreen),
}};

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }
fw::Color Colour(uint32_t rgb) { return fw::Color::FromRGB(rgb); }


} // namespace

// The span only refers to the static table, so it copies nothing and stays valid for as long as
// the program runs.
std::span<const DesignRow> Design() { return kDesign; }

// Several kinds share one record class: the kind tells which C++ class a control has, the record
// class which properties it is built from. The switch has no default, so a compiler can warn when
// a new Kind has no case.
fw::RecordClass RecordClassOf(Kind kind) {
    switch (kind) {
    case Kind::Canvas:
    case Kind::OptionTick:
    case Kind::Animation: return fw::RecordClass::Canvas;
    case Kind::Label:
    case Kind::Option_Text: return fw::RecordClass::Label;
    case Kind::Line: return fw::RecordClass::Line;
    case Kind::RoundRectangle: return fw::RecordClass::RoundRectangle;
    case Kind::Rectangle: return fw::RecordClass::Rectangle;
    case Kind::TextArea: return fw::RecordClass::TextArea;
    case Kind::AnimationTimer:
    case Kind::TimeLeftTimer: return fw::RecordClass::Timer;
    }
    // Reached only by a value that has no case above; each listed kind has already returned.
    return fw::RecordClass::Canvas;
}

// The properties are set in two groups, those common to the controls and then those of the class.
// A key that is offered but unknown to the class is dropped silently, so a misspelt key raises no
// error here and simply never reaches the record.
QByteArray DesignRecord(const DesignRow& row) {
    const fw::RecordClass cls = RecordClassOf(row.kind);
    fw::RecordBuilder record(cls);
    // A timer's record holds just these two keys. Returning here also keeps the code below from
    // reading the place, parent and name of a row for which TimerRow sets only some of them.
    if (cls == fw::RecordClass::Timer)
        return record.Set("Mode", fw::PropertyValue(row.mode)).Set("Period", fw::PropertyValue(row.period)).Build();

    // The builder puts the keys in the class's order; a key the class lacks is left out.
    auto set = [&](std::string_view key, fw::PropertyValue value) { record.SetIfPresent(key, std::move(value)); };
    set("Name", Text(row.name));
    set("Index", row.index);
    set("Left", int32_t(row.left));
    set("Top", int32_t(row.top));
    set("Width", int32_t(row.width));
    set("Height", int32_t(row.height));
    set("Visible", row.visible);
    set("InitialParent", Text(row.parent));
    set("TabIndex", row.tab);

    // Shared by every control that has these settings.
    set("LockLeft", true);
    set("LockTop", true);
    set("LockRight", false);
    set("LockBottom", false);
    set("TabPanelIndex", int32_t(0));
    set("HelpTag", QString());
    set("AutoDeactivate", row.autoDeactivate);
    set("Enabled", true);

    // From here on the settings depend on the class. Values written as constants are the same for
    // every control of the class, while those taken from the row can be changed in the table.
    switch (cls) {
    case fw::RecordClass::Canvas:
        set("TabStop", true);
        set("UseFocusRing", true);
        set("AcceptFocus", false);
        set("AcceptTabs", false);
        set("DoubleBuffer", false);
        set("EraseBackground", row.eraseBackground);
        break;
    case fw::RecordClass::Label: {
        // State labels use the System font and the others Tahoma. In the alignment below, centred
        // is tested before right and so wins if a row sets both flags: TimeLeft gets 1, Page gets
        // 2 and a label with neither flag gets 0.
        const bool state = row.look & kStateLabel;
        set("Text", Text(row.text));
        set("TextAlign", int32_t(row.look & kCentred ? 1 : row.look & kRight ? 2 : 0));
        set("TextColor", Colour(row.colour));
        set("Multiline", bool(row.look & kMultiline));
        set("Selectable", false);
        set("Transparent", bool(row.look & kTransparent));
        set("TextFont", state ? QStringLiteral("System") : QStringLiteral("Tahoma"));
        set("Bold", false);
        set("Italic", false);
        set("Underline", false);
        set("DataSource", QString());
        set("DataField", QString());
        break;
    }
    // X1 and Y1 repeat the Left and Top set above, so moving a line in the table means changing
    // both of its ends; a change to the first end alone would tilt or stretch it.
    case fw::RecordClass::Line:
        set("X1", int32_t(row.left));
        set("X2", int32_t(row.x2));
        set("Y1", int32_t(row.top));
        set("Y2", int32_t(row.y2));
        set("BorderWidth", row.borderWidth);
        set("LineColor", Colour(row.colour));
        break;
    case fw::RecordClass::RoundRectangle:
        set("FillColor", Colour(row.colour));
        set("BorderWidth", row.borderWidth);
        set("BorderColor", Colour(row.borderColour));
        set("OvalWidth", int32_t(16));
        set("OvalHeight", int32_t(16));
        break;
    // The row carries a single edge colour, which goes to both edge properties. That gives a flat
    // frame; a raised or sunken look would need a second colour in DesignRow.
    case fw::RecordClass::Rectangle:
        set("FillColor", Colour(row.colour));
        set("BorderWidth", row.borderWidth);
        set("TopLeftColor", Colour(row.borderColour));
        set("BottomRightColor", Colour(row.borderColour));
        break;
    // The area starts empty and read-only with a vertical scrollbar, since it displays a report of
    // unknown length that the program fills in later. LimitText is 0 and Styled is on for every
    // text area.
    case fw::RecordClass::TextArea:
        set("TabStop", false);
        set("Border", false);
        set("Multiline", true);
        set("ScrollbarHorizontal", false);
        set("ScrollbarVertical", true);
        set("Styled", true);
        set("UseFocusRing", false);
        set("TextColor", Colour(kBlack));
        set("BackColor", Colour(kWhite));
        set("Format", QString());
        set("HideSelection", true);
        set("TextFont", QStringLiteral("Tahoma"));
        set("Bold", false);
        set("Italic", false);
        set("Underline", false);
        set("Text", QString());
        set("Mask", QString());
        set("ReadOnly", true);
        set("LimitText", int32_t(0));
        set("AcceptTabs", false);
        set("Alignment", int32_t(0));
        set("AutomaticallyCheckSpelling", true);
        set("DataSource", QString());
        set("DataField", QString());
        break;
    // Timers have returned above, so what arrives here is a class without settings of its own; its
    // record keeps the common ones.
    default:
        break;
    }
    return record.Build();
}

QByteArray WindowRecord() {
    // The width of 2100 holds the whole design: the rightmost frames start at 1894 and are 200
    // wide, ending at 2094. The height of 660 likewise covers PrintButton1, which ends at 657.
    // Event_Activate cuts the width to the part meant to be seen, and resizeable is false so that
    // the user cannot drag the rest into view. Designated initialisers must keep the order in
    // which the struct declares its members.
    return fw::WindowRecord({
        .placement = 0,
        .width = 2100,
        .height = 660,
        .minWidth = 64,
        .minHeight = 64,
        .maxWidth = 32000,
        .maxHeight = 32000,
        .frame = 0,
        .composite = false,
        .hasBackColor = true,
        .backColor = Colour(kWhite),
        .title = "Orvanel Relationship Test",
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

} // namespace questionnaire
