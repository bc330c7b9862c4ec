/*
 * Declares a window whose controls are made at run time and found by string, so accessor names,
 * design rows and handler bindings have to agree without the compiler's help. The overrides Layout
 * and CreateControls supply the window's record and its controls, and the private methods take the
 * design row by row. Handlers are public, so code outside the window can call one directly, as the
 * printing tests do.
 */
#pragma once
// The questionnaire window: built from its design (TestDesign.cpp), reached through Test().
// The window holds no state of its own: it lives in the controls and in Module1.

#include "framework/Window.h"

namespace questionnaire {
// Declared only, since the methods here take rows by reference; TestDesign.h is needed just where
// the rows are read.
struct DesignRow;
}

class TestWindow : public fw::Window {
    Q_OBJECT
public:
    // Controls, looked up by name (and index, for the arrays) at every call.
    fw::Canvas& Logo() const { return Find<fw::Canvas>(QStringLiteral("Logo")); }
    // The string must equal the name in the design row, and the type must fit the control built
    // for it: after a row is renamed, this still compiles.
    fw::Label& Details() const { return Find<fw::Label>(QStringLiteral("Details")); }
    fw::Canvas& Start_Button() const { return Find<fw::Canvas>(QStringLiteral("Start_Button")); }
    fw::Label& Disclaimer() const { return Find<fw::Label>(QStringLiteral("Disclaimer")); }
    fw::Label& Copyright() const { return Find<fw::Label>(QStringLiteral("Copyright")); }
    fw::Canvas& Blank_Tick() const { return Find<fw::Canvas>(QStringLiteral("Blank_Tick")); }
    fw::Canvas& Box_Ticked() const { return Find<fw::Canvas>(QStringLiteral("Box_Ticked")); }
    fw::Canvas& QPanel() const { return Find<fw::Canvas>(QStringLiteral("QPanel")); }
    fw::Canvas& PreviousButton() const { return Find<fw::Canvas>(QStringLiteral("PreviousButton")); }
    fw::Canvas& NextButton() const { return Find<fw::Canvas>(QStringLiteral("NextButton")); }
    fw::Canvas& InfoButton() const { return Find<fw::Canvas>(QStringLiteral("InfoButton")); }
    fw::Label& Heading() const { return Find<fw::Label>(QStringLiteral("Heading")); }
    fw::Line& Line1() const { return Find<fw::Line>(QStringLiteral("Line1")); }
    fw::Label& Page() const { return Find<fw::Label>(QStringLiteral("Page")); }
    // The object is a TestOptionTick, seen here through its framework class; the index is the one
    // its design row gave the constructor.
    fw::Canvas& OptionTick(int index) const { return Find<fw::Canvas>(QStringLiteral("OptionTick"), index); }
    fw::Label& Option_Text(int index) const { return Find<fw::Label>(QStringLiteral("Option_Text"), index); }
    fw::RoundRectangle& ProgressOutline() const { return Find<fw::RoundRectangle>(QStringLiteral("ProgressOutline")); }
    // Event_Open sets the width to 1, so the design's width does not outlast opening.
    fw::RoundRectangle& Progress_Bar() const { return Find<fw::RoundRectangle>(QStringLiteral("Progress_Bar")); }
    fw::Label& TimeLeft() const { return Find<fw::Label>(QStringLiteral("TimeLeft")); }
    fw::Label& Question() const { return Find<fw::Label>(QStringLiteral("Question")); }
    fw::Rectangle& RightShadow() const { return Find<fw::Rectangle>(QStringLiteral("RightShadow")); }
    fw::Rectangle& BottomShadow() const { return Find<fw::Rectangle>(QStringLiteral("BottomShadow")); }
    fw::Canvas& InfoPanel() const { return Find<fw::Canvas>(QStringLiteral("InfoPanel")); }
    fw::Label& InfoText() const { return Find<fw::Label>(QStringLiteral("InfoText")); }
    fw::Canvas& Image1() const { return Find<fw::Canvas>(QStringLiteral("Image1")); }
    fw::Canvas& Image3() const { return Find<fw::Canvas>(QStringLiteral("Image3")); }
    fw::Timer& AnimationTimer() const { return Find<fw::Timer>(QStringLiteral("AnimationTimer")); }
    fw::Line& Line4() const { return Find<fw::Line>(QStringLiteral("Line4")); }
    fw::Rectangle& Rectangle1() const { return Find<fw::Rectangle>(QStringLiteral("Rectangle1")); }
    fw::Label& StartX() const { return Find<fw::Label>(QStringLiteral("StartX")); }
    // Holds the y of the press on SliderButton as text, for the move handler to measure from.
    fw::Label& StartY() const { return Find<fw::Label>(QStringLiteral("StartY")); }
    fw::Label& Activated() const { return Find<fw::Label>(QStringLiteral("Activated")); }
    fw::Label& PageNum() const { return Find<fw::Label>(QStringLiteral("PageNum")); }
    fw::Canvas& ResultsPanel() const { return Find<fw::Canvas>(QStringLiteral("ResultsPanel")); }
    fw::Canvas& PrintButton1() const { return Find<fw::Canvas>(QStringLiteral("PrintButton1")); }
    fw::Label& Heading1() const { return Find<fw::Label>(QStringLiteral("Heading1")); }
    fw::Line& Line2() const { return Find<fw::Line>(QStringLiteral("Line2")); }
    fw::Label& AnalysisHeader() const { return Find<fw::Label>(QStringLiteral("AnalysisHeader")); }
    fw::Label& ResultPercent() const { return Find<fw::Label>(QStringLiteral("ResultPercent")); }
    fw::RoundRectangle& VertScrollbar() const { return Find<fw::RoundRectangle>(QStringLiteral("VertScrollbar")); }
    fw::Canvas& AnalysisPanel() const { return Find<fw::Canvas>(QStringLiteral("AnalysisPanel")); }
    // The label that the slider moves; the tests read the report from AnalysisText1, a text area.
    fw::Label& AnalysisText() const { return Find<fw::Label>(QStringLiteral("AnalysisText")); }
    fw::RoundRectangle& SliderButton() const { return Find<fw::RoundRectangle>(QStringLiteral("SliderButton")); }
    fw::TextArea& AnalysisText1() const { return Find<fw::TextArea>(QStringLiteral("AnalysisText1")); }
    fw::Line& Line3() const { return Find<fw::Line>(QStringLiteral("Line3")); }
    fw::Timer& TimeLeftTimer() const { return Find<fw::Timer>(QStringLiteral("TimeLeftTimer")); }
    // The caption is 1 from press to release of the slider and 0 after it; the move handler does
    // nothing unless it reads 1.
    fw::Label& MouseButton() const { return Find<fw::Label>(QStringLiteral("MouseButton")); }
    fw::Canvas& Animation(int index) const { return Find<fw::Canvas>(QStringLiteral("Animation"), index); }
    fw::Rectangle& Rectangle2() const { return Find<fw::Rectangle>(QStringLiteral("Rectangle2")); }

