// The handler guard against user input: input made while a handler runs waits until it has
// returned and then comes in the order it was made; pointer input made once a handler had run
// for a second is discarded, a release with its press. Message boxes and dialogs keep working,
// and a focus loss runs before the handler of the click that caused it.

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QLineEdit>
#include <QMimeData>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <utility>

#include "framework/Application.h"
#include "framework/InputGuard.h"
#include "framework/MsgBox.h"
#include "framework/PropertyRecord.h"
#include "framework/Window.h"
#include "support/MadeInput.h"

using fw::RecordBuilder;
using fw::RecordClass;

namespace {

// Two picture buttons, a tick box and two text fields.
class GuardWindow : public fw::Window {
public:
    int orders = 0;
    int others = 0;
    std::function<void()> duringOrder;
    std::function<void()> onClose;

    fw::Canvas& OrderButton() const { return Find<fw::Canvas>("OrderButton"); }
    fw::Canvas& OtherButton() const { return Find<fw::Canvas>("OtherButton"); }
    fw::TextField& Field() const { return Find<fw::TextField>("Field"); }
    fw::TextField& Second() const { return Find<fw::TextField>("Second"); }
    fw::CheckBox& Box() const { return Find<fw::CheckBox>("Box"); }

protected:
    void Layout() override {
        ApplyWindowRecord(RecordBuilder(RecordClass::Window)
                              .Set("Width", 300).Set("Height", 100).Set("Visible", true).Build());
    }
    void Event_Close() override {
        if (onClose) onClose();
    }
    void CreateControls() override {
        auto button = [this](const char* name, int left) -> fw::Canvas& {
            auto& canvas = NewControl<fw::Canvas>(name);
            canvas.ApplyRecord(RecordBuilder(RecordClass::Canvas).Set("Left", left).Set("Top", 10)
                                   .Set("Width", 40).Set("Height", 40).Build());
            return canvas;
        };
        button("OrderButton", 10).MouseDown = [this](fw::Canvas&, int, int) {
            ++orders;
            if (duringOrder) duringOrder();
            return true;
        };
        button("OtherButton", 60).MouseDown = [this](fw::Canvas&, int, int) {
            ++others;
            return true;
        };
        auto field = [this](const char* name, int top) {
            NewControl<fw::TextField>(name).ApplyRecord(RecordBuilder(RecordClass::TextField)
                .Set("Left", 110).Set("Top", top).Set("Width", 100).Set("Height", 24).Build());
        };
        field("Field", 10);
        field("Second", 40);
        NewControl<fw::CheckBox>("Box").ApplyRecord(RecordBuilder(RecordClass::CheckBox)
            .Set("Left", 220).Set("Top", 10).Set("Width", 60).Set("Height", 20).Set("Caption", "Same").Build());
    }
};

// A click through the window system, delivered at once.
void WindowSystemClick(const QWidget& control) {
    QTest::mouseClick(control.window()->windowHandle(), Qt::LeftButton, Qt::NoModifier, CentreInWindow(control));
}

// Counts the events of one kind that reach a control.
class Arrivals : public QObject {
public:
    Arrivals(QWidget& control, QEvent::Type type) : type_(type) { control.installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == type_) ++count;
        return false;
    }

private:
    QEvent::Type type_;
};

void Flush() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Yields as the order exchange's wait does, each time after a rest, so that every yield takes in
// what has come however little time the process gets.
void YieldAWhile() {
    for (int i = 0; i < 4; ++i) {
        fw::YieldAfterRest();
        fw::DoEvents();
    }
}

// A real message box, answered with OK once the input made so far has come in while it is up.
void AnsweredBox() {
    QObject answer;
    QTimer::singleShot(0, &answer, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->isVisible());
        DeliverMadeInput();
        box->button(QMessageBox::Ok)->click();
    });
    fw::MsgBox(QStringLiteral("Your order could not be submitted"));
}

// A drag that enters `field`, moves over it and drops "xy" there; gives the drop's answer.
struct DropAnswer {
    bool accepted;
    Qt::DropAction action;
};
DropAnswer DropOn(QLineEdit& field, const std::function<void()>& beforeTheDrop = {}) {
    const QPoint to = field.rect().center();
    QMimeData data;
    data.setText(QStringLiteral("xy"));
    const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(to, offered, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&field, &enter);
    QDragMoveEvent move(to, offered, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&field, &move);
    if (beforeTheDrop) beforeTheDrop();
    QDropEvent drop(to, offered, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&field, &drop);
    return {drop.isAccepted(), drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction};
}

