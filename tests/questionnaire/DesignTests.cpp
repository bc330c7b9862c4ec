// The questionnaire window as built from its design, before its Open event: every control's
// class, parent, place, visibility, text, colour and picture; records, indexes and handlers.

#include <QTest>
#include <gtest/gtest.h>
#include <set>
#include <typeindex>

#include "QuestionnaireFixture.h"
#include "app/Pictures.h"
#include "framework/PropertyRecord.h"
#include "questionnaire/TestArrays.h"
#include "questionnaire/TestDesign.h"
#include "questionnaire/TestWindow.h"

namespace questionnaire_tests {
namespace {

// The window built from its design without its Open event.
class DesignOnlyWindow : public TestWindow {
public:
    // Layout runs first and CreateControls after it, and nothing here raises the Open event. The
    // tests thus see the values the design gives, before any handler has moved a panel or changed
    // a text. Call it once per window, since the control count is compared exactly.
    void BuildDesign() {
        Layout();
        CreateControls();
    }
};

// The top byte is set, so this value cannot be mistaken for one of the 24-bit colours in the
// table. It marks rows of canvases, timers and the text area, for which no colour is compared.
constexpr uint32_t kNoColour = 0xFFFFFFFFu;
constexpr uint32_t kGreen = 0x008000;

// One row of the expected design. What a field means depends on the control's class: for a line
// the four numbers are its two ends, and `colour` is read by whichever class branch the test
// takes. `picture` holds the accessor and not its result, so no picture is fetched while the
// constant table is being set up, only when a test calls it.
struct Expected {
    const char* name;
    int index;
    const std::type_info* cls;
    const char* parent;    // "" for the window
    int left, top, width, height; // a line: x1, y1, x2, y2
    bool visible;
    const char* text;      // nullptr: not compared here
    uint32_t colour;       // a label's text, a line's, a rectangle's fill
    fw::PicturePtr (*picture)();
};

// Marks a control that belongs to no control array, both in the tables and as the value expected
// from Index().
constexpr int kNo = fw::kNoIndex;
// A type_info cannot be copied, but the object typeid refers to lives until the program ends, so
// the constant table can keep its address.
const std::type_info* const kCanvas = &typeid(fw::Canvas);
const std::type_info* const kLabel = &typeid(fw::Label);
const std::type_info* const kLine = &typeid(fw::Line);
const std::type_info* const kRound = &typeid(fw::RoundRectangle);
const std::type_info* const kRect = &typeid(fw::Rectangle);
const std::type_info* const kArea = &typeid(fw::TextArea);
const std::type_info* const kTick = &typeid(TestOptionTick);
const std::type_info* const kCaption = &typeid(TestOption_Text);
const std::type_info* const kFrame = &typeid(TestAnimation);
const std::type_info* const kAnimTimer = &typeid(TestAnimationTimer);
const std::type_info* const kLeftTimer = &typeid(TestTimeLeftTimer);

// In creation order.
const Expected kControls[] = {
    {"Logo", kNo, kCanvas, "", 15, 14, 259, 231, true, nullptr, kNoColour, Pellory},
    {"Details", kNo, kLabel, "", 286, 14, 307, 231, true, nullptr, kGreen, nullptr},
    {"Start_Button", kNo, kCanvas, "", 209, 287, 200, 206, true, nullptr, kNoColour, StartButton},
    {"Disclaimer", kNo, kLabel, "", 30, 518, 563, 83, true, nullptr, kGreen, nullptr},
    {"Copyright", kNo, kLabel, "", 31, 602, 550, 21, true, nullptr, 0x004000, nullptr},
    {"Blank_Tick", kNo, kCanvas, "", 455, 296, 50, 51, false, nullptr, kNoColour, BlankTick},
    {"Box_Ticked", kNo, kCanvas, "", 455, 365, 50, 51, false, nullptr, kNoColour, Ticked},
    {"QPanel", kNo, kCanvas, "", 629, 23, 605, 617, true, nullptr, kNoColour, nullptr},
    {"PreviousButton", kNo, kCanvas, "QPanel", 645, 529, 101, 101, true, nullptr, kNoColour, Previous},
    {"NextButton", kNo, kCanvas, "QPanel", 1115, 529, 101, 101, true, nullptr, kNoColour, Next1},
    {"InfoButton", kNo, kCanvas, "QPanel", 1115, 83, 101, 101, false, nullptr, kNoColour, Info},
    {"Heading", kNo, kLabel, "QPanel", 642, 33, 367, 42, true, "Family", kGreen, nullptr},
    {"Line1", kNo, kLine, "QPanel", 645, 80, 1220, 80, true, nullptr, kGreen, nullptr},
    {"Page", kNo, kLabel, "QPanel", 1039, 48, 178, 27, true, "Page 1", kGreen, nullptr},
    {"OptionTick", 0, kTick, "QPanel", 668, 223, 50, 51, false, nullptr, kNoColour, BlankTick},
    {"OptionTick", 1, kTick, "QPanel", 668, 280, 50, 51, false, nullptr, kNoColour, BlankTick},
    {"OptionTick", 2, kTick, "QPanel", 668, 336, 50, 51, false, nullptr, kNoColour, BlankTick},
    {"OptionTick", 3, kTick, "QPanel", 668, 393, 50, 51, false, nullptr, kNoColour, BlankTick},
    {"OptionTick", 4, kTick, "QPanel", 668, 450, 50, 51, false, nullptr, kNoColour, BlankTick},
    {"Option_Text", 0, kCaption, "QPanel", 730, 235, 470, 27, false, "Option text 1", kGreen, nullptr},
    {"Option_Text", 1, kCaption, "QPanel", 730, 292, 470, 27, false, "Option text 2", kGreen, nullptr},
    {"Option_Text", 2, kCaption, "QPanel", 730, 349, 470, 27, false, "Option text 3", kGreen, nullptr},
    {"Option_Text", 3, kCaption, "QPanel", 730, 409, 470, 27, false, "Option text 4", kGreen, nullptr},
    {"Option_Text", 4, kCaption, "QPanel", 730, 462, 470, 27, false, "Option text 5", kGreen, nullptr},
    {"ProgressOutline", kNo, kRound, "QPanel", 793, 575, 279, 22, true, nullptr, 0xFFFFFF, nullptr},
    {"Progress_Bar", kNo, kRound, "ProgressOutline", 793, 575, 173, 22, true, nullptr, kGreen, nullptr},
    {"TimeLeft", kNo, kLabel, "QPanel", 801, 609, 265, 21, true, "TimeLeft", kGreen, nullptr},
    {"Question", kNo, kLabel, "QPanel", 645, 93, 466, 75, true,
     "Please indicate whether you are male or female", kGreen, nullptr},
    {"RightShadow", kNo, kRect, "QPanel", 1150, 204, 3, 178, false, nullptr, 0xC0C0C0, nullptr},
    {"BottomShadow", kNo, kRect, "QPanel", 701, 379, 452, 3, false, nullptr, 0xC0C0C0, nullptr},
    {"InfoPanel", kNo, kCanvas, "QPanel", 668, 208, 453, 180, false, nullptr, kNoColour, nullptr},
    {"InfoText", kNo, kLabel, "InfoPanel", 793, 215, 321, 123, true, "InfoText", kGreen, nullptr},
    {"Image1", kNo, kCanvas, "InfoPanel", 673, 213, 115, 107, true, nullptr, kNoColour, Pellory_Sm},
    {"Image3", kNo, kCanvas, "InfoPanel", 907, 334, 207, 52, true, nullptr, kNoColour, BuyNow},
    {"AnimationTimer", kNo, kAnimTimer, "", 0, 0, 0, 0, false, nullptr, kNoColour, nullptr},
    {"Line4", kNo, kLine, "QPanel", 644, 82, 1223, 82, true, nullptr, kGreen, nullptr},
    {"Rectangle1", kNo, kRect, "QPanel", 645, 77, 571, 3, true, nullptr, kGreen, nullptr},
    {"StartX", kNo, kLabel, "", 511, 262, 36, 13, false, "StartX", 0x000000, nullptr},
    {"StartY", kNo, kLabel, "", 559, 262, 36, 13, false, "StartY", 0x000000, nullptr},
    {"Activated", kNo, kLabel, "", 532, 287, 56, 15, false, "Activated", 0x000000, nullptr},
    {"PageNum", kNo, kLabel, "", 532, 306, 63, 19, false, "PageNum", 0x000000, nullptr},
    {"ResultsPanel", kNo, kCanvas, "", 1259, 23, 605, 630, true, nullptr, kNoColour, nullptr},
    {"PrintButton1", kNo, kCanvas, "ResultsPanel", 1275, 532, 101, 125, true, nullptr, kNoColour, Print},
    {"Heading1", kNo, kLabel, "ResultsPanel", 1272, 33, 367, 42, true, "Results and analysis", kGreen, nullptr},
    {"Line2", kNo, kLine, "ResultsPanel", 1275, 80, 1850, 80, true, nullptr, kGreen, nullptr},
    {"AnalysisHeader", kNo, kLabel, "ResultsPanel", 1275, 93, 575, 57, true,
     "Based on the questions you have answered the likelihood of your relationship failing is:", kGreen, nullptr},
    {"ResultPercent", kNo, kLabel, "ResultsPanel", 1275, 155, 571, 48, true,
     "0% - Relationship bound to fail", 0x808000, nullptr},
    {"VertScrollbar", kNo, kRound, "ResultsPanel", 1815, 206, 30, 297, false, nullptr, 0xCCFFCC, nullptr},
    {"AnalysisPanel", kNo, kCanvas, "ResultsPanel", 1278, 206, 567, 314, true, nullptr, kNoColour, nullptr},
    {"AnalysisText", kNo, kLabel, "AnalysisPanel", 1286, 219, 525, 83, false,
     "The following analysis provides details of how the percentage above was calculated.", 0x000000, nullptr},
    {"SliderButton", kNo, kRound, "AnalysisPanel", 1815, 238, 30, 30, false, nullptr, kGreen, nullptr},
    {"AnalysisText1", kNo, kArea, "AnalysisPanel", 1286, 211, 559, 309, true, "", kNoColour, nullptr},
    {"Line3", kNo, kLine, "ResultsPanel", 1276, 83, 1849, 83, true, nullptr, kGreen, nullptr},
    {"TimeLeftTimer", kNo, kLeftTimer, "", 0, 0, 0, 0, false, nullptr, kNoColour, nullptr},
    {"MouseButton", kNo, kLabel, "", 521, 336, 85, 19, false, "MouseButton", 0x000000, nullptr},
    {"Animation", 0, kFrame, "", 1887, 14, 200, 200, true, nullptr, kNoColour, Wait1},
    {"Animation", 1, kFrame, "", 1894, 62, 200, 200, true, nullptr, kNoColour, Wait2},
    {"Animation", 2, kFrame, "", 1894, 102, 200, 200, true, nullptr, kNoColour, Wait3},
    {"Animation", 3, kFrame, "", 1887, 162, 200, 200, true, nullptr, kNoColour, Wait4},
    {"Animation", 4, kFrame, "", 1887, 262, 200, 200, true, nullptr, kNoColour, Wait5},
    {"Animation", 5, kFrame, "", 1887, 301, 200, 200, true, nullptr, kNoColour, Wait6},
    {"Animation", 6, kFrame, "", 1887, 365, 200, 200, true, nullptr, kNoColour, Wait7},
    {"Animation", 7, kFrame, "", 1894, 448, 200, 200, true, nullptr, kNoColour, Wait8},
    {"Rectangle2", kNo, kRect, "", 1278, 83, 568, 3, true, nullptr, kGreen, nullptr},
};

// Names the row in failure output: a plain name for a single control, and for an array member the
// index as well, such as OptionTick(3).
std::string Describe(const Expected& e) {
    return e.index == kNo ? e.name : std::string(e.name) + "(" + std::to_string(e.index) + ")";
}

// A control standing directly on the window has no parent control. The empty string returned then
// equals the "" written in the table.
QString ParentName(const fw::RectControl& control) {
    return control.ParentControl() ? control.ParentControl()->Name() : QString();
}

// Where a control stands in window coordinates, taken from the widgets themselves.
QPoint WindowPlace(const QWidget& widget, const QWidget& window) { return widget.mapTo(&window, QPoint(0, 0)); }

// Gives each test its own freshly built window, so one test may move panels, replace handlers or
// tick boxes without the next one seeing it. The window's life lies strictly inside that of the
// base fixture's set-up.
class DesignTest : public QuestionnaireTest {
protected:
    // The base fixture is set up before the window is made, because building the design already
    // loads pictures and creates widgets.
    void SetUp() override {
        QuestionnaireTest::SetUp();
        window_ = std::make_unique<DesignOnlyWindow>();
        window_->BuildDesign();
    }
    // The reverse of SetUp. The member would otherwise be destroyed only with the fixture object,
    // after the base TearDown had already run, and the window would outlive the surroundings it
    // was built in.
    void TearDown() override {
        window_.reset();
        QuestionnaireTest::TearDown();
    }
    // Valid only between SetUp and TearDown; outside that span the pointer is null.
    DesignOnlyWindow& W() { return *window_; }

