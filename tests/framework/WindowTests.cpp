// Windows, controls, timers and the handler guard, driven as the event loop drives them.

#include <QCoreApplication>
#include <QEventLoop>
#include <QTest>
#include <QtTest/qtestspontaneevent.h>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

#include "framework/Application.h"
#include "framework/MsgBox.h"
#include "framework/PropertyRecord.h"
#include "framework/Window.h"

using fw::Canvas;
using fw::RecordBuilder;
using fw::RecordClass;

namespace {

// Both are declared ahead of the class because its Open event calls the accessor, whose definition
// needs the complete class.
class SampleWindow;
SampleWindow& Sample();

// A small window: a panel at 100, 50 with a label and a line on it, and a canvas on the
// window that can be told to throw or to show a box.
class SampleWindow : public fw::Window {
public:
    // These are static because the window is built and opened inside the accessor, before a test
    // holds a reference to it, and because the counts must survive the window. SetUp resets them
    // for each test.
    static inline int opens = 0;
    static inline int closes = 0;
    static inline int activates = 0;
    // Stays -1 until the first Activate, which tells "not activated yet" from "activated before
    // any Open", which would store 0.
    static inline int opensSeenByActivate = -1;
    static inline SampleWindow* seenInOpen = nullptr;
    static inline bool throwInOpen = false;
    static inline bool throwInClose = false;
    // Runs inside Event_Open, so it has to be set before the first call of Sample().
    static inline std::function<void(SampleWindow&)> duringOpen;

    // Belongs to one window and is looked up at the moment of the click, so a test can set or
    // change it after the window is built.
    std::function<void()> onClick;