void CommitText(QWidget& field, const QString& text) {
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QCoreApplication::sendEvent(&field, &commit);
}

class InputGuardTest : public ::testing::Test {
protected:
    void SetUp() override {
        window_ = std::make_unique<GuardWindow>();
        window_->Build();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        Flush();
        Calibrate();
    }
    void TearDown() override {
        window_->Close();
        window_.reset();
        Flush();
    }
    GuardWindow& W() { return *window_; }

    void Calibrate() { input_.Calibrate(W()); }

    // A second window on view, its field focused; the test closes it.
    QPointer<GuardWindow> OpenAnother() {
        QPointer<GuardWindow> other = new GuardWindow;
        other->Build();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(other.data()));
        other->Field().SetFocus();
        Flush();
        Calibrate();
        return other;
    }

    ManualInputClock input_;
    int64_t& clock_ = input_.now;

private:
    std::unique_ptr<GuardWindow> window_;
};

TEST_F(InputGuardTest, InputIsJudgedByWhenItWasMade) {
    // Times from the moment the order button's click is made, at 0. Its handler runs from 10 to
    // 500, or from 10 to 1600 for one that freezes the window past a second.
    using Input = std::function<void(GuardWindow&, int64_t t0)>;
    struct Case {
        const char* name;
        int64_t handlerEnd;
        Input before; // made at 5, before the handler began
        Input during; // made while it ran
        Input after;  // made at 1700, after it ended
        int others;   // the other button's clicks
        int releases; // its button releases
        int wheels;   // its wheel turns
        const char* text;
        const char* second = "";
        bool box = false; // the handler ends with a message box, answered at once
    };
    const Input none = [](GuardWindow&, int64_t) {};
    const auto letter = [](char c, int64_t at) {
        return [=](GuardWindow& w, int64_t t0) { PostLetter(w, c, t0 + at); };
    };
    const auto click = [](int64_t at) {
        return [=](GuardWindow& w, int64_t t0) { PostClick(w.OtherButton(), t0 + at); };
    };
    const auto wheel = [](int64_t at) {
        return [=](GuardWindow& w, int64_t t0) { PostWheel(w.OtherButton(), t0 + at); };
    };
    const auto typeClickType = [](int64_t at) {
        return [=](GuardWindow& w, int64_t t0) {
            PostLetter(w, 'a', t0 + at);
            PostClick(*w.Second().Widget(), t0 + at + 1);
            PostLetter(w, 'b', t0 + at + 2);
        };
    };
    // As the order form's page switch does: the field that has the focus goes from view.
    const auto typeThenHide = [](bool focusAnother) {
        return [=](GuardWindow& w, int64_t t0) {
            PostLetter(w, 'a', t0 + 100);
            PostLetter(w, 'b', t0 + 101);
            w.Field().SetVisible(false);
            if (focusAnother) w.Second().SetFocus();
        };
    };
    const auto drop = [&](int64_t at) {
        return [=, this](GuardWindow& w, int64_t t0) {
            clock_ = t0 + at;
            QLineEdit* edit = w.Field().Widget();
            const QPoint to = edit->rect().center();
            auto data = std::make_unique<QMimeData>();
            data->setText(QStringLiteral("xy"));
            const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
            QDragEnterEvent enter(to, offered, data.get(), Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(edit, &enter);
            QDragMoveEvent move(to, offered, data.get(), Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(edit, &move);
            QDropEvent dropped(to, offered, data.get(), Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(edit, &dropped);
            EXPECT_TRUE(dropped.isAccepted());
            EXPECT_EQ(dropped.dropAction(), Qt::CopyAction) << "copied, never moved";
            data.reset(); // the drag's data goes with the drag
        };
    };
    const Case cases[] = {
        {"a key made before the handler", 500, letter('a', 5), none, none, 0, 0, 0, "a"},
        {"a key made during a short handler", 500, none, letter('a', 100), none, 0, 0, 0, "a"},
        {"a key made a second into a handler", 1600, none, letter('a', 1200), none, 0, 0, 0, "a"},
        {"a click made before the handler", 500, click(5), none, none, 1, 1, 0, ""},
        {"a click made during a short handler", 500, none, click(100), none, 1, 1, 0, ""},
        {"a click made a second into a handler", 1600, none, click(1200), none, 0, 0, 0, ""},
        {"a wheel turn made before the handler", 500, wheel(5), none, none, 0, 0, 1, ""},
        {"a wheel turn made during a short handler", 500, none, wheel(100), none, 0, 0, 1, ""},
        {"a wheel turn made a second into a handler", 1600, none, wheel(1200), none, 0, 0, 0, ""},
        {"a press before the second, its release after it", 1600, none,
         [](GuardWindow& w, int64_t t0) {
             PostPress(w.OtherButton(), t0 + 900);
             PostRelease(w.OtherButton(), t0 + 1200);
         },
         none, 1, 1, 0, ""},
        {"a press after the second, its release after the handler", 1600, none,
         [](GuardWindow& w, int64_t t0) { PostPress(w.OtherButton(), t0 + 1200); },
         [](GuardWindow& w, int64_t t0) { PostRelease(w.OtherButton(), t0 + 1700); }, 0, 0, 0, ""},
        {"keys and a click in the order made, during a short handler", 500, none, typeClickType(100), none, 0, 0, 0,
         "a", "b"},
        {"keys kept and a click discarded, a second into a handler", 1600, none, typeClickType(1200), none, 0, 0, 0,
         "ab"},
        {"a click sent straight to a control during a short handler", 500, none,
         [&](GuardWindow& w, int64_t t0) {
             clock_ = t0 + 100;
             QTest::mouseClick(&w.OtherButton(), Qt::LeftButton);
         },
         none, 1, 1, 0, ""},
        {"a click sent straight to a control a second into a handler", 1600, none,
         [&](GuardWindow& w, int64_t t0) {
             clock_ = t0 + 1200;
             QTest::mouseClick(&w.OtherButton(), Qt::LeftButton);
         },
         none, 0, 0, 0, ""},
        {"text from an input method a second into a handler", 1600, none,
         [&](GuardWindow& w, int64_t t0) {
             clock_ = t0 + 1200;
             QInputMethodEvent commit;
             commit.setCommitString(QStringLiteral("xy"));
             QCoreApplication::sendEvent(w.Field().Widget(), &commit);
         },
         none, 0, 0, 0, "xy"},
        {"a drop a second into a handler", 1600, none, drop(1200), none, 0, 0, 0, "xy"},
        {"keys for a field that the handler hides, the focus moving on", 500, none, typeThenHide(false), none, 0, 0,
         0, "", "ab"},
        {"keys for a field that the handler hides, focusing another", 500, none, typeThenHide(true), none, 0, 0, 0,
         "", "ab"},
        {"keys made during a handler that then opens a box", 500, none, letter('a', 100), none, 0, 0, 0, "a", "",
         true},
        {"a click made during a handler that then opens a box", 500, none, click(100), none, 0, 0, 0, "", "", true},
        {"a wheel turn made during a handler that then opens a box", 500, none, wheel(100), none, 0, 0, 0, "", "",
         true},
        {"a click made after the handler that opened a box", 500, none, none, click(1700), 1, 1, 0, "", "", true},
        {"a drop made during a handler that then opens a box", 500, none, drop(100), none, 0, 0, 0, "xy", "", true},
        {"a second click on the order button", 500, none,
         [](GuardWindow& w, int64_t t0) { PostClick(w.OrderButton(), t0 + 100); }, none, 0, 0, 0, ""},
    };
    Arrivals releases(W().OtherButton(), QEvent::MouseButtonRelease);
    Arrivals wheels(W().OtherButton(), QEvent::Wheel);
    for (const Case& c : cases) {
        for (const bool yields : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (yields ? ", the handler yielding" : ""));
            W().orders = W().others = releases.count = wheels.count = 0;
            W().Field().SetVisible(true);
            W().Field().SetText(QString());
            W().Second().SetText(QString());
            W().Field().SetFocus();
            Flush();
            const int64_t t0 = clock_ += 3000;
            Calibrate();
            QString textInside = QStringLiteral("unset");
            int othersInside = -1;
            bool ran = false;
            W().duringOrder = [&] {
                if (std::exchange(ran, true)) return; // a second order's handler does nothing
                c.during(W(), t0);
                // A yield at the handler's end takes in what was made during it.
                clock_ = std::max(clock_, t0 + c.handlerEnd);
                if (yields) YieldAWhile();
                textInside = W().Field().Text() + W().Second().Text();
                othersInside = W().others;
                clock_ = t0 + c.handlerEnd;
                if (c.box) AnsweredBox();
            };
            PostClick(W().OrderButton(), t0);
            clock_ = t0 + 5;
            c.before(W(), t0);
            clock_ = t0 + 10;
            Flush();
            W().duringOrder = nullptr;
            clock_ = t0 + 1700;
            c.after(W(), t0);
            Flush();
            EXPECT_EQ(textInside, QString()) << "nothing reaches the fields inside the handler";
            EXPECT_EQ(othersInside, 0) << "no handler runs inside another";
            const bool again = std::string(c.name).find("order button") != std::string::npos;
            EXPECT_EQ(W().orders, again ? 2 : 1);
            EXPECT_EQ(W().others, c.others);
            EXPECT_EQ(releases.count, c.releases);
            EXPECT_EQ(wheels.count, c.wheels);
            EXPECT_EQ(W().Field().Text(), QString::fromLatin1(c.text));
            EXPECT_EQ(W().Second().Text(), QString::fromLatin1(c.second));
        }
    }
}

// What waits for a handler is never delivered to a control, or a window, that the handler has
// hidden or disabled; a drop on a field hidden since the drag came over it is refused.
TEST_F(InputGuardTest, NothingWaitingReachesWhatTheHandlerHidOrDisabled) {
    struct Case {
        const char* name;
        std::function<void(GuardWindow& w)> during; // input made while the handler runs, then its changes
        const char* field;
        const char* second;
        int others;
    };
    const Case cases[] = {
        {"keys and a click for a window that the handler hides",
         [&](GuardWindow& w) {
             PostLetter(w, 'a', clock_);
             PostClick(w.OtherButton(), clock_);
             YieldAWhile();
             w.Hide();
         },
         "", "", 0},
        {"a drop on a field that the handler hides",
         [&](GuardWindow& w) {
             const DropAnswer answer = DropOn(*w.Field().Widget());
             EXPECT_TRUE(answer.accepted) << "the drag ends at once, as a copy";
             w.Field().SetVisible(false);
         },
         "", "", 0},
        // Qt takes the focus from a disabled field; the text has nowhere to go.
        {"input-method text in a field that the handler disables",
         [&](GuardWindow& w) {
             CommitText(*w.Field().Widget(), QStringLiteral("xy"));
             w.Field().SetEnabled(false);
         },
         "", "", 0},
        {"a drop on a field hidden after the drag came over it",
         [&](GuardWindow& w) {
             const DropAnswer answer = DropOn(*w.Field().Widget(), [&] { w.Field().SetVisible(false); });
             EXPECT_FALSE(answer.accepted);
             EXPECT_EQ(answer.action, Qt::IgnoreAction) << "the source is told";
         },
         "", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        W().others = 0;
        W().Field().SetText(QString());
        W().Second().SetText(QString());
        W().Field().SetFocus();
        clock_ += 3000;
        Calibrate();
        W().duringOrder = [&] { c.during(W()); };
        PostClick(W().OrderButton(), clock_);
        Flush();
        W().duringOrder = nullptr;
        Flush();
        EXPECT_EQ(W().Field().Text(), QString::fromLatin1(c.field));
        EXPECT_EQ(W().Second().Text(), QString::fromLatin1(c.second));
        EXPECT_EQ(W().others, c.others);
        W().Show();
        W().Field().SetVisible(true);
        W().Field().SetEnabled(true);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&W()));
        Flush();
    }
}

// Input made while a handler ran and still with the window system when it returns is held to the
// same rule: nothing reaches a window that the handler hid, nor one that a close request made
// before it has closed meanwhile. Nothing runs on a window after its Close event.
TEST_F(InputGuardTest, InputStillWithTheWindowSystemNeverReachesWhatWentFromView) {
    {
        SCOPED_TRACE("keys and a click, then the handler hides the window without yielding");
        W().others = 0;
        W().Field().SetText(QString());
        W().Field().SetFocus();
        Flush();
        W().duringOrder = [&] {
            PostLetter(W(), 'a', clock_);
            PostClick(W().OtherButton(), clock_);
            W().Hide();
        };
        PostClick(W().OrderButton(), clock_);
        Flush();
        W().duringOrder = nullptr;
        Flush();
        EXPECT_EQ(W().Field().Text(), QString());
        EXPECT_EQ(W().others, 0);
        W().Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&W()));
        Flush();
    }
    for (const bool yields : {false, true}) {
        SCOPED_TRACE(std::string("a close request, then keys and a click") +
                     (yields ? ", the request taken in by a yield" : ""));
        QPointer<GuardWindow> other = OpenAnother();
        ASSERT_TRUE(other->isVisible());
        Arrivals keys(*other->Field().Widget(), QEvent::KeyPress);
        Arrivals presses(other->OtherButton(), QEvent::MouseButtonPress);
        int closes = 0;
        int keysAtClose = -1;
        other->onClose = [&] {
            ++closes;
            keysAtClose = keys.count;
        };
        other->duringOrder = [&] {
            PostCloseRequest(*other);
            if (yields) YieldAWhile();
            PostLetter(*other, 'a', clock_);
            PostClick(other->OtherButton(), clock_);
        };
        PostClick(other->OrderButton(), clock_);
        Flush();
        EXPECT_TRUE(QTest::qWaitFor([&] { return closes > 0; }, 2000));
        Flush();
        EXPECT_EQ(closes, 1);
        EXPECT_EQ(keysAtClose, 0);
        EXPECT_EQ(keys.count, 0) << "no key after the Close event";
        EXPECT_EQ(presses.count, 0) << "no click after the Close event";
        delete other.data();
        clock_ += 100;
    }
}

