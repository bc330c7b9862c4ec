/*
 * Turns the rows of the design into live controls and connects their events to the window's
 * handler methods. CreateControls goes through the row numbers in three ranges, and BuildControl
 * takes each row through creation, registration, settings, record and binding. Once registered, a
 * control is reached by name and index through Lookup, not by the pointer it was created with. The
 * slider handlers share the state of a drag through the captions of two labels.
 */
#include "questionnaire/TestWindow.h"

#include "framework/Text.h"
#include "questionnaire/TestArrays.h"
#include "questionnaire/TestDesign.h"

using questionnaire::DesignRow;
using questionnaire::Handler;
using questionnaire::Kind;

// The string is the key of the single instance; fw::ImplicitWindows::Get has to be given the same
// one to find this window.
TestWindow& Test() { return fw::ImplicitInstance<TestWindow>(QStringLiteral("Test.Test")); }

void TestWindow::Layout() { ApplyWindowRecord(questionnaire::WindowRecord()); }

// The ranges meet without gap or overlap: 30, 30 and 4 rows make the 64 of the design. A row
// numbered 65 would be left out until the last range is extended.
void TestWindow::CreateControls() {
    CreateControls0();
    CreateControls1();
    CreateControls2();
}

void TestWindow::CreateControls0() { CreateRange(1, 30); }
void TestWindow::CreateControls1() { CreateRange(31, 60); }
void TestWindow::CreateControls2() { CreateRange(61, 64); }

// Both ends count. The whole table is scanned for each range, so controls are created in table
// order within it, and number only decides which call builds a row.
void TestWindow::CreateRange(int first, int last) {
    for (const DesignRow& row : questionnaire::Design())
        if (row.number >= first && row.number <= last) BuildControl(row);
}

// Finds a row's control again, checked against its framework class.
template <class C>
C& TestWindow::Lookup(const DesignRow& row) const {
    const QString name = QString::fromUtf8(row.name);
    // Members of an array share one name, so the index has to be part of the search; a row with
    // kNoIndex is found by name alone.
    return row.index == fw::kNoIndex ? Find<C>(name) : Find<C>(name, row.index);
}

void TestWindow::BuildControl(const DesignRow& row) {
    // Class, creation and constructor: array members get their index here.
    fw::Control* control = nullptr;
    // A Kind added to the enum needs a case here, or control is still null when AddControl
    // receives it.
    switch (row.kind) {
    case Kind::Canvas: control = new fw::Canvas(this); break;
    case Kind::Label: control = new fw::Label(this); break;
    case Kind::Line: control = new fw::Line(this); break;
    case Kind::RoundRectangle: control = new fw::RoundRectangle(this); break;
    case Kind::Rectangle: control = new fw::Rectangle(this); break;
    case Kind::TextArea: control = new fw::TextArea(this); break;
    case Kind::OptionTick: control = new TestOptionTick(this, row.index); break;
    case Kind::Option_Text: control = new TestOption_Text(this, row.index); break;
    case Kind::Animation: control = new TestAnimation(this, row.index); break;
    case Kind::AnimationTimer: control = new TestAnimationTimer(this); break;
    case Kind::TimeLeftTimer: control = new TestTimeLeftTimer(this); break;
    }

    // Added under its name; every member of an array under the array's name.
    AddControl(QString::fromUtf8(row.name), control);

    // The settings made in code come before the record.
    switch (questionnaire::RecordClassOf(row.kind)) {
    case fw::RecordClass::Canvas:
        // The row holds a function, not a picture, so the picture is fetched only now; a null
        // accessor means no backdrop.
        if (row.picture) Lookup<fw::Canvas>(row).SetBackdrop(row.picture());
        break;
    case fw::RecordClass::Label:
        Lookup<fw::Label>(row).SetTextSize(row.textSize);
        // Only the state-label bit decides the unit: a look of 5 (multiline and centred) does not
        // contain 16 and gets unit 2, while a look of 16 gets unit 0.
        Lookup<fw::Label>(row).SetTextUnit(row.look & questionnaire::kStateLabel ? 0 : 2);
        break;
    case fw::RecordClass::TextArea:
        Lookup<fw::TextArea>(row).SetLineSpacing(1.0);
        Lookup<fw::TextArea>(row).SetTextSize(row.textSize);
        Lookup<fw::TextArea>(row).SetTextUnit(2);
        break;
    default:
        break;
    }

    // The record, before any handler is bound.
    const QByteArray record = questionnaire::DesignRecord(row);
    // Lookup needs its type at compile time, hence one case for each framework class; a class
    // without a case would have its record built but not applied.
    switch (questionnaire::RecordClassOf(row.kind)) {
    case fw::RecordClass::Canvas: Lookup<fw::Canvas>(row).ApplyRecord(record); break;
    case fw::RecordClass::Label: Lookup<fw::Label>(row).ApplyRecord(record); break;
    case fw::RecordClass::Line: Lookup<fw::Line>(row).ApplyRecord(record); break;
    case fw::RecordClass::RoundRectangle: Lookup<fw::RoundRectangle>(row).ApplyRecord(record); break;
    case fw::RecordClass::Rectangle: Lookup<fw::Rectangle>(row).ApplyRecord(record); break;
    case fw::RecordClass::TextArea: Lookup<fw::TextArea>(row).ApplyRecord(record); break;
    case fw::RecordClass::Timer: Lookup<fw::Timer>(row).ApplyRecord(record); break;
    default: break;
    }

    BindHandlers(row);
}