    // Each control on a panel (at any depth) stands `dx`, `dy` from its design place.
    void ExpectOnPanelShifted(const char* panel, int dx, int dy) {
        // Walks the table and not the window, so the expected places always come from the design
        // and not from values that have already moved. Sizes are not compared, and the panel
        // itself is left out because the search below starts at a control's parent.
        for (const Expected& e : kControls) {
            fw::Control* c = W().ControlByNameIndex(e.name, e.index);
            auto* rc = dynamic_cast<fw::RectControl*>(c);
            // A control without a rectangle has no place to compare.
            if (!rc) continue;
            bool onPanel = false;
            // Goes up the whole chain of parents, so nested controls count too: InfoText stands on
            // InfoPanel, which stands on QPanel, and must therefore move when QPanel does.
            for (auto* p = rc->ParentControl(); p; p = p->ParentControl()) onPanel |= p->Name() == panel;
            if (!onPanel) continue;
            if (auto* line = dynamic_cast<fw::Line*>(rc)) {
                // In a line's row the width and height columns hold the second end, so they are
                // shifted as well. With a shift of 623, 17 Line1 goes from 645,80 – 1220,80 to
                // 22,63 – 597,63.
                EXPECT_EQ(QLine(line->X1(), line->Y1(), line->X2(), line->Y2()),
                          QLine(e.left - dx, e.top - dy, e.width - dx, e.height - dy)) << Describe(e);
            } else {
                // Left and Top are window coordinates even for a control on a panel, so moving the
                // panel has to change them for everything on it.
                EXPECT_EQ(QPoint(rc->Left(), rc->Top()), QPoint(e.left - dx, e.top - dy)) << Describe(e);
                // The properties could be right while the widget stayed behind, so the place is
                // also taken from the widget tree.
                EXPECT_EQ(WindowPlace(*rc, W()), QPoint(e.left - dx, e.top - dy)) << Describe(e) << " on screen";
            }
        }
    }

private:
    // Held by pointer so that the window can be built after the base set-up and dropped before the
    // base tear-down.
    std::unique_ptr<DesignOnlyWindow> window_;
};

// Compares the built controls with the table pair by pair. The position in the list is the key, so
// a control added to the design needs its row at the same place in the table.
TEST_F(DesignTest, EveryControlStandsAsDesigned) {
    // Fatal on purpose: the loop uses one index for both lists and would run past the end of the
    // shorter one.
    ASSERT_EQ(W().Controls().size(), std::size(kControls));
    for (size_t i = 0; i < std::size(kControls); ++i) {
        const Expected& e = kControls[i];
        SCOPED_TRACE(Describe(e));
        fw::Control* c = W().Controls()[i];
        // Stops at the first wrong name, because once the two lists are out of step every later
        // comparison would fail for the same cause.
        ASSERT_EQ(c->Name(), QString(e.name)) << "creation order";
        EXPECT_EQ(c->Index(), e.index);
        // Compares the exact class. A dynamic_cast would also accept a derived one, so a plain
        // label that had become a TestOption_Text, say, would go unnoticed.
        EXPECT_EQ(std::type_index(typeid(*c)), std::type_index(*e.cls));

        // Timers leave the loop here. The zeros, the empty parent and the `false` in their rows
        // are fillers and are not compared.
        if (auto* timer = dynamic_cast<fw::Timer*>(c)) {
            EXPECT_EQ(timer->Mode(), 2);
            EXPECT_FALSE(timer->Enabled()) << "timers start switched off";
            continue;
        }
        auto* rc = dynamic_cast<fw::RectControl*>(c);
        ASSERT_NE(rc, nullptr);
        EXPECT_EQ(ParentName(*rc), QString(e.parent));
        EXPECT_EQ(rc->Visible(), e.visible);
        if (auto* line = dynamic_cast<fw::Line*>(rc)) {
            EXPECT_EQ(QLine(line->X1(), line->Y1(), line->X2(), line->Y2()),
                      QLine(e.left, e.top, e.width, e.height));
            // A line's rectangle does not follow its ends. Line1 runs from 645 to 1220, yet its
            // rectangle is 645, 80, 100, 50. The general rectangle check further down would
            // therefore fail for lines, which is why they leave the loop here.
            EXPECT_EQ(QRect(line->Left(), line->Top(), line->Width(), line->Height()), QRect(e.left, e.top, 100, 50))
                << "the first end and the design's nominal size";
            EXPECT_EQ(line->LineColor().RGB(), e.colour);
            continue;
        }
        EXPECT_EQ(QRect(rc->Left(), rc->Top(), rc->Width(), rc->Height()),
                  QRect(e.left, e.top, e.width, e.height));
        // mapTo adds up the offsets through all the parents. For InfoText that is 629 for QPanel,
        // 39 for InfoPanel within it and 125 for the label within that, 793 in all. A widget
        // placed on its panel by window coordinates would count the panel's offset twice.
        EXPECT_EQ(WindowPlace(*rc, W()), QPoint(e.left, e.top)) << "widget placed in window coordinates";

        // The casts accept derived classes, so the option captions take the label branch, and the
        // tick boxes and animation frames take the canvas branch.
        if (auto* label = dynamic_cast<fw::Label*>(rc)) {
            // The three long texts of the start page have no text in the table;
            // TextsOfTheStartPage checks them instead.
            if (e.text) {
                EXPECT_EQ(label->Text(), QString::fromUtf8(e.text));
            }
            EXPECT_EQ(label->TextColor().RGB(), e.colour);
        } else if (auto* rect = dynamic_cast<fw::Rectangle*>(rc)) {
            EXPECT_EQ(rect->FillColor().RGB(), e.colour);
        } else if (auto* round = dynamic_cast<fw::RoundRectangle*>(rc)) {
            EXPECT_EQ(round->FillColor().RGB(), e.colour);
        } else if (auto* area = dynamic_cast<fw::TextArea*>(rc)) {
            EXPECT_EQ(area->Text(), QString());
        } else if (auto* canvas = dynamic_cast<fw::Canvas*>(rc)) {
            if (e.picture) {
                // Has to come before the comparison: if the picture failed to load, the canvas and
                // the accessor could both give null, and two null pointers compare equal.
                ASSERT_NE(canvas->Backdrop(), nullptr) << "picture did not load";
                // Compares addresses, not pixels. The accessor must hand out the same object at
                // each call, which lets a picture's identity stand for a state, as with the tick
                // boxes.
                EXPECT_EQ(canvas->Backdrop().get(), e.picture().get()) << "not the accessor's object";
            } else {
                EXPECT_EQ(canvas->Backdrop(), nullptr);
            }
        }
    }
}

// The window is one wide strip with its views side by side: the start page on the left, QPanel
// from 629 to 1234, ResultsPanel from 1259 to 1864 and the animation frames up to 2094. A control
// added further right than 2100 would fall outside it.
TEST_F(DesignTest, WindowIsTheDesignedStripNotYetShown) {
    EXPECT_EQ(W().Width(), 2100);
    EXPECT_EQ(W().Height(), 660);
    EXPECT_EQ(W().Title(), QStringLiteral("Orvanel Relationship Test"));
    EXPECT_EQ(W().BackColor().RGB(), 0xFFFFFFu);
    EXPECT_FALSE(W().Visible()) << "shown only after its Open event";
}

// Whether a box is ticked can be told by which picture object it holds. That works only while all
// blank boxes share one object and the ticked picture is a different one; the click test below
// relies on it.
TEST_F(DesignTest, TickBoxesAndBlankTickShareOnePictureAndTickedAnother) {
    const fw::PicturePtr blank = W().Blank_Tick().Backdrop();
    const fw::PicturePtr ticked = W().Box_Ticked().Backdrop();
    ASSERT_NE(blank, nullptr);
    ASSERT_NE(ticked, nullptr);
    EXPECT_NE(blank.get(), ticked.get());
    for (int i = 0; i < 5; ++i) EXPECT_EQ(W().OptionTick(i).Backdrop().get(), blank.get()) << i;
}

TEST_F(DesignTest, TextsOfTheStartPage) {
    // Counts a full stop, exclamation mark or question mark only when a space or the end of the
    // text follows. "2.5" counts as none and a closing "..." as one, while a mark just before a
    // line break is not counted. The end is tested first, so the next character is never read past
    // the text.
    auto sentences = [](const QString& text) {
        int count = 0;
        for (int i = 0; i < text.size(); ++i)
            if (QStringLiteral(".!?").contains(text[i]) && (i + 1 == text.size() || text[i + 1] == ' ')) ++count;
        return count;
    };
    const QString details = W().Details().Text();
    // Length and sentence count pin the wording without repeating it here. Any edit to the text
    // that changes either number needs the number changed too; size() counts UTF-16 units, not
    // bytes.
    EXPECT_EQ(details.size(), 256);
    EXPECT_EQ(sentences(details), 3);
    const QString disclaimer = W().Disclaimer().Text();
    EXPECT_EQ(disclaimer.size(), 388);
    EXPECT_TRUE(disclaimer.startsWith(QStringLiteral("Disclaimer:")));
    EXPECT_EQ(sentences(disclaimer), 4);
    const QString notice = W().Copyright().Text();
    EXPECT_EQ(notice.size(), 76);
    EXPECT_FALSE(notice.contains('\n'));
    EXPECT_TRUE(notice.contains(QStringLiteral("Orvanel Books")));
}

// Checks the typography of the labels, one row each. Rows are found by name and index, so unlike
// in kControls their order does not matter.
TEST_F(DesignTest, LabelsLookAsDesigned) {
    // The values are the numbers TextAlign() returns; the cast in the loop depends on them.
    enum Align { kLeft = 0, kCentre = 1, kRight = 2 };
    struct Look {
        const char* name;
        int index;
        double size;
        int unit;
        Align align;
        bool multiline, transparent;
        const char* font;
    };
    const Look looks[] = {
        {"Details", kNo, 16, 2, kLeft, true, true, "Tahoma"},
        {"Disclaimer", kNo, 10, 2, kLeft, true, true, "Tahoma"},
        {"Copyright", kNo, 10, 2, kCentre, false, true, "Tahoma"},
        {"Heading", kNo, 28, 2, kLeft, true, false, "Tahoma"},
        {"Page", kNo, 16, 2, kRight, true, true, "Tahoma"},
        {"Option_Text", 0, 16, 2, kLeft, true, true, "Tahoma"},
        {"Option_Text", 1, 16, 2, kLeft, true, true, "Tahoma"},
        {"Option_Text", 2, 16, 2, kLeft, true, true, "Tahoma"},
        {"Option_Text", 3, 16, 2, kLeft, true, false, "Tahoma"},
        {"Option_Text", 4, 16, 2, kLeft, false, false, "Tahoma"},
        {"TimeLeft", kNo, 12, 2, kCentre, true, false, "Tahoma"},
        {"Question", kNo, 16, 2, kLeft, true, false, "Tahoma"},
        {"InfoText", kNo, 11, 2, kLeft, true, true, "Tahoma"},
        {"StartX", kNo, 14, 0, kLeft, false, false, "System"},
        {"StartY", kNo, 14, 0, kLeft, false, false, "System"},
        {"Activated", kNo, 14, 0, kLeft, false, false, "System"},
        {"PageNum", kNo, 14, 0, kLeft, false, false, "System"},
        {"Heading1", kNo, 28, 2, kLeft, true, true, "Tahoma"},
        {"AnalysisHeader", kNo, 16, 2, kLeft, true, true, "Tahoma"},
        {"ResultPercent", kNo, 28, 2, kCentre, true, true, "Tahoma"},
        {"AnalysisText", kNo, 12, 2, kLeft, true, false, "Tahoma"},
        {"MouseButton", kNo, 14, 0, kLeft, false, false, "System"},
    };
    int labels = 0;
    // Counts the labels actually in the window, derived classes included, so that a new label
    // without a row in `looks` fails the test instead of passing unchecked.
    for (fw::Control* c : W().Controls()) labels += dynamic_cast<fw::Label*>(c) != nullptr;
    EXPECT_EQ(labels, int(std::size(looks)));
    for (const Look& l : looks) {
        SCOPED_TRACE(l.index == kNo ? std::string(l.name) : std::string(l.name) + std::to_string(l.index));
        const fw::Label& label = l.index == kNo ? W().Find<fw::Label>(l.name) : W().Find<fw::Label>(l.name, l.index);
        EXPECT_EQ(label.TextSize(), l.size);
        EXPECT_EQ(label.TextUnit(), l.unit);
        EXPECT_EQ(label.TextAlign(), int(l.align));
        EXPECT_EQ(label.Multiline(), l.multiline);
        EXPECT_EQ(label.TextFont(), QString(l.font));
        // Transparency is read from the property record the control was built from. The pointer is
        // null when the record has no such key, and std::get throws if the value is not a bool.
        const fw::PropertyValue* transparent = label.RecordValue("Transparent");
        ASSERT_NE(transparent, nullptr);
        EXPECT_EQ(std::get<bool>(*transparent), l.transparent);
    }
    // AnalysisText1 is a text area and not a label, so the table above cannot cover it.
    EXPECT_EQ(W().AnalysisText1().TextSize(), 12);
    EXPECT_EQ(W().AnalysisText1().TextUnit(), 2);
    EXPECT_EQ(W().AnalysisText1().LineSpacing(), 1.0);
}

TEST_F(DesignTest, TabPositionsAsDesigned) {
    constexpr int kNone = -1; // lines and timers have no tab position
    // One entry per control, in creation order. The numbers start again inside each panel, so they
    // repeat: QPanel is 7 on the window, and PreviousButton, the first control created on it, is
    // 0. They may also have gaps, as on the window, where ResultsPanel has 12 and MouseButton 21.
    const int tabs[] = {
        0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 2, 3, kNone, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 0,
        17, 5, 19, 20, 21, 1, 3, 4, kNone, kNone, 22, 8, 9, 10, 11, 12, 0, 3, kNone, 18, 19, 21,
        20, 0, 1, 2, kNone, kNone, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30};
    ASSERT_EQ(W().Controls().size(), std::size(tabs));
    for (size_t i = 0; i < std::size(tabs); ++i) {
        const fw::Control* c = W().Controls()[i];
        const fw::PropertyValue* tab = c->RecordValue("TabIndex");
        // For these the key must be missing from the record altogether; -1 is only this table's
        // own mark and is never stored.
        if (tabs[i] == kNone) {
            EXPECT_EQ(tab, nullptr) << c->Name().toStdString();
            continue;
        }
        ASSERT_NE(tab, nullptr) << c->Name().toStdString();
        EXPECT_EQ(std::get<int32_t>(*tab), tabs[i]) << c->Name().toStdString() << " " << c->Index();
    }
}

TEST_F(DesignTest, TimersHaveTheirNamesAndPeriods) {
    EXPECT_EQ(W().AnimationTimer().Period(), 0);
    EXPECT_EQ(W().TimeLeftTimer().Period(), 10000);
    EXPECT_NE(dynamic_cast<TestAnimationTimer*>(&W().AnimationTimer()), nullptr);
    EXPECT_NE(dynamic_cast<TestTimeLeftTimer*>(&W().TimeLeftTimer()), nullptr);
}

// Both panels are moved to the same corner. QPanel goes from 629, 23 to 6, 6, a shift of 623, 17,
// and ResultsPanel from 1259, 23, a shift of 1253, 17. Left and top are set separately, so the
// places are compared only after both.
TEST_F(DesignTest, PanelsMovedToSixSixCarryTheirControls) {
    W().QPanel().SetLeft(6);
    W().QPanel().SetTop(6);
    ExpectOnPanelShifted("QPanel", 623, 17);
    // Worked out by hand as a check on the helper's own arithmetic: 1115 - 623 = 492 and 83 - 17 =
    // 66.
    EXPECT_EQ(QPoint(W().InfoButton().Left(), W().InfoButton().Top()), QPoint(492, 66));
    EXPECT_EQ(QPoint(W().PreviousButton().Left(), W().PreviousButton().Top()), QPoint(22, 512));
    EXPECT_EQ(QPoint(W().NextButton().Left(), W().NextButton().Top()), QPoint(492, 512));
    EXPECT_EQ(QPoint(W().ProgressOutline().Left(), W().ProgressOutline().Top()), QPoint(170, 558));

    W().ResultsPanel().SetLeft(6);
    W().ResultsPanel().SetTop(6);
    ExpectOnPanelShifted("ResultsPanel", 1253, 17);
    // Rectangle2 lies within ResultsPanel's designed area, but its parent is the window, so the
    // move must leave it where it was. Parentage decides what a panel carries, not overlap.
    EXPECT_EQ(W().Rectangle2().Left(), 1278) << "belongs to the window, stays out of view";
}

TEST_F(DesignTest, ArrayMembersCarryTheirIndexes) {
    struct Array { const char* name; int members; };
    for (const Array& a : {Array{"OptionTick", 5}, Array{"Option_Text", 5}, Array{"Animation", 8}}) {
        for (int i = 0; i < a.members; ++i) {
            fw::Control* member = W().ControlByNameIndex(a.name, i);
            ASSERT_NE(member, nullptr) << a.name << i;
            EXPECT_EQ(member->Index(), i);
            // The index is kept twice, in the control and in its record, and the two must agree.
            const fw::PropertyValue* recordIndex = member->RecordValue("Index");
            ASSERT_NE(recordIndex, nullptr);
            EXPECT_EQ(std::get<int32_t>(*recordIndex), i) << a.name << i;
        }
        // Asks for the index one past the last, such as OptionTick 5, so an array that has grown
        // is noticed.
        EXPECT_EQ(W().ControlByNameIndex(a.name, a.members), nullptr) << a.name << " has no further member";
    }
    // The loop above finds members by name; this one goes through the typed accessors, which must
    // reach the same index and the derived class.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(W().OptionTick(i).Index(), i);
        EXPECT_NE(dynamic_cast<TestOptionTick*>(&W().OptionTick(i)), nullptr);
        EXPECT_NE(dynamic_cast<TestOption_Text*>(&W().Option_Text(i)), nullptr);
    }
    for (int i = 0; i < 8; ++i) EXPECT_NE(dynamic_cast<TestAnimation*>(&W().Animation(i)), nullptr);
    EXPECT_EQ(W().NextButton().Index(), fw::kNoIndex);
}

TEST_F(DesignTest, HandlersAreBoundAsDesigned) {
    // Keyed by name and index, because the five tick boxes share one name and each needs its own
    // binding.
    const std::set<std::pair<QString, int>> mouseDown = {
        {"Start_Button", kNo}, {"QPanel", kNo}, {"PreviousButton", kNo}, {"NextButton", kNo},
        {"InfoButton", kNo}, {"OptionTick", 0}, {"OptionTick", 1}, {"OptionTick", 2},
        {"OptionTick", 3}, {"OptionTick", 4}, {"Image3", kNo}, {"PrintButton1", kNo}};
    int bound = 0;
    for (fw::Control* c : W().Controls()) {
        const std::string what = c->Name().toStdString() + " " + std::to_string(c->Index());
        if (auto* canvas = dynamic_cast<fw::Canvas*>(c)) {
            // Tests both directions: a listed canvas must have a handler and an unlisted one must
            // not.
            EXPECT_EQ(bool(canvas->MouseDown), mouseDown.count({c->Name(), c->Index()}) == 1) << what;
            EXPECT_EQ(bool(canvas->Paint), c->Name() == "InfoPanel") << what;
            bound += bool(canvas->MouseDown) + bool(canvas->Paint);
        } else if (auto* round = dynamic_cast<fw::RoundRectangle*>(c)) {
            const bool slider = c->Name() == "SliderButton";
            EXPECT_EQ(bool(round->MouseDown), slider) << what;
            EXPECT_EQ(bool(round->MouseMove), slider) << what;
            EXPECT_EQ(bool(round->MouseUp), slider) << what;
            bound += bool(round->MouseDown) + bool(round->MouseMove) + bool(round->MouseUp);
        } else if (auto* timer = dynamic_cast<fw::Timer*>(c)) {
            EXPECT_TRUE(bool(timer->Action)) << what;
            bound += bool(timer->Action);
        }
    }
    // Twelve mouse-down handlers from the set, one paint handler, three on the slider and two
    // timer actions make 18. The total also catches a name in the set that matches no control,
    // since the loop visits only controls that exist and would never look for it.
    EXPECT_EQ(bound, 18);
}

TEST_F(DesignTest, ClickOnFourthTickHandsTheHandlerTheBoxWithIndexThree) {
    // Puts the question panel in the corner, which brings the fourth box from 668, 393 to 45, 376.
    W().QPanel().SetLeft(6);
    W().QPanel().SetTop(6);
    W().PageNum().SetText(QStringLiteral("1")); // a question page on view
    fw::Canvas& box = W().OptionTick(3);
    // The tick boxes are hidden in the design, so this one has to be put on view.
    box.SetVisible(true);
    W().Show();

    // The designed handler is copied before it is replaced. The wrapper calls this copy; calling
    // box.MouseDown instead would call the wrapper itself without end.
    const auto bound = box.MouseDown;
    ASSERT_TRUE(bool(bound));
    int calls = 0;
    fw::Canvas* received = nullptr;
    // Notes the call and passes the arguments and the result through, so the click has its normal
    // effect. The wrapper refers to locals of this test, so the box must get no further press once
    // the test body has ended.
    box.MouseDown = [&](fw::Canvas& c, int x, int y) {
        ++calls;
        received = &c;
        return bound(c, x, y);
    };
    // The point is relative to the box, not the window, so it stays valid wherever the panel
    // stands.
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(10, 10));
    ASSERT_EQ(calls, 1);
    EXPECT_EQ(received, &box);
    EXPECT_EQ(received->Index(), 3);
    // The handler's parameter is a plain Canvas, so the cast shows that the object passed is the
    // array member itself.
    auto* tick = dynamic_cast<TestOptionTick*>(received);
    ASSERT_NE(tick, nullptr);
    EXPECT_EQ(tick->Index(), 3);
    // The bound handler is the tick handler, and it ticked the box it was handed.
    for (int i = 0; i < 5; ++i) {
        const fw::PicturePtr expected = i == 3 ? W().Box_Ticked().Backdrop() : W().Blank_Tick().Backdrop();
        EXPECT_EQ(W().OptionTick(i).Backdrop().get(), expected.get()) << i;
    }
}