// A handler that repaints a canvas again and again, yielding between, leaves one repaint waiting
// for it, however long it runs; the canvas's own drawing follows once it has returned.
TEST_F(InputGuardTest, ALongHandlersRepaintsOfACanvasWaitOnce) {
    fw::Canvas& panel = W().OtherButton();
    int paints = 0;
    panel.Paint = [&](fw::Canvas&, fw::Graphics&) { ++paints; };
    Flush();
    paints = 0;
    size_t waitingAtFirst = 0;
    size_t mostWaiting = 0;
    int paintsInside = -1;
    W().duringOrder = [&] {
        // The click's release waits too.
        for (int i = 0; i < 500; ++i) {
            panel.update();
            YieldAWhile();
            if (i == 0) waitingAtFirst = fw::WaitingForHandler();
            mostWaiting = std::max(mostWaiting, fw::WaitingForHandler());
        }
        paintsInside = paints;
    };
    PostClick(W().OrderButton(), clock_);
    Flush();
    W().duringOrder = nullptr;
    EXPECT_TRUE(QTest::qWaitFor([&] { return paints > 0; }, 2000));
    panel.Paint = nullptr;
    EXPECT_EQ(paintsInside, 0) << "no handler inside another";
    EXPECT_GE(waitingAtFirst, 1u) << "the repaint waits";
    EXPECT_EQ(mostWaiting, waitingAtFirst);
    EXPECT_EQ(fw::WaitingForHandler(), 0u);
}