    fw::Canvas& Panel() const { return Find<fw::Canvas>("Panel"); }
    fw::Label& Caption() const { return Find<fw::Label>("Caption"); }
    fw::Line& Rule() const { return Find<fw::Line>("Rule"); }
    fw::TextArea& Report() const { return Find<fw::TextArea>("Report"); }
    fw::Canvas& Button() const { return Find<fw::Canvas>("Button"); }
    fw::Timer& Ticker() const { return Find<fw::Timer>("Ticker"); }
    fw::TextField& Field() const { return Find<fw::TextField>("Field"); }

protected:
    void Layout() override {
        ApplyWindowRecord(RecordBuilder(RecordClass::Window)
                              .Set("Width", 400).Set("Height", 300)
                              .Set("Title", "Sample").Set("Visible", true)
                              .Set("Resizeable", false).Build());
    }
    // Records give places in window coordinates, also for controls on the panel: the caption at
    // 120, 60 lies 20, 10 inside the panel at 100, 50. Several tests compute their expected values
    // from these numbers.
    void CreateControls() override {
        NewControl<fw::Canvas>("Panel").ApplyRecord(RecordBuilder(RecordClass::Canvas)
            .Set("Name", "Panel").Set("Index", fw::kNoIndex).Set("Left", 100).Set("Top", 50)
            .Set("Width", 200).Set("Height", 150).Set("Visible", true).Set("InitialParent", "").Build());
        NewControl<fw::Label>("Caption").ApplyRecord(RecordBuilder(RecordClass::Label)
            .Set("Name", "Caption").Set("Index", fw::kNoIndex).Set("Left", 120).Set("Top", 60)
            .Set("Width", 150).Set("Height", 20).Set("Text", "<b>not bold</b>").Set("Visible", true)
            .Set("InitialParent", "Panel").Build());
        // The nominal size of 100 x 50 differs from the span of the ends, 180 x 0, so
        // LineSpansItsTwoEnds can tell which of the two a property reports.
        NewControl<fw::Line>("Rule").ApplyRecord(RecordBuilder(RecordClass::Line)
            .Set("Name", "Rule").Set("Index", fw::kNoIndex).Set("Top", 80).Set("Left", 110)
            .Set("Width", 100).Set("Height", 50).Set("X1", 110).Set("X2", 290).Set("Y1", 80)
            .Set("Y2", 80).Set("Visible", true).Set("BorderWidth", 2)
            .Set("LineColor", fw::Color::FromRGB(0x008000)).Set("InitialParent", "Panel").Build());
        NewControl<fw::TextArea>("Report").ApplyRecord(RecordBuilder(RecordClass::TextArea)
            .Set("Name", "Report").Set("Index", fw::kNoIndex).Set("Left", 10).Set("Top", 210)
            .Set("Width", 380).Set("Height", 80).Set("InitialParent", "").Build());
        auto& button = NewControl<fw::Canvas>("Button");
        button.ApplyRecord(RecordBuilder(RecordClass::Canvas)
            .Set("Name", "Button").Set("Index", fw::kNoIndex).Set("Left", 10).Set("Top", 10)
            .Set("Width", 40).Set("Height", 40).Set("InitialParent", "").Build());
        button.MouseDown = [this](fw::Canvas&, int, int) {
            if (onClick) onClick();
            return true;
        };
        NewControl<fw::TextField>("Field").ApplyRecord(RecordBuilder(RecordClass::TextField)
            .Set("Name", "Field").Set("Index", fw::kNoIndex).Set("Left", 60).Set("Top", 10)
            .Set("Width", 100).Set("Height", 24).Set("InitialParent", "").Build());
        // The timer made from this record stays off until a test calls SetEnabled(true), so tests
        // that do not care about ticks see none.
        auto& ticker = NewControl<fw::Timer>("Ticker");
        ticker.ApplyRecord(RecordBuilder(RecordClass::Timer).Set("Mode", 2).Set("Period", 10).Build());
    }
    void Event_Open() override {
        ++opens;
        // Asks for the instance while it is still being opened. The accessor must already know
        // this window here; building another would call Open again without end.
        seenInOpen = &Sample();
        if (duringOpen) duringOpen(*this);
        if (throwInOpen) throw std::runtime_error("open failed");
    }
    void Event_Activate() override {
        // Only the first activation stores the number of opens, so a later one cannot hide an
        // Activate that came too early.
        if (activates++ == 0) opensSeenByActivate = opens;
    }
    void Event_Close() override {
        // Counted before the throw, so a close that fails is counted too. Event_Open does the same
        // with its own counter.
        ++closes;
        if (throwInClose) throw std::runtime_error("close failed");
    }
};

SampleWindow& Sample() { return fw::ImplicitInstance<SampleWindow>(QStringLiteral("Sample.Sample")); }

// processEvents does not carry out deletions asked for with deleteLater when no event loop is
// running, so they are sent explicitly. After a Flush, a reference to a closed window must not be
// used.
void Flush() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Records every box and answers OK; restores the real boxes afterwards.
struct BoxRecorder {
    QStringList shown;
    std::function<void()> whileShown;
    fw::MessageBoxHandler previous;
    BoxRecorder() {
        previous = fw::SetMessageBoxHandler([this](const QString& text, int, const QString&) {
            shown << text;
            if (whileShown) whileShown();
            return fw::kMsgBoxOK;
        });
    }
    ~BoxRecorder() { fw::SetMessageBoxHandler(previous); }
};

// A loop run after the run has ended still runs, as a message box's does.
void ExpectALaterLoopRuns() {
    // The code 7 can come only from the timer, so it proves that the loop really turned. If a quit
    // were still in force from the run before, exec would return at once with another code.
    QEventLoop later;
    QTimer::singleShot(0, &later, [&later] { later.exit(7); });
    EXPECT_EQ(later.exec(), 7) << "the later loop ended at once";
}

class WindowTest : public ::testing::Test {
protected:
    // Tests that loop over cases call this directly as well, so it has to reset everything a case
    // may have changed.
    void SetUp() override {
        SampleWindow::opens = SampleWindow::closes = SampleWindow::activates = 0;
        SampleWindow::opensSeenByActivate = -1;
        SampleWindow::seenInOpen = nullptr;
        SampleWindow::throwInOpen = false;
        SampleWindow::throwInClose = false;
        SampleWindow::duringOpen = nullptr;
    }
    void TearDown() override {
        // Includes windows that are hidden or that a test made with new. Without this, the
        // accessor would hand the next test the window of this one.
        for (fw::Window* w : fw::AllWindows()) w->Close();
        Flush();
    }
};

TEST_F(WindowTest, AccessorBuildsOnceAndAnewAfterClose) {
    SampleWindow& first = Sample();
    EXPECT_EQ(SampleWindow::opens, 1);
    EXPECT_EQ(SampleWindow::seenInOpen, &first) << "the accessor inside Open gives the window being opened";
    first.Hide();
    EXPECT_EQ(&Sample(), &first) << "a hidden window is still the instance";
    EXPECT_EQ(SampleWindow::opens, 1);

    first.Close();
    // Outside a handler Close acts at once, so the count is already 1 before any event is
    // processed. The accessor then has to build a new window.
    EXPECT_EQ(SampleWindow::closes, 1);
    Flush();
    SampleWindow& second = Sample();
    EXPECT_EQ(SampleWindow::opens, 2);
    EXPECT_TRUE(second.Visible());
    EXPECT_EQ(fw::AllWindows().size(), 1u);
}

TEST_F(WindowTest, FailedOpenLeavesNoWindowRegistered) {
    SampleWindow::throwInOpen = true;
    // The exception passes through the accessor to its caller. The half-opened window has to be
    // unregistered on the way, or the next Sample() would return it instead of building anew.
    EXPECT_THROW(Sample(), std::runtime_error);
    EXPECT_TRUE(fw::AllWindows().empty());
    SampleWindow::throwInOpen = false;
    Sample();
    EXPECT_EQ(SampleWindow::opens, 2) << "the next use builds a new window";
}

TEST_F(WindowTest, ShownAfterOpenAndFirstActivateFollowsOpen) {
    SampleWindow& w = Sample();
    EXPECT_TRUE(w.Visible());
    EXPECT_EQ(w.Width(), 400);
    EXPECT_EQ(w.Title(), "Sample");
    EXPECT_EQ(SampleWindow::activates, 0) << "Activate is queued, not run inside the accessor";
    Flush();
    // At least once and not exactly once, because the window system may activate a window more
    // often.
    EXPECT_GE(SampleWindow::activates, 1);
    EXPECT_EQ(SampleWindow::opensSeenByActivate, 1);
}

TEST_F(WindowTest, ShowBringsAnOpenWindowToViewAsItIs) {
    struct Case {
        const char* name;
        std::function<void(SampleWindow&, fw::Window& other)> putAway;
    };
    const Case cases[] = {
        {"hidden", [](SampleWindow& w, fw::Window&) { w.Hide(); }},
        {"minimised", [](SampleWindow& w, fw::Window&) { w.setWindowState(Qt::WindowMinimized); }},
        {"behind another window", [](SampleWindow&, fw::Window& other) { other.Show(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SampleWindow& w = Sample();
        // The window must have been active first, otherwise the wait after Show could be met by
        // the activation that follows its creation.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        // Place and text now differ from what the records give, so a Show that applied the layout
        // again or rebuilt the window would fail the checks below.
        w.SetLeft(30);
        w.SetTop(40);
        w.Field().SetText(QStringLiteral("kept"));
        // The test does not delete this window; TearDown closes it together with the sample.
        auto* other = new fw::Window();
        other->Build();
        c.putAway(w, *other);

        w.Show();
        EXPECT_TRUE(w.Visible());
        EXPECT_FALSE(w.windowState() & Qt::WindowMinimized);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w)) << "it has the focus";
        EXPECT_EQ(QPoint(w.Left(), w.Top()), QPoint(30, 40));
        EXPECT_EQ(QSize(w.Width(), w.Height()), QSize(400, 300));
        EXPECT_EQ(w.Field().Text(), QStringLiteral("kept"));
        EXPECT_EQ(SampleWindow::opens, 1) << "no second Open";
        // Gives the next case a fresh window and zero counters; otherwise the check for a single
        // Open would fail in the second pass.
        TearDown();
        SetUp();
    }
}

TEST_F(WindowTest, ActivationDuringAHandlerWaitsForIt) {
    SampleWindow& w = Sample();
    // The activations of the window's own showing have run.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    Flush();
    Flush();
    const int before = SampleWindow::activates;
    int seenInside = -1;
    w.onClick = [&] {
        w.Activate();
        seenInside = SampleWindow::activates;
    };
    QTest::mouseClick(&w.Button(), Qt::LeftButton);
    EXPECT_EQ(seenInside, before) << "Activate never runs inside another handler";
    EXPECT_TRUE(QTest::qWaitFor([&] { return SampleWindow::activates > before; }, 2000));
    Flush();
    EXPECT_EQ(SampleWindow::activates, before + 1);
}

TEST_F(WindowTest, ControlsOnAPanelKeepWindowCoordinatesAndTheirOwnVisibility) {
    SampleWindow& w = Sample();
    fw::Label& caption = w.Caption();
    EXPECT_EQ(caption.ParentControl(), &w.Panel());
    EXPECT_EQ(caption.Left(), 120);
    EXPECT_EQ(caption.Top(), 60);

    // The panel goes from 100, 50 to 6, 6, a shift of -94, -44. The caption therefore moves from
    // 120, 60 to 26, 16, and the line's first end from 110, 80 to 16, 36, though nothing was set
    // on either of them.
    w.Panel().SetLeft(6);
    w.Panel().SetTop(6);
    EXPECT_EQ(caption.Left(), 26) << "moving the panel carries its children";
    EXPECT_EQ(caption.Top(), 16);
    EXPECT_EQ(w.Rule().X1(), 16);
    EXPECT_EQ(w.Rule().Y2(), 36);
    EXPECT_EQ(QPoint(w.Rule().Left(), w.Rule().Top()), QPoint(16, 36));

    w.Panel().SetVisible(false);
    // isVisible is Qt's answer, which depends on the parents too, while Visible is the control's
    // own flag.
    EXPECT_FALSE(caption.isVisible());
    EXPECT_TRUE(caption.Visible()) << "a hidden panel leaves the child's own flag";
    // Changed while the panel is hidden: the flag must be remembered, so that showing the panel
    // again does not bring the caption back.
    caption.SetVisible(false);
    w.Panel().SetVisible(true);
    EXPECT_FALSE(caption.isVisible());
}

TEST_F(WindowTest, LineSpansItsTwoEnds) {
    fw::Line& rule = Sample().Rule();
    EXPECT_EQ(rule.X1(), 110);
    EXPECT_EQ(rule.Y1(), 80);
    EXPECT_EQ(rule.X2(), 290);
    EXPECT_EQ(rule.Y2(), 80);
    // geometry is relative to the panel, whereas the ends are in window coordinates, so the
    // panel's place is added first.
    const QRect box = rule.geometry().translated(rule.ParentControl()->Left(), rule.ParentControl()->Top());
    // Bounds and not exact values, as the widget may be larger than the line to leave room for its
    // thickness.
    EXPECT_LE(box.left(), 110);
    EXPECT_GE(box.right(), 290);
    EXPECT_EQ(rule.BorderWidth(), 2);
    EXPECT_EQ(rule.LineColor(), fw::Color::FromRGB(0x008000));
    // As its design describes it: Left and Top at the first end, the nominal size.
    EXPECT_EQ(QRect(rule.Left(), rule.Top(), rule.Width(), rule.Height()), QRect(110, 80, 100, 50));
}

TEST_F(WindowTest, TextIsPlainAndComesBackAsSet) {
    SampleWindow& w = Sample();
    EXPECT_EQ(w.Caption().Text(), "<b>not bold</b>");
    EXPECT_EQ(w.Caption().Widget()->textFormat(), Qt::PlainText);

    // Mixes CR LF with a lone CR. A QTextDocument turns both into block breaks and forgets which
    // was which, so Text() cannot be rebuilt from the document alone. The four blocks are the
    // heading, an empty line, the line with the tags and "last".
    const QString report = QStringLiteral("Heading\r\n\r\n<i>kept</i> as typed\rlast");
    w.Report().SetText(report);
    EXPECT_EQ(w.Report().Text(), report);
    EXPECT_EQ(w.Report().Document()->blockCount(), 4);
    EXPECT_TRUE(w.Report().Document()->toPlainText().contains("<i>kept</i>"));
}

TEST_F(WindowTest, ATextAreasScrollBarShowsWhileItsTextNeedsIt) {
    fw::TextArea& report = Sample().Report();
    QTextEdit& edit = *report.Widget();
    QScrollBar& bar = *edit.verticalScrollBar();
    const QString longText = QStringLiteral("A line of the report\r\n").repeated(40);
    // Each text laid out at the width that the view gives it, with or without the bar.
    for (const QString& text : {longText, QStringLiteral("Short"), longText, longText + "More", QString()}) {
        SCOPED_TRACE(text.size());
        report.SetText(text);
        const bool needed = text.size() > 100;
        EXPECT_EQ(bar.isVisibleTo(&edit), needed);
        EXPECT_EQ(edit.verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
        EXPECT_EQ(report.Document()->textWidth(), edit.viewport()->width());
        EXPECT_EQ(report.Text(), text);
    }
}

TEST_F(WindowTest, SelectionStylingCountsTheTextsOwnCharacters) {
    fw::TextArea& report = Sample().Report();
    report.SetText(QStringLiteral("Title\r\nBody text"));
    // "Title" has 5 characters and CR LF two more, so "Body" starts at 7 in the text. In the
    // document the break takes a single position and "Body" starts at 6, so the control has to
    // convert between the two counts.
    report.SetSelStart(7); // "Body", past the CR LF pair
    report.SetSelLength(4);
    report.SetSelBold(true);
    const QTextBlock body = report.Document()->findBlockByNumber(1);
    ASSERT_TRUE(body.isValid());
    QTextCursor cursor(body);
    // A cursor's charFormat describes the character before it, so it is moved past the "B" to read
    // that letter's format.
    cursor.movePosition(QTextCursor::NextCharacter);
    EXPECT_EQ(cursor.charFormat().fontWeight(), QFont::Bold);
    // Six characters into the line the cursor stands behind the "t" of "text", two past the end of
    // the selection.
    cursor.setPosition(body.position() + 6);
    EXPECT_NE(cursor.charFormat().fontWeight(), QFont::Bold);
    QTextCursor title(report.Document()->findBlockByNumber(0));
    title.movePosition(QTextCursor::NextCharacter);
    EXPECT_NE(title.charFormat().fontWeight(), QFont::Bold);
}

TEST_F(WindowTest, MalformedRecordAppliesNothing) {
    fw::Label& caption = Sample().Caption();
    QByteArray record = RecordBuilder(RecordClass::Label).Set("Left", 5).Set("Text", "changed").Build();
    // Cutting one byte off the end leaves the earlier parts intact. Left = 5 could still be read,
    // so the checks below show that the whole record is verified before any property is set.
    record.chop(1);
    EXPECT_THROW(caption.ApplyRecord(record), std::invalid_argument);
    EXPECT_EQ(caption.Left(), 120);
    EXPECT_EQ(caption.Text(), "<b>not bold</b>");
}

TEST_F(WindowTest, NoHandlerRunsInsideAnother) {
    SampleWindow& w = Sample();
    int ticks = 0;
    w.Ticker().Action = [&](fw::Timer&) { ++ticks; };
    w.Ticker().SetEnabled(true);
    BoxRecorder boxes;
    // A tick that falls while the box is up is dropped; a click waits for the handler to return.
    // The ticker runs beside them, and may tick between the handlers, as it may in any gap.
    int clicks = 0;
    int clicksWhileShown = -1;
    int ticksWhileShown = -1;
    boxes.whileShown = [&] {
        if (clicksWhileShown >= 0) return;
        const int ticksBefore = ticks;
        w.Ticker().Fire();
        ticksWhileShown = ticks - ticksBefore;
        QTest::mouseClick(&w.Button(), Qt::LeftButton);
        clicksWhileShown = clicks;
    };
    w.onClick = [&] {
        ++clicks;
        fw::MsgBox("Wait");
    };
    QTest::mouseClick(&w.Button(), Qt::LeftButton);
    EXPECT_EQ(clicksWhileShown, 1);
    EXPECT_EQ(ticksWhileShown, 0) << "the tick while the box is up is dropped";
    Flush();
    EXPECT_EQ(clicks, 2) << "the click made during the first comes after it";
    EXPECT_EQ(boxes.shown, (QStringList{"Wait", "Wait"}));
    const int ticksBefore = ticks;
    w.Ticker().Fire();
    EXPECT_EQ(ticks, ticksBefore + 1) << "outside a handler the tick runs";
}

// Open is a handler too: at start-up it runs outside any other, and still nothing runs inside it.
TEST_F(WindowTest, NothingRunsInsideTheOpenEvent) {
    int ticks = 0;
    // Starts as true so that the test fails if the hook never runs.
    bool closedInOpen = true;
    SampleWindow::duringOpen = [&](SampleWindow& w) {
        w.Ticker().Action = [&](fw::Timer&) { ++ticks; };
        w.Ticker().Fire();
        w.Close();
        closedInOpen = w.Closed();
    };
    SampleWindow& w = Sample();
    EXPECT_EQ(ticks, 0) << "a tick during Open is dropped";
    EXPECT_FALSE(closedInOpen) << "a close asked for in Open waits for it";
    EXPECT_EQ(SampleWindow::closes, 0);
    EXPECT_TRUE(w.Visible()) << "the window is shown after Open as usual";
    // The close asked for in Open is kept, not dropped like the tick, and is carried out by the
    // event loop later.
    EXPECT_TRUE(QTest::qWaitFor([] { return SampleWindow::closes == 1; }, 2000));
}

TEST_F(WindowTest, APaintThatFallsInAHandlerIsDrawnAfterIt) {
    SampleWindow& w = Sample();
    // Lets the first painting of the new window pass before paints are counted.
    Flush();
    int paints = 0;
    int paintsInside = -1;
    w.Panel().Paint = [&](fw::Canvas&, fw::Graphics&) { ++paints; };
    w.onClick = [&] {
        // Asks for a repaint from within the click. The request has to be remembered when it
        // cannot be served, or the panel would keep its old picture.
        w.Panel().Refresh();
        paintsInside = paints;
    };
    QTest::mouseClick(&w.Button(), Qt::LeftButton);
    EXPECT_EQ(paintsInside, 0) << "the paint handler does not run inside the click";
    EXPECT_TRUE(QTest::qWaitFor([&] { return paints >= 1; }, 2000)) << "the panel is drawn once the click is over";
}

TEST_F(WindowTest, TimerNeverFiresWithPeriodZeroOrWhenOff) {
    fw::Timer& ticker = Sample().Ticker();
    int ticks = 0;
    ticker.Action = [&](fw::Timer&) { ++ticks; };
    QTest::qWait(40);
    EXPECT_EQ(ticks, 0) << "off until switched on";
    // A QTimer with interval 0 fires on every turn of the event loop, so period 0 needs its own
    // rule: switched on, but without ticks.
    ticker.SetPeriod(0);
    ticker.SetEnabled(true);
    QTest::qWait(40);
    EXPECT_EQ(ticks, 0);
    // The timer is still enabled, so a usable period alone sets it going. Waiting for two ticks
    // shows that it repeats.
    ticker.SetPeriod(5);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 2; }, 2000));
}