// Calls the three slider handlers directly, without a shown window or real mouse events. They
// share their state through the captions of two hidden labels: StartY keeps where the press began,
// and MouseButton is 1 while pressed and 0 otherwise.
TEST_F(DesignTest, SliderFollowsThePointerOnlyWhilePressed) {
    fw::RoundRectangle& slider = W().SliderButton();
    const int sliderTop = slider.Top();

    EXPECT_FALSE(W().SliderButton_MouseDown(slider, 3, 10));
    EXPECT_EQ(W().StartY().Caption(), QStringLiteral("10"));
    EXPECT_EQ(W().MouseButton().Caption(), QStringLiteral("1"));

    // The pointer went from 10 to 25, so the slider moves down by 15, from 238 to 253. The text
    // goes the opposite way, to -15: minus the slider's travel, not 15 above its designed top of
    // 219.
    W().SliderButton_MouseMove(slider, 3, 25);
    EXPECT_EQ(slider.Top(), sliderTop + 15);
    EXPECT_EQ(W().AnalysisText().Top(), -15);

    W().SliderButton_MouseUp(slider, 3, 25);
    EXPECT_EQ(W().MouseButton().Caption(), QStringLiteral("0"));
    // The same handler with a larger distance must now do nothing, because the release set
    // MouseButton back to 0.
    W().SliderButton_MouseMove(slider, 3, 90);
    EXPECT_EQ(slider.Top(), sliderTop + 15) << "no move once released";
}