// A key taken in by a yield, then a drop, then input-method text, all during one handler, reach
// the field in that order.
TEST_F(InputGuardTest, WaitingInputComesInTheOrderItWasMade) {
    W().Field().SetText(QString());
    W().Field().SetFocus();
    Flush();
    W().duringOrder = [&] {
        PostLetter(W(), 'a', clock_);
        YieldAWhile();
        EXPECT_TRUE(DropOn(*W().Field().Widget()).accepted);
        CommitText(*W().Field().Widget(), QStringLiteral("m"));
    };
    PostClick(W().OrderButton(), clock_);
    Flush();
    W().duringOrder = nullptr;
    Flush();
    EXPECT_EQ(W().Field().Text(), QStringLiteral("axym"));
}

// The close box clicked while a handler runs closes the window once the handler has returned,
// with its Close event, after what was typed before it; also when the handler ends with a box.
TEST_F(InputGuardTest, ACloseRequestMadeDuringAHandlerClosesTheWindowAfterIt) {
    for (const bool box : {false, true}) {
        for (const bool yields : {false, true}) {
            SCOPED_TRACE(std::string(box ? "a box at the handler's end" : "no box") +
                         (yields ? ", the handler yielding" : ""));
            QPointer<GuardWindow> other = OpenAnother();
            ASSERT_TRUE(other->isVisible());
            int closedInside = -1;
            int closes = 0;
            QString typedWhenClosed;
            other->onClose = [&] {
                ++closes;
                typedWhenClosed = other->Field().Text();
            };
            other->duringOrder = [&] {
                PostLetter(*other, 'a', clock_);
                PostCloseRequest(*other);
                if (yields) YieldAWhile();
                if (box) AnsweredBox();
                closedInside = closes;
            };
            PostClick(other->OrderButton(), clock_);
            Flush();
            EXPECT_TRUE(QTest::qWaitFor([&] { return closes > 0; }, 2000));
            Flush();
            EXPECT_EQ(closedInside, 0) << "no Close event inside the handler";
            EXPECT_EQ(closes, 1);
            EXPECT_EQ(typedWhenClosed, QStringLiteral("a"));
            EXPECT_TRUE(other.isNull()) << "closed and gone";
            delete other.data();
            clock_ += 100;
        }
    }
}