// Each lambda captures this, so a binding must not be called after the window is gone. The type
// given to Lookup has to fit the control that the row describes.
void TestWindow::BindHandlers(const DesignRow& row) {
    switch (row.handler) {
    case Handler::None:
        break;
    case Handler::Start_Button_MouseDown:
        Lookup<fw::Canvas>(row).MouseDown = [this](fw::Canvas& c, int x, int y) {
            return Start_Button_MouseDown(c, x, y);
        };
        break;
    case Handler::QPanel_MouseDown:
        Lookup<fw::Canvas>(row).MouseDown = [this](fw::Canvas& c, int x, int y) {
            return QPanel_MouseDown(c, x, y);
        };
        break;
    case Handler::PreviousButton_MouseDown:
        Lookup<fw::Canvas>(row).MouseDown = [this](fw::Canvas& c, int x, int y) {
            return PreviousButton_MouseDown(c, x, y);
        };
        break;
    case Handler::NextButton_MouseDown:
        Lookup<fw::Canvas>(row).MouseDown = [this](fw::Canvas& c, int x, int y) {
            return NextButton_MouseDown(c, x, y);
        };
        break;
    case Handler::InfoButton_MouseDown:
        Lookup<fw::Canvas>(row).MouseDown = [this](fw::Canvas& c, int x, int y) {
            return InfoButton_MouseDown(c, x, y);
        };
        break;
    case Handler::OptionTick_MouseDown:
        // One handler for the five boxes: it tells them apart by the box it is given.
        Lookup<fw::Canvas>(row).MouseDown = [this](fw::Canvas& c, int x, int y) {
            return OptionTick_MouseDown(c, x, y);
        };
        break;
    case Handler::InfoPanel_Paint:
        Lookup<fw::Canvas>(row).Paint = [this](fw::Canvas& c, fw::Graphics& g) { InfoPanel_Paint(c, g); };
        break;
    case Handler::Image3_MouseDown:
        Lookup<fw::Canvas>(row).MouseDown = [this](fw::Canvas& c, int x, int y) {
            return Image3_MouseDown(c, x, y);
        };
        break;
    case Handler::AnimationTimer_Action:
        Lookup<fw::Timer>(row).Action = [this](fw::Timer& t) { AnimationTimer_Action(t); };
        break;
    case Handler::PrintButton1_MouseDown:
        Lookup<fw::Canvas>(row).MouseDown = [this](fw::Canvas& c, int x, int y) {
            return PrintButton1_MouseDown(c, x, y);
        };
        break;
    // One value binds three events, because the press stores the start, the moves use it and the
    // release ends the drag.
    case Handler::SliderButton:
        Lookup<fw::RoundRectangle>(row).MouseDown = [this](fw::RoundRectangle& r, int x, int y) {
            return SliderButton_MouseDown(r, x, y);
        };
        Lookup<fw::RoundRectangle>(row).MouseMove = [this](fw::RoundRectangle& r, int x, int y) {
            SliderButton_MouseMove(r, x, y);
        };
        Lookup<fw::RoundRectangle>(row).MouseUp = [this](fw::RoundRectangle& r, int x, int y) {
            SliderButton_MouseUp(r, x, y);
        };
        break;
    case Handler::TimeLeftTimer_Action:
        Lookup<fw::Timer>(row).Action = [this](fw::Timer& t) { TimeLeftTimer_Action(t); };
        break;
    }
}

bool TestWindow::QPanel_MouseDown(fw::Canvas&, int, int) { return false; }

// The slider of the results panel: never shown, so these never run.
bool TestWindow::SliderButton_MouseDown(fw::RoundRectangle&, int, int y) {
    StartY().SetCaption(fw::Str(y));
    MouseButton().SetCaption(QStringLiteral("1"));
    return false;
}

void TestWindow::SliderButton_MouseMove(fw::RoundRectangle&, int, int y) {
    if (MouseButton().Caption() != QStringLiteral("1")) return;
    // Measured from the press, as StartY is not rewritten here. Pressed at 10 and now at 25,
    // travel is 15: a slider top of 100 becomes 115 and the top of AnalysisText becomes -15.
    const int travel = fw::ToInt32(double(y) - fw::Val(StartY().Caption()));
    SliderButton().SetTop(SliderButton().Top() + travel);
    // The label's top is the negated travel itself, not a move by it.
    AnalysisText().SetTop(-travel);
}

// Clears the mark alone: positions stay as the last move left them, and StartY keeps its value
// until the next press.
void TestWindow::SliderButton_MouseUp(fw::RoundRectangle&, int, int) {
    MouseButton().SetCaption(QStringLiteral("0"));
}