TEST(DesignRecords, LineAndTimerRecordsByteForByte) {
    // Returns a copy of the first row with this name, so for a control array it would give the
    // first member listed. An unknown name throws, which fails the test rather than comparing an
    // empty record.
    auto row = [](const char* name) {
        for (const questionnaire::DesignRow& r : questionnaire::Design())
            if (QByteArray(r.name) == name) return r;
        throw std::runtime_error(name);
    };
    const QByteArray line1 = QByteArray::fromHex(
        "4e616d6520""00000005""4c696e6531"        // Name "Line1"
        "496e64657820""80000000"                  // Index
        "546f7020""00000050"                      // Top 80
        "4c65667420""00000285"                    // Left 645
        "576964746820""00000064"                  // Width 100
        "48656967687420""00000032"                // Height 50
        "583120""00000285" "583220""000004c4"     // X1 645, X2 1220
        "593120""00000050" "593220""00000050"     // Y1 80, Y2 80
        "54616250616e656c496e64657820""00000000"  // TabPanelIndex 0
        "56697369626c6520""01"                    // Visible
        "426f72646572576964746820""00000001"      // BorderWidth 1
        "4c696e65436f6c6f7220""008000"            // LineColor
        "496e697469616c506172656e7420""00000006""5150616e656c"); // InitialParent "QPanel"
    // Checks the expected bytes themselves: fromHex skips characters that are not hex digits, so a
    // slip in the literal could shorten it unnoticed.
    ASSERT_EQ(line1.size(), 170);
    EXPECT_EQ(questionnaire::DesignRecord(row("Line1")).toHex(), line1.toHex());
    EXPECT_EQ(questionnaire::DesignRecord(row("TimeLeftTimer")).toHex(' '),
              QByteArray("4d 6f 64 65 20 00 00 00 02 50 65 72 69 6f 64 20 00 00 27 10"));
}

