#pragma once
// The questionnaire window's design as data: one row per control, in creation order, and the
// records built from the rows.

#include <QByteArray>
#include <cstdint>
#include <span>

#include "framework/Controls.h"
#include "framework/PropertyRecord.h"

namespace questionnaire {

// The class a control is created as.
enum class Kind {
    Canvas, Label, Line, RoundRectangle, Rectangle, TextArea,
    OptionTick, Option_Text, Animation, AnimationTimer, TimeLeftTimer,
};

// The handlers a control's events are bound to (SliderButton: MouseDown, MouseMove, MouseUp).
enum class Handler {
    None, Start_Button_MouseDown, QPanel_MouseDown, PreviousButton_MouseDown,
    NextButton_MouseDown, InfoButton_MouseDown, OptionTick_MouseDown, InfoPanel_Paint,
    Image3_MouseDown, AnimationTimer_Action, PrintButton1_MouseDown, SliderButton,
    TimeLeftTimer_Action,
};

using PictureAccessor = fw::PicturePtr (*)();

// Label looks.
enum LabelLook : unsigned {
    kSingleLine = 0,
    kMultiline = 1,
    kTransparent = 2,
    kCentred = 4,
    kRight = 8,
    kStateLabel = 16, // the hidden state labels: font "System", text unit 0, black
};

struct DesignRow {
    int number = 0; // place in the creation order, from 1
    const char* name = "";
    int32_t index = fw::kNoIndex;
    Kind kind = Kind::Canvas;
    const char* parent = ""; // "" for the window
    // Window coordinates; for a line its first end, with its second end in x2, y2.
    int left = 0, top = 0, width = 0, height = 0;
    bool visible = true;
    int32_t tab = 0;
    // Canvas
    PictureAccessor picture = nullptr;
    bool eraseBackground = true;
    // Label
    float textSize = 0;
    unsigned look = 0;
    const char* text = "";
    bool autoDeactivate = true;
    // Colours: a label's text, a line's, a rectangle's fill.
    uint32_t colour = 0;
    // Rectangles: border width and colour (both edge colours); lines: the thickness.
    int32_t borderWidth = 1;
    uint32_t borderColour = 0;
    // Line
    int x2 = 0, y2 = 0;
    // Timer
    int32_t mode = 0, period = 0;
    Handler handler = Handler::None;
};

// The 64 rows in creation order.
std::span<const DesignRow> Design();

// The framework class of a row's control, which fixes its record's keys.
fw::RecordClass RecordClassOf(Kind kind);

// The record of one control, in its class's key order.
QByteArray DesignRecord(const DesignRow& row);
// The window's own record.
QByteArray WindowRecord();

// The texts of the start page.
extern const char* const kDetailsText;
extern const char* const kDisclaimerText;
extern const char* const kCopyrightText;

} // namespace questionnaire
