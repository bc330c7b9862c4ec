// Where a window first appears: its whole frame centred on the screen's available area, its
// title bar never above the top of it, unless the program placed the window itself before
// showing it. A window that the area cannot hold shows its controls in a scrolling view. Once
// the frame is known, no place that the program gives puts the frame above or left of the area.

#include <QComboBox>
#include <climits>
#include <QLineEdit>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <ostream>

#include "framework/Application.h"
#include "framework/PropertyRecord.h"
#include "framework/Text.h"
#include "framework/Window.h"
#include "support/MainScreen.h"
#include "support/ScrollView.h"

// GoogleTest prints the values of a failed comparison through these. They stand outside the
// unnamed namespace because it finds PrintTo by the argument's type, and Qt's types live in the
// global namespace.
inline void PrintTo(const QPoint& p, std::ostream* out) { *out << "(" << p.x() << ", " << p.y() << ")"; }
inline void PrintTo(const QSize& s, std::ostream* out) { *out << s.width() << " x " << s.height(); }
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

using fw::RecordBuilder;
using fw::RecordClass;

namespace {

// A bare window of a chosen size and placement that can also set its own place while it opens,
// which is the earliest moment these tests give it one.
class PlacedWindow : public fw::Window {
public:
    PlacedWindow(int width, int height, int placement, std::optional<QPoint> openPlace)
        : width_(width), height_(height), placement_(placement), openPlace_(openPlace) {}

protected:
    void Layout() override {
        ApplyWindowRecord(RecordBuilder(RecordClass::Window)
                              .Set("Placement", placement_).Set("Width", width_).Set("Height", height_)
                              .Set("Title", "Placed").Set("Visible", true).Set("Resizeable", false).Build());
    }
    void Event_Open() override {
        // Without a place, Left and Top stay untouched, so that the framework's own placing can be
        // seen.
        if (!openPlace_) return;
        SetLeft(openPlace_->x());
        SetTop(openPlace_->y());
    }

private:
    int width_, height_, placement_;
    std::optional<QPoint> openPlace_;
};

// The room that a scroll bar takes across on the test platform.
int ScrollBarThickness() { return QScrollBar(Qt::Vertical).sizeHint().width(); }

// Half of what is left, rounded half away from zero.
int Centred(int room, int size) { return fw::ToInt32((double(room) - size) / 2.0); }

TEST(WindowPlacement, FirstShowingCentresOnTheAvailableArea) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The expected points below are worked out for this area, so on another screen the test stops
    // here instead of failing case by case.
    ASSERT_EQ(screen, QRect(0, 0, 1280, 800)) << "the test platform's screen";
    const int bar = ScrollBarThickness();
    constexpr std::nullopt_t kNotSet = std::nullopt;
    struct Case {
        const char* name;
        fw::ScreenSize screenSize; // Width 0: the platform's screen
        int width, height;
        std::optional<QPoint> openPlace; // what Open sets
        QPoint expected;
    };
    // Worked through: 400 by 300 on 1280 by 800 leaves 880 and 500, half of which is 440 and 250.
    // For 629 by 301 the halves are 325.5 and 249.5, which round up to 326 and 250. On 1024 by 600
    // the first window stands at 312, 150. Where the height does not fit, the vertical scroll
    // bar's thickness is added to the width before centring, and the top is the area's own.
    const Case cases[] = {
        {"centred", {}, 400, 300, kNotSet, QPoint(440, 250)},
        {"an odd difference rounds half away from zero", {}, 629, 301, kNotSet, QPoint(326, 250)},
        // A window that the area cannot hold is as high or as wide as the area, and a scroll
        // bar wider or higher.
        {"taller than the area: at the area's top", {}, 629, 834, kNotSet, QPoint(Centred(1280, 629 + bar), 0)},
        {"on a smaller screen", {1024, 600}, 400, 300, kNotSet, QPoint(312, 150)},
        {"a small screen under a tall window", {800, 480}, 629, 834, kNotSet, QPoint(Centred(800, 629 + bar), 0)},
        {"wider than the screen: at its left edge", {800, 480}, 1000, 300, kNotSet, QPoint(0, Centred(480, 300 + bar))},
        {"the program set Left and Top in Open", {}, 400, 300, QPoint(7, 9), QPoint(7, 9)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the window, so the changed screen size outlasts the window built on it.
        ScreenOfSize screen(c.screenSize);
        auto window = std::make_unique<PlacedWindow>(c.width, c.height, 0, c.openPlace);
        window->Build();
        ASSERT_TRUE(window->Visible());
        EXPECT_EQ(window->frameGeometry().topLeft(), c.expected);
        EXPECT_EQ(QPoint(window->Left(), window->Top()), c.expected) << "no frame on the test platform";
    }
}

TEST(WindowPlacement, OnlyTheFirstShowingPlaces) {
    auto window = std::make_unique<PlacedWindow>(400, 300, 0, std::nullopt);
    window->Build();
    ASSERT_EQ(QPoint(window->Left(), window->Top()), QPoint(440, 250));
    // The window is moved while hidden. If the second showing placed it again, it would be back at
    // 440, 250.
    window->Hide();
    window->SetLeft(20);
    window->SetTop(30);
    window->Show();
    EXPECT_EQ(QPoint(window->Left(), window->Top()), QPoint(20, 30)) << "shown again where it was put";
}

// The program's place for a window stands where it puts the frame within the available area;
// otherwise the window goes down or right to the area's edge once the window system has told
// its frame, whether the program placed it before that (in Open) or after.
TEST(WindowPlacement, AFrameThatTheProgramPutsAboveOrLeftOfTheAreaComesOntoIt) {
    const QRect configured = QGuiApplication::primaryScreen()->geometry();
    struct Case {
        const char* name;
        QRect screen; // the main screen, its free area as large
        QPoint place;
        QPoint expected;
    };
    // The two axes are corrected independently: with the area starting at y 40, the place 100, 0
    // becomes 100, 40 and keeps its x. INT_MIN is in the list because a margin subtracted from it
    // would overflow. The place 1200, 700 leaves most of a 400 by 300 window off the screen and
    // still stands.
    const Case cases[] = {
        {"within the area: where the program put it", configured, QPoint(7, 9), QPoint(7, 9)},
        {"at the area's top left corner", configured, QPoint(0, 0), QPoint(0, 0)},
        {"above and left of the screen", configured, QPoint(-50, -30), QPoint(0, 0)},
        {"the farthest place a window can take", configured, QPoint(INT_MIN, INT_MIN), QPoint(0, 0)},
        // Only the edges that hold the title bar and its buttons.
        {"past the right and the bottom: where the program put it", configured, QPoint(1200, 700),
         QPoint(1200, 700)},
        {"at the top of a screen whose free area starts below a panel", QRect(0, 40, 1280, 760), QPoint(100, 0),
         QPoint(100, 40)},
        {"below the panel: where the program put it", QRect(0, 40, 1280, 760), QPoint(100, 41), QPoint(100, 41)},
        {"left of a free area that starts right of a dock", QRect(300, 0, 980, 800), QPoint(100, 50),
         QPoint(300, 50)},
    };
    for (const Case& c : cases) {
        // The same place is given at two moments, in Open and after the window is exposed, and has
        // to end in the same spot.
        for (const bool frameKnownFirst : {false, true}) {
            SCOPED_TRACE(std::string(c.name) +
                         (frameKnownFirst ? ", placed once the frame is known" : ", placed in Open"));
            MainScreenAt screen(c.screen);
            // In the second round Open sets nothing, so the window is first centred and then moved
            // by the setters below.
            const std::optional<QPoint> openPlace = frameKnownFirst ? std::nullopt : std::optional(c.place);
            auto window = std::make_unique<PlacedWindow>(400, 300, 0, openPlace);
            window->Build();
            // A place set in Open is corrected once the frame is known, so the position may be
            // compared only after this wait.
            ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
            if (frameKnownFirst) {
                window->SetLeft(c.place.x());
                window->SetTop(c.place.y());
            }
            EXPECT_EQ(window->frameGeometry().topLeft(), c.expected);
            EXPECT_EQ(QPoint(window->Left(), window->Top()), c.expected) << "no frame on the test platform";
        }
    }
}

} // namespace