// Round trip over the design rows: each is encoded, decoded again and its keys compared with the
// fixed order for its class. No window is needed, so these tests use no fixture.
TEST(DesignRecords, EveryRecordCarriesEveryKeyOfItsClassInOrder) {
    int number = 0;
    for (const questionnaire::DesignRow& r : questionnaire::Design()) {
        // Rows must be numbered from 1 without gaps, in the order they are listed.
        EXPECT_EQ(r.number, ++number) << r.name;
        const auto decoded = fw::DecodeRecord(questionnaire::DesignRecord(r));
        ASSERT_TRUE(decoded.has_value()) << r.name;
        std::vector<std::string_view> keys;
        // The views point into the keys held by `decoded`, so they must not be kept beyond this
        // pass of the loop.
        for (const fw::PropertyEntry& e : *decoded) keys.emplace_back(e.key.constData(), e.key.size());
        const auto& order = fw::KeyOrder(questionnaire::RecordClassOf(r.kind));
        // Comparing whole lists catches a missing, an extra and a misplaced key alike.
        EXPECT_EQ(keys, std::vector<std::string_view>(order.begin(), order.end())) << r.name;
    }
    EXPECT_EQ(number, 64);
    const auto window = fw::DecodeRecord(questionnaire::WindowRecord());
    ASSERT_TRUE(window.has_value());
    // For the window's own record only the number of keys is compared, not their order.
    EXPECT_EQ(window->size(), fw::KeyOrder(fw::RecordClass::Window).size());
}

} // namespace
} // namespace questionnaire_tests