// Typed faster than the field's key handler runs, each key made while the handler of the one
// ahead of it runs: none is lost, also when the handler yields.
TEST_F(InputGuardTest, ABurstOfKeysDuringAStretchedKeyHandlerReachesTheFieldWhole) {
    const QString burst = QStringLiteral("thequickbrownfoxjumpsoverthelazydogsabcd");
    ASSERT_EQ(burst.size(), 40);
    for (const bool yields : {false, true}) {
        SCOPED_TRACE(yields ? "the key handler yielding" : "a plain key handler");
        W().Field().SetText(QString());
        W().Field().SetFocus();
        int keys = 0;
        qsizetype typed = 0;
        W().Field().KeyDown = [&](fw::TextField&, const QString&) {
            ++keys;
            // The next key is made while this one's handler runs.
            if (++typed < burst.size()) PostLetter(W(), burst[typed].toLatin1(), clock_ + 1);
            clock_ += 6;
            if (yields) YieldAWhile();
            return false;
        };
        PostLetter(W(), burst[0].toLatin1(), clock_);
        EXPECT_TRUE(QTest::qWaitFor([&] { return keys == 40; }, 5000));
        Flush();
        EXPECT_EQ(keys, 40);
        EXPECT_EQ(W().Field().Text(), burst);
        W().Field().KeyDown = nullptr;
        clock_ += 10;
        Calibrate();
    }
}