TEST_F(WindowTest, CloseAskedForInAHandlerWaitsUntilItReturns) {
    SampleWindow& w = Sample();
    bool openDuringHandler = false;
    int closesDuringHandler = -1;
    w.onClick = [&] {
        w.Close();
        openDuringHandler = !w.Closed();
        closesDuringHandler = SampleWindow::closes;
    };
    QTest::mouseClick(&w.Button(), Qt::LeftButton);
    EXPECT_TRUE(openDuringHandler);
    EXPECT_EQ(closesDuringHandler, 0);
    EXPECT_TRUE(QTest::qWaitFor([] { return SampleWindow::closes == 1; }, 2000));
}

TEST_F(WindowTest, ExceptionInAHandlerIsShownAndEndsTheRunWithAFailure) {
    BoxRecorder boxes;
    // The function passed in runs first and the event loop after it. The click is put on a timer
    // so that it falls inside the loop, where the exception has to be caught, shown in a box and
    // turned into the exit status.
    const int status = fw::RunEventLoop([] {
        SampleWindow& w = Sample();
        w.onClick = [] { throw std::runtime_error("boom"); };
        QTimer::singleShot(0, &w, [&w] { QTest::mouseClick(&w.Button(), Qt::LeftButton); });
    });
    EXPECT_NE(status, 0);
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_TRUE(boxes.shown[0].contains("boom"));
    EXPECT_EQ(SampleWindow::closes, 1) << "remaining windows are closed before the loop returns";
}