namespace {

// The place of a window's inside that keeps its frame within the area's left and top edges.
TEST(WindowPlacement, TheFrameIsKeptWithinTheAreasLeftAndTop) {
    // The margins make the least inside position the area's left plus 1 and its top plus 20. Under
    // the panel that is 0 + 1 and 30 + 20, so -40, 10 becomes 1, 50. A position already beyond
    // both limits comes back unchanged.
    const QMargins frame(1, 20, 1, 1); // a window manager's borders and title bar
    struct Case {
        const char* name;
        QRect area;
        QPoint inside;
        QPoint kept;
    };
    const Case cases[] = {
        {"the title bar above the screen: down by its height", QRect(0, 0, 1024, 600), QPoint(202, 0),
         QPoint(202, 20)},
        {"the title bar at the screen's top: where it is", QRect(0, 0, 1024, 600), QPoint(202, 20), QPoint(202, 20)},
        {"within the area: where it is", QRect(0, 0, 1280, 800), QPoint(330, 70), QPoint(330, 70)},
        {"the left border beyond the screen's edge", QRect(0, 0, 1024, 600), QPoint(0, 100), QPoint(1, 100)},
        {"both, under a panel", QRect(0, 30, 1366, 738), QPoint(-40, 10), QPoint(1, 50)},
        {"past the right and the bottom: where it is", QRect(0, 0, 1024, 600), QPoint(900, 500), QPoint(900, 500)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fw::KeepFrameInArea(c.area, c.inside, frame), c.kept);
    }
}

TEST(WindowPlacement, TheWholeFrameIsCentredAndFitsTheArea) {
    // The frame adds 8 to the width and 28 to the height. A content of 629 by 834 thus takes 637
    // by 862, and on 1280 by 1024 half of what is left is 321.5 and 81, giving 322, 81.
    const QMargins frame(4, 24, 4, 4); // a window manager's borders and title bar
    struct Case {
        const char* name;
        QRect area;
        QSize content;
        QMargins frame;
        QSize size;
        QPoint frameTopLeft;
        bool horizontal, vertical;
    };
    // For the panel's area, 738 less 28 leaves 710 of height, too little for 834, so a bar of 14
    // widens the inside to 643. With its frame that is 651, and half of the remaining 715 rounds
    // to 358. In the last case 630 would fit into 640, but the vertical bar makes it 644, so a
    // horizontal bar is needed too.
    const Case cases[] = {
        {"the title bar is centred with the rest", QRect(0, 0, 1280, 1024), QSize(629, 834), frame, QSize(629, 834),
         QPoint(322, 81), false, false},
        {"another frame", QRect(0, 0, 1280, 1024), QSize(629, 833), QMargins(1, 21, 1, 4),
         QSize(629, 833), QPoint(325, 83), false, false},
        {"the frame just fits", QRect(0, 0, 800, 600), QSize(792, 572), frame, QSize(792, 572), QPoint(0, 0), false, false},
        {"too low for a panel's area: as high as the area, a vertical scroll bar beside the content",
         QRect(0, 30, 1366, 738), QSize(629, 834), frame, QSize(643, 710), QPoint(358, 30), false, true},
        {"too wide: a horizontal scroll bar under the content", QRect(0, 0, 1024, 600), QSize(2100, 300), frame,
         QSize(1016, 314), QPoint(0, 129), true, false},
        {"both ways", QRect(0, 0, 1024, 600), QSize(2100, 660), frame, QSize(1016, 572), QPoint(0, 0), true, true},
        {"one scroll bar leaves the other side too little room", QRect(0, 0, 640, 480), QSize(630, 500), QMargins(),
         QSize(640, 480), QPoint(0, 0), true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The thickness is passed in as a fixed 14, so these numbers do not depend on the style's
        // real scroll bars.
        const fw::WindowFit fit = fw::FitWindow(c.area, c.content, c.frame, 14);
        EXPECT_EQ(fit.size, c.size);
        EXPECT_EQ(fit.frameTopLeft, c.frameTopLeft);
        EXPECT_EQ(fit.horizontalBar, c.horizontal);
        EXPECT_EQ(fit.verticalBar, c.vertical);
        // Rebuilds the outer rectangle from the inside size and the margins: whatever the
        // content's size, the whole frame must lie within the area.
        EXPECT_TRUE(c.area.contains(QRect(fit.frameTopLeft, fit.size.grownBy(c.frame))));
    }
}

// Canvases in two corners of a window of a given size, each click naming the canvas that took
// it, a text field at 100, 40 and a combo box at 100, 200.
class CornersWindow : public fw::Window {
public:
    CornersWindow(int width, int height) : width_(width), height_(height) {}
    // Name of the canvas that last took a press. ClickedAt empties it first, so an old click
    // cannot pass for a new one.
    QString clicked;
    fw::Canvas& Corner(const char* name) const { return Find<fw::Canvas>(QString::fromUtf8(name)); }
    fw::TextField& Field() const { return Find<fw::TextField>(QStringLiteral("Field")); }
    fw::ComboBox& Choice() const { return Find<fw::ComboBox>(QStringLiteral("Choice")); }

protected:
    void Layout() override {
        ApplyWindowRecord(RecordBuilder(RecordClass::Window)
                              .Set("Placement", 0).Set("Width", width_).Set("Height", height_)
                              .Set("Title", "Corners").Set("Visible", true).Set("Resizeable", false).Build());
    }
    void CreateControls() override {
        Add("TopLeft", 5, 5);
        // The canvas is 20 wide and high, so 25 leaves a gap of 5 to the window's edges, as at the
        // top left. In a 400 by 300 window it stands at 375, 275.
        Add("BottomRight", width_ - 25, height_ - 25);
        NewControl<fw::TextField>(QStringLiteral("Field"))
            .ApplyRecord(RecordBuilder(RecordClass::TextField)
                             .Set("Left", 100).Set("Top", 40).Set("Width", 150).Set("Height", 24).Build());
        // Starts at the first of three choices, which leaves the wheel test a next one to move to.
        NewControl<fw::ComboBox>(QStringLiteral("Choice"))
            .ApplyRecord(RecordBuilder(RecordClass::ComboBox)
                             .Set("Left", 100).Set("Top", 200).Set("Width", 150).Set("Height", 24)
                             .Set("InitialValue", "One\rTwo\rThree").Set("ListIndex", 0).Set("TabStop", true).Build());
    }

private:
    void Add(const char* name, int left, int top) {
        auto& canvas = NewControl<fw::Canvas>(QString::fromUtf8(name));
        canvas.ApplyRecord(RecordBuilder(RecordClass::Canvas)
                               .Set("Name", name).Set("Index", fw::kNoIndex).Set("Left", left).Set("Top", top)
                               .Set("Width", 20).Set("Height", 20).Set("Visible", true).Set("InitialParent", "").Build());
        canvas.MouseDown = [this](fw::Canvas& c, int, int) {
            clicked = c.Name();
            return true;
        };
    }
    int width_, height_;
};

// The control that a point of the window shows, by the widgets' own hit test.
QString NameAt(const fw::Window& window, QPoint point) {
    // childAt gives the innermost widget, which may be a part inside a control, so the walk goes
    // up through the parents to the first framework control. A point over no control gives an
    // empty name.
    for (QWidget* w = window.childAt(point); w; w = w->parentWidget())
        if (auto* control = dynamic_cast<fw::Control*>(w)) return control->Name();
    return QString();
}

// A click through the window system where the window shows the canvas's middle now: the name
// of the canvas that took it.
QString ClickedAt(CornersWindow& window, const fw::Canvas& canvas) {
    window.clicked.clear();
    // The canvas keeps window coordinates, so its middle, 10 in from its corner, has to be turned
    // into the spot where the view shows it at the moment.
    const QPoint shown = ShownAt(window, QPoint(canvas.Left() + 10, canvas.Top() + 10));
    if (!window.rect().contains(shown)) return QStringLiteral("out of view");
    // The two early returns tell a canvas scrolled away from one hidden beneath another widget.
    // Neither sends a click, which could otherwise land on something else.
    if (NameAt(window, shown) != canvas.Name()) return QStringLiteral("covered");
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, shown);
    QCoreApplication::processEvents();
    return window.clicked;
}

TEST(WindowFit, AWindowTheScreenCannotHoldScrollsAndEveryControlCanBeClicked) {
    const int bar = ScrollBarThickness();
    struct Case {
        const char* name;
        fw::ScreenSize screen; // Width 0: the platform's screen, 1280 by 800
        bool horizontal, vertical;
    };
    // In the last case the screen is wider than 400 by half a bar. The height of 250 calls for a
    // vertical bar, which takes a whole one and leaves 400 less half a bar, so the horizontal bar
    // has to appear as well.
    const Case cases[] = {
        {"the screen holds it: nothing changes", {}, false, false},
        {"as high as the screen", {800, 300}, false, false},
        {"lower than the window: a vertical scroll bar, the width shown whole", {800, 250}, false, true},
        {"narrower: a horizontal scroll bar, the height shown whole", {300, 600}, true, false},
        {"smaller both ways", {300, 250}, true, true},
        {"the vertical scroll bar leaves too little width", {400 + bar / 2, 250}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScreenOfSize screen(c.screen);
        auto window = std::make_unique<CornersWindow>(400, 300);
        window->Build();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // The program sees its window's own size.
        EXPECT_EQ(QSize(window->Width(), window->Height()), QSize(400, 300));
        const QRect area = c.screen.Width ? QRect(0, 0, c.screen.Width, c.screen.Height)
                                          : QGuiApplication::primaryScreen()->availableGeometry();
        EXPECT_TRUE(area.contains(window->frameGeometry()));

        // No view is made for a window that fits from the start, so a null here is the expected
        // result for the first two cases.
        QScrollArea* view = ScrollView(*window);
        if (!c.horizontal && !c.vertical) {
            EXPECT_EQ(view, nullptr);
            EXPECT_EQ(window->size(), QSize(400, 300));
        } else {
            ASSERT_NE(view, nullptr);
            EXPECT_EQ(view->horizontalScrollBar()->isVisible(), c.horizontal);
            EXPECT_EQ(view->verticalScrollBar()->isVisible(), c.vertical);
            // A side without a bar must show its full length: the other bar is added beside the
            // content and takes nothing from it.
            if (!c.horizontal) {
                EXPECT_EQ(view->viewport()->width(), 400);
            }
            if (!c.vertical) {
                EXPECT_EQ(view->viewport()->height(), 300);
            }
            EXPECT_EQ(ClickedAt(*window, window->Corner("TopLeft")), QStringLiteral("TopLeft"));
            // The canvas's middle is at 385, 285, which lies beyond a view 250 high or 300 wide,
            // so it cannot be reached before scrolling.
            EXPECT_EQ(ClickedAt(*window, window->Corner("BottomRight")), QStringLiteral("out of view"));
            ASSERT_TRUE(ScrollToEnd(*window));
        }
        const fw::Canvas& corner = window->Corner("BottomRight");
        EXPECT_EQ(ClickedAt(*window, corner), QStringLiteral("BottomRight"));
        EXPECT_EQ(QPoint(corner.Left(), corner.Top()), QPoint(375, 275)) << "window coordinates, also when scrolled";
    }
}

TEST(WindowFit, TheFitFollowsTheScreenAndTheWindowsSize) {
    auto window = std::make_unique<CornersWindow>(400, 300);
    window->Build();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    ASSERT_EQ(ScrollView(*window), nullptr);

    struct Step {
        const char* name;
        std::function<void()> change;
        QSize size; // the window's inside
        bool vertical;
    };
    QScreen* screen = QGuiApplication::primaryScreen();
    const int bar = ScrollBarThickness();
    // Empty until the first step and emptied again in the last, so the small screen lasts across
    // several steps. It is declared after the window and so is destroyed before it if the test
    // stops early.
    std::optional<ScreenOfSize> low;
    // The steps build on one another and must run in this order. At 800 by 250 the window of 300
    // loses height and gains a bar's width; a height of 200 fits and needs no bar; 300 brings the
    // bar back.
    const Step steps[] = {
        {"the screen's free area shrinks under the window", [&] {
             low.emplace(800, 250);
             // The window is neither hidden nor resized in this step, so its new fit has to come
             // from this signal.
             emit screen->availableGeometryChanged(screen->availableGeometry());
         }, QSize(400 + bar, 250), true},
        {"the program makes the window low enough", [&] { window->SetHeight(200); }, QSize(400, 200), false},
        {"and high again", [&] { window->SetHeight(300); }, QSize(400 + bar, 250), true},
        {"shown again on a screen that holds it", [&] {
             window->Hide();
             // The larger screen must be back before Show, since the fit at this showing is what
             // the step checks.
             low.reset();
             window->Show();
         }, QSize(400, 300), false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        EXPECT_EQ(window->size(), step.size);
        // Unlike a window that never needed one, this window keeps its scroll view after it fits
        // again, with both bars hidden.
        ASSERT_NE(ScrollView(*window), nullptr);
        EXPECT_EQ(ScrollView(*window)->verticalScrollBar()->isVisible(), step.vertical);
        EXPECT_FALSE(ScrollView(*window)->horizontalScrollBar()->isVisible());
        EXPECT_EQ(window->Width(), 400);
    }
    // No scrolling first: after the last step the whole window is on view, so its far corner must
    // take the click directly.
    EXPECT_EQ(ClickedAt(*window, window->Corner("BottomRight")), QStringLiteral("BottomRight"));
}

TEST(WindowFit, ScrollIntoViewMovesTheViewTheLeastThatShowsTheArea) {
    struct Case {
        const char* name;
        fw::ScreenSize screen;
        bool vertical; // the side that scrolls
        int from;      // where the view stands first
        QRect area;    // window coordinates
        int to;
    };
    // The view is 250 high over 300 of content, so it scrolls from 0 to 50. An area from 200 to
    // 280 needs its foot at 250, hence 30. One of 270 cannot fit, and showing its foot would hide
    // its top, so its top at 20 decides. Sideways the view is 300 wide: an area ending at 390
    // gives 90.
    const Case cases[] = {
        {"below the view: its foot at the view's foot", {800, 250}, true, 0, QRect(5, 200, 20, 80), 30},
        {"above the view: its top at the view's top", {800, 250}, true, 50, QRect(5, 10, 20, 20), 10},
        {"already in view: the view stays", {800, 250}, true, 20, QRect(5, 30, 20, 100), 20},
        {"higher than the view: its top at the view's top", {800, 250}, true, 0, QRect(5, 20, 20, 270), 20},
        {"higher than the view, the view below it", {800, 250}, true, 50, QRect(5, 20, 20, 270), 20},
        {"right of the view", {300, 600}, false, 0, QRect(350, 5, 40, 20), 90},
        {"wider than the view: its left at the view's left", {300, 600}, false, 100, QRect(40, 5, 320, 20), 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScreenOfSize screen(c.screen);
        auto window = std::make_unique<CornersWindow>(400, 300);
        window->Build();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        ASSERT_NE(ScrollView(*window), nullptr);
        QScrollArea& view = *ScrollView(*window);
        QScrollBar& bar = c.vertical ? *view.verticalScrollBar() : *view.horizontalScrollBar();
        bar.setValue(c.from);
        // setValue clamps to the bar's range, so this makes sure that the case really starts where
        // it says.
        ASSERT_EQ(bar.value(), c.from);
        window->ScrollIntoView(c.area.left(), c.area.top(), c.area.width(), c.area.height());
        EXPECT_EQ(bar.value(), c.to);
        const QPoint corner = ShownAt(*window, c.area.topLeft());
        // A point's place on view is its window coordinate less the scrolled distance. For the
        // first case that is 200 less 30, so 170.
        EXPECT_EQ(c.vertical ? corner.y() : corner.x(), (c.vertical ? c.area.top() : c.area.left()) - c.to);
    }
}

TEST(WindowFit, TheWheelOverAComboBoxScrollsTheViewUnlessTheBoxHasTheFocus) {
    ScreenOfSize low(800, 250);
    auto window = std::make_unique<CornersWindow>(400, 300);
    window->Build();
    // Waits for the window to be active, not just exposed, because a widget gains the keyboard
    // focus only in an active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    ASSERT_NE(ScrollView(*window), nullptr);
    const QScrollBar& bar = *ScrollView(*window)->verticalScrollBar();
    fw::ComboBox& box = window->Choice();
    const QPoint onBox(box.Left() + 20, box.Top() + 10);
    // The focus is put on the text field explicitly, so that the box surely lacks it for the first
    // turn of the wheel.
    window->Field().SetFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->Field().Widget()->hasFocus(); }, 2000));

    TurnWheel(*window, ShownAt(*window, onBox));
    EXPECT_GT(bar.value(), 0) << "the view scrolled";
    EXPECT_EQ(box.Text(), QStringLiteral("One")) << "the choice is kept";

    box.Widget()->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return box.Widget()->hasFocus(); }, 2000));
    // Kept to show that the second turn changes the choice alone and leaves the view where the
    // first turn put it.
    const int scrolled = bar.value();
    // The box's place is worked out anew, because the first turn moved it up on view.
    TurnWheel(*window, ShownAt(*window, onBox));
    EXPECT_EQ(box.Text(), QStringLiteral("Two")) << "a box with the focus takes the wheel";
    EXPECT_EQ(bar.value(), scrolled);
}

} // namespace