TEST_F(InputGuardTest, AClickMadeDuringAPaintHandlerComesAfterIt) {
    fw::Canvas& panel = W().OrderButton();
    int paints = 0;
    int othersInside = -1;
    panel.Paint = [&](fw::Canvas&, fw::Graphics&) {
        ++paints;
        PostClick(W().OtherButton(), clock_ + 20);
        clock_ += 50;
        othersInside = W().others;
    };
    panel.repaint();
    panel.Paint = nullptr;
    Flush();
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(othersInside, 0);
    EXPECT_EQ(W().others, 1);
}

// The handler's own boxes answer the user: a real click through the window system on their
// button closes them, while Qt discards a click on the window behind them. A click made right
// after the box has gone is delivered, although the handler had run past a second before it.
TEST_F(InputGuardTest, BoxesAndDialogsOpenedByAHandlerTakeInput) {
    struct Case {
        const char* name;
        std::function<int(QWidget& owner)> show; // shows the box modally, gives its result
        std::function<QAbstractButton*(QWidget& box)> button;
        int result;
    };
    const Case cases[] = {
        {"message box", [](QWidget&) { return fw::MsgBox(QStringLiteral("Order placed.")); },
         [](QWidget& box) { return static_cast<QMessageBox&>(box).button(QMessageBox::Ok); }, fw::kMsgBoxOK},
        {"dialog owned by the window",
         [](QWidget& owner) {
             QDialog dialog(&owner);
             auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &dialog);
             (new QVBoxLayout(&dialog))->addWidget(buttons);
             QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
             return dialog.exec();
         },
         [](QWidget& box) { return box.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok); },
         QDialog::Accepted},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        W().others = 0;
        bool stuck = false;
        int result = -1;
        QObject answering; // the box's answer goes with the case
        W().duringOrder = [&] {
            clock_ += 1500;
            QTimer::singleShot(0, &answering, [&] {
                QWidget* box = QApplication::activeModalWidget();
                ASSERT_NE(box, nullptr);
                ASSERT_TRUE(QTest::qWaitForWindowExposed(box));
                // The window behind does not keep the focus while the box is up.
                W().activateWindow();
                EXPECT_TRUE(QTest::qWaitFor([box] { return box->isActiveWindow(); }, 2000));
                WindowSystemClick(W().OtherButton());
                QAbstractButton* ok = c.button(*box);
                QTest::mouseClick(box->windowHandle(), Qt::LeftButton, Qt::NoModifier, ok->mapTo(box, ok->rect().center()));
            });
            // Only if the click never arrives.
            QTimer fallback;
            fallback.setSingleShot(true);
            QObject::connect(&fallback, &QTimer::timeout, &fallback, [&] {
                if (QWidget* box = QApplication::activeModalWidget()) {
                    stuck = true;
                    box->close();
                }
            });
            fallback.start(3000);
            result = c.show(W());
            clock_ += 10;
            PostClick(W().OtherButton(), clock_);
            clock_ += 10;
        };
        WindowSystemClick(W().OrderButton());
        W().duringOrder = nullptr;
        Flush();
        EXPECT_FALSE(stuck) << "the box took no click";
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(W().others, 1) << "only the click made after the box";
    }
}