TEST_F(WindowTest, ClosingTheLastVisibleWindowEndsTheRunAndClosesHiddenOnes) {
    int hiddenCloses = 0;
    // A local class cannot use the test's variables, so the counter comes in through a pointer. It
    // also outlives the window, which is gone when the count is checked.
    struct Hidden : fw::Window {
        int* closes;
        explicit Hidden(int* c) : closes(c) {}
        void Event_Close() override { ++*closes; }
    };
    const int status = fw::RunEventLoop([&] {
        auto* hidden = new Hidden(&hiddenCloses);
        // Built but never shown, so it must not keep the run alive once the sample has closed. It
        // still gets its Close event before RunEventLoop returns.
        hidden->Build();
        SampleWindow& w = Sample();
        QTimer::singleShot(0, &w, [&w] { w.Close(); });
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(SampleWindow::closes, 1);
    EXPECT_EQ(hiddenCloses, 1);
    EXPECT_TRUE(fw::AllWindows().empty());
}

TEST_F(WindowTest, AQuitFromThePlatformClosesEveryWindowAndEndsTheRun) {
    int otherCloses = 0;
    struct Other : fw::Window {
        int* closes;
        explicit Other(int* c) : closes(c) {}
        void Event_Close() override { ++*closes; }
    };
    QObject fallback; // goes with the test: never armed outside the run
    const int status = fw::RunEventLoop([&] {
        auto* other = new Other(&otherCloses);
        other->Build();
        other->Show();
        SampleWindow& w = Sample();
        QTimer::singleShot(0, &w, [] {
            // As the window system hands it over.
            QEvent quit(QEvent::Quit);
            QSpontaneKeyEvent::setSpontaneous(&quit);
            QCoreApplication::instance()->notify(QCoreApplication::instance(), &quit);
        });
        // Only if the quit went unheeded: the run would otherwise go on with a window open.
        QTimer::singleShot(2000, &fallback, [] { QCoreApplication::exit(99); });
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(SampleWindow::closes, 1);
    EXPECT_EQ(otherCloses, 1);
    EXPECT_TRUE(fw::AllWindows().empty());
}

// The quit that follows the last window's close must not turn the failure into success.
TEST_F(WindowTest, ExceptionInACloseEventEndsTheRunWithAFailure) {
    struct Case {
        const char* name;
        bool closeInLoop; // closed by the program while the loop runs, or left for the end
    };
    for (const Case& c : {Case{"last window closed in the loop", true}, Case{"left open at the end", false}}) {
        SCOPED_TRACE(c.name);
        SetUp();
        SampleWindow::throwInClose = true;
        BoxRecorder boxes;
        const bool closeInLoop = c.closeInLoop;
        QObject callbacks; // no exit asked for after the run
        const int status = fw::RunEventLoop([closeInLoop, &callbacks] {
            SampleWindow& w = Sample();
            if (closeInLoop) QTimer::singleShot(0, &w, [&w] { w.Close(); });
            else QTimer::singleShot(0, &callbacks, [] { QCoreApplication::exit(0); });
        });
        EXPECT_NE(status, 0);
        EXPECT_EQ(SampleWindow::closes, 1);
        ASSERT_EQ(boxes.shown.size(), 1);
        EXPECT_TRUE(boxes.shown[0].contains("close failed"));
        ExpectALaterLoopRuns();
    }
}

TEST_F(WindowTest, StartupExceptionSkipsTheLoop) {
    BoxRecorder boxes;
    // The exception leaves Open, then the accessor, then the start-up function, all before any
    // loop has started. RunEventLoop has to report it the same way as one from a handler.
    SampleWindow::throwInOpen = true;
    const int status = fw::RunEventLoop([] { Sample(); });
    EXPECT_NE(status, 0);
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_TRUE(boxes.shown[0].contains("open failed"));
    // No loop was there to take up a quit, so this shows that none was left waiting for the next
    // one.
    ExpectALaterLoopRuns();
}

} // namespace