    // Handlers of the controls, bound when the controls are built.
    bool Start_Button_MouseDown(fw::Canvas& control, int x, int y);
    bool QPanel_MouseDown(fw::Canvas& control, int x, int y);
    bool PreviousButton_MouseDown(fw::Canvas& control, int x, int y);
    bool NextButton_MouseDown(fw::Canvas& control, int x, int y);
    bool InfoButton_MouseDown(fw::Canvas& control, int x, int y);
    bool OptionTick_MouseDown(fw::Canvas& control, int x, int y);
    void InfoPanel_Paint(fw::Canvas& control, fw::Graphics& g);
    bool Image3_MouseDown(fw::Canvas& control, int x, int y);
    void AnimationTimer_Action(fw::Timer& timer);
    // The tests expect no message when the dialog is cancelled and one message box when the
    // printer will not start, with the report text unchanged in both cases.
    bool PrintButton1_MouseDown(fw::Canvas& control, int x, int y);
    bool SliderButton_MouseDown(fw::RoundRectangle& control, int x, int y);
    void SliderButton_MouseMove(fw::RoundRectangle& control, int x, int y);
    void SliderButton_MouseUp(fw::RoundRectangle& control, int x, int y);
    void TimeLeftTimer_Action(fw::Timer& timer);

    // The window's own events.
    void Event_Activate() override;
    // Clears the question tables before FillBank, as the reverse order would wipe the bank, then
    // counts the rows with a section heading into NumQuestions. It reaches the window through
    // Test(), so the instance has to be registered before this runs. Its loops count with the
    // shared Module1::N and call DoEvents, so whatever runs in between must leave N alone.
    void Event_Open() override;

protected:
    void Layout() override;
    void CreateControls() override;

private:
    void CreateControls0();
    void CreateControls1();
    void CreateControls2();
    void CreateRange(int first, int last);
    void BuildControl(const questionnaire::DesignRow& row);
    // Comes last for a row, when the control can be found by name and has its record.
    void BindHandlers(const questionnaire::DesignRow& row);
    // The body is in TestWindow.cpp, so only that file can use it; C is the framework class, not
    // the window's own subclass.
    template <class C>
    C& Lookup(const questionnaire::DesignRow& row) const;
};

// The questionnaire window: the first use builds it (and runs its Open event), later uses give
// the same window until it closes.
TestWindow& Test();