// The field's LostFocus runs before the handler of the click or key that moved the focus, so
// the tick box's handler sees what the focus loss made of the field. A tap (press and release
// made together) still ticks the box although LostFocus ran in between.
TEST_F(InputGuardTest, AFocusLossRunsBeforeTheHandlerOfTheInputThatCausedIt) {
    QStringList seen;
    W().Field().LostFocus = [&](fw::TextField& field) {
        clock_ += 5;
        field.SetText(field.Text().toUpper());
        seen << QStringLiteral("lost");
    };
    W().Box().Action = [&](fw::CheckBox&) { seen << QStringLiteral("action ") + W().Field().Text(); };
    struct Case {
        const char* name;
        std::function<void()> input;
        QStringList expected;
    };
    const Case cases[] = {
        {"a tap on the tick box, queued", [&] { PostClick(*W().Box().Widget(), clock_); }, {"lost", "action ABC"}},
        {"a click through the window system", [&] { WindowSystemClick(*W().Box().Widget()); }, {"lost", "action ABC"}},
        {"the Tab key", [&] { PostKey(W(), Qt::Key_Tab, QStringLiteral("\t"), clock_); }, {"lost"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        seen.clear();
        clock_ += 100;
        W().Field().SetText(QStringLiteral("abc"));
        W().Field().SetFocus();
        W().Box().SetValue(false);
        Flush();
        ASSERT_TRUE(QTest::qWaitFor([&] { return W().Field().Widget()->hasFocus(); }, 2000));
        Calibrate();
        c.input();
        Flush();
        EXPECT_EQ(seen, c.expected);
        EXPECT_FALSE(W().Field().Widget()->hasFocus());
    }
    W().Field().LostFocus = nullptr;
    W().Box().Action = nullptr;
}

// A focus loss that a handler causes (as a message box it opens takes the focus) is part of
// that handler and runs at once inside it.
TEST_F(InputGuardTest, AFocusLossThatAHandlerCausesRunsInsideIt) {
    W().Field().SetFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return W().Field().Widget()->hasFocus(); }, 2000));
    int lost = 0;
    int lostInside = -1;
    W().Field().LostFocus = [&](fw::TextField&) { ++lost; };
    W().duringOrder = [&] {
        W().Second().SetFocus();
        lostInside = lost;
    };
    WindowSystemClick(W().OrderButton());
    Flush();
    W().Field().LostFocus = nullptr;
    EXPECT_EQ(lostInside, 1);
    EXPECT_EQ(lost, 1);
}

// An object whose deletion was asked for deeper in the handler's own caller (a menu that closes
// in its own mouse handling, then triggers the action that runs the handler) outlives the
// yields of that handler and goes once it has returned.
TEST_F(InputGuardTest, TheYieldNeverDeletesAnObjectWhoseEventHandlingIsOnTheStack) {
    class Closing : public QObject {
    public:
        bool event(QEvent* e) override {
            if (e->type() == QEvent::User) {
                deleteLater();
                return true;
            }
            return QObject::event(e);
        }
    };
    QPointer<QObject> menu = new Closing;
    bool aliveAfterYield = false;
    bool ran = false;
    // As in the program, the handler runs from the event loop.
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [&] {
        ran = fw::RunHandler([&] {
            QEvent close(QEvent::User);
            QCoreApplication::sendEvent(menu, &close);
            YieldAWhile();
            aliveAfterYield = !menu.isNull();
        });
        loop.quit();
    });
    loop.exec();
    ASSERT_TRUE(ran);
    EXPECT_TRUE(aliveAfterYield);
    Flush();
    EXPECT_TRUE(menu.isNull()) << "deleted once the handler has returned";
}

} // namespace
