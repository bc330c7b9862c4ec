// The handler guard against user input: input is judged by when it was made. Clicks and keys
// made while a handler ran are dropped, whenever they are delivered; input made before a
// handler began comes after it, in order. Message boxes and dialogs keep working, and a focus
// loss runs before the handler of the click that caused it.

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "framework/Application.h"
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

// Counts the user input that leaves the queue for the window, before any filter drops it.
class QueueProbe : public QObject {
public:
    explicit QueueProbe(const QWindow* window) : window_(window) { qApp->installEventFilter(this); }
    int taken = 0;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (receiver == window_ && (type == QEvent::MouseButtonPress || type == QEvent::KeyPress)) ++taken;
        return false;
    }

private:
    const QWindow* window_;
};

void Flush() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Yields as the order exchange's wait does, for a little real time.
void YieldAWhile() {
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 20) fw::DoEvents();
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

    ManualInputClock input_;
    int64_t& clock_ = input_.now;

private:
    std::unique_ptr<GuardWindow> window_;
};

TEST_F(InputGuardTest, InputIsJudgedByWhenItWasMade) {
    // Times from the moment the order button's click is made, at 0; its handler runs from 10
    // to 500.
    using Input = std::function<void(GuardWindow&, int64_t t0)>;
    struct Case {
        const char* name;
        Input before; // made from 1 to 5, before the handler began
        Input during; // made from 100 to 499, while it ran
        int orders;
        int others;
        const char* text;
    };
    const Input none = [](GuardWindow&, int64_t) {};
    const Case cases[] = {
        {"keys made before the handler began come after it, in order",
         [](GuardWindow& w, int64_t t0) {
             PostLetter(w, 'a', t0 + 1);
             PostLetter(w, 'b', t0 + 2);
             PostLetter(w, 'c', t0 + 4);
         },
         none, 1, 0, "abc"},
        {"a click made before the handler began comes after it",
         [](GuardWindow& w, int64_t t0) { PostClick(w.OtherButton(), t0 + 5); }, none, 1, 1, ""},
        {"a click made during the handler is dropped", none,
         [](GuardWindow& w, int64_t t0) { PostClick(w.OtherButton(), t0 + 100); }, 1, 0, ""},
        {"a second click on the order button places no second order", none,
         [](GuardWindow& w, int64_t t0) { PostClick(w.OrderButton(), t0 + 100); }, 1, 0, ""},
        {"keys made during the handler are dropped", none,
         [](GuardWindow& w, int64_t t0) {
             PostLetter(w, 'x', t0 + 100);
             PostLetter(w, 'y', t0 + 499);
         },
         1, 0, ""},
        {"input from before and from during, mixed",
         [](GuardWindow& w, int64_t t0) {
             PostLetter(w, 'a', t0 + 1);
             PostClick(w.OtherButton(), t0 + 2);
         },
         [](GuardWindow& w, int64_t t0) {
             PostLetter(w, 'x', t0 + 100);
             PostClick(w.OtherButton(), t0 + 200);
         },
         1, 1, "a"},
        {"a click through the window system during the handler", none,
         [](GuardWindow& w, int64_t) { WindowSystemClick(w.OtherButton()); }, 1, 0, ""},
        {"a click sent straight to a control during the handler", none,
         [](GuardWindow& w, int64_t) { QTest::mouseClick(&w.OtherButton(), Qt::LeftButton); }, 1, 0, ""},
    };
    for (const Case& c : cases) {
        for (const bool yields : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (yields ? ", the handler yielding" : ""));
            W().orders = W().others = 0;
            W().Field().SetText(QString());
            W().Field().SetFocus();
            const int64_t t0 = clock_ += 1000;
            Calibrate();
            QString textInside = QStringLiteral("unset");
            int othersInside = -1;
            W().duringOrder = [&] {
                clock_ = t0 + 500;
                c.during(W(), t0);
                if (yields) YieldAWhile();
                textInside = W().Field().Text();
                othersInside = W().others;
            };
            PostClick(W().OrderButton(), t0);
            clock_ = t0 + 5;
            c.before(W(), t0);
            clock_ = t0 + 10;
            QueueProbe probe(W().windowHandle());
            Flush();
            W().duringOrder = nullptr;
            clock_ = t0 + 600;
            Flush();
            EXPECT_EQ(textInside, QString()) << "nothing reaches the field inside the handler";
            EXPECT_EQ(othersInside, 0) << "no handler runs inside another";
            EXPECT_EQ(W().orders, c.orders);
            EXPECT_EQ(W().others, c.others);
            EXPECT_EQ(W().Field().Text(), QString::fromLatin1(c.text));
            if (yields) {
                EXPECT_GT(probe.taken, 0) << "the queue was read";
            }
        }
    }
    // Input made after the handler ended arrives.
    clock_ += 1000;
    PostClick(W().OtherButton(), clock_);
    PostLetter(W(), 'z', clock_);
    Flush();
    EXPECT_EQ(W().others, 1);
    EXPECT_EQ(W().Field().Text(), QStringLiteral("z"));
}

// Typed faster than the field's key handler runs: every key was made before the handler of the
// key ahead of it began, so none is lost, also when the handler yields.
TEST_F(InputGuardTest, ABurstOfKeysPostedAtOnceReachesTheFieldWhole) {
    const QString burst = QStringLiteral("thequickbrownfoxjumpsoverthelazydogsabcd");
    ASSERT_EQ(burst.size(), 40);
    for (const bool yields : {false, true}) {
        SCOPED_TRACE(yields ? "the key handler yielding" : "a plain key handler");
        W().Field().SetText(QString());
        W().Field().SetFocus();
        int keys = 0;
        W().Field().KeyDown = [&](fw::TextField&, const QString&) {
            ++keys;
            clock_ += 3; // each key takes the handler a while
            if (yields) YieldAWhile();
            return false;
        };
        const int64_t made = clock_;
        for (QChar letter : burst) PostLetter(W(), letter.toLatin1(), made);
        EXPECT_TRUE(QTest::qWaitFor([&] { return keys == 40; }, 5000));
        Flush();
        EXPECT_EQ(keys, 40);
        EXPECT_EQ(W().Field().Text(), burst);
        W().Field().KeyDown = nullptr;
        clock_ += 10;
        Calibrate();
    }
}

TEST_F(InputGuardTest, AClickMadeDuringAPaintHandlerIsDropped) {
    fw::Canvas& panel = W().OrderButton();
    int paints = 0;
    panel.Paint = [&](fw::Canvas&, fw::Graphics&) {
        ++paints;
        clock_ += 50;
        PostClick(W().OtherButton(), clock_ - 20);
    };
    panel.repaint();
    Flush();
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(W().others, 0);
    panel.Paint = nullptr;
    clock_ += 10;
    PostClick(W().OtherButton(), clock_);
    Flush();
    EXPECT_EQ(W().others, 1) << "input made after the paint is delivered";
}

// The handler's own boxes answer the user: a real click through the window system on their
// button closes them, while a click on the window behind them is dropped.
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
        W().duringOrder = [&] {
            QTimer::singleShot(0, [&] {
                QWidget* box = QApplication::activeModalWidget();
                ASSERT_NE(box, nullptr);
                ASSERT_TRUE(QTest::qWaitForWindowExposed(box));
                QTest::mouseClick(&W().OtherButton(), Qt::LeftButton);
                QAbstractButton* ok = c.button(*box);
                QTest::mouseClick(box->windowHandle(), Qt::LeftButton, Qt::NoModifier, ok->mapTo(box, ok->rect().center()));
            });
            // Only if the click never arrives.
            QTimer fallback;
            fallback.setSingleShot(true);
            QObject::connect(&fallback, &QTimer::timeout, [&] {
                if (QWidget* box = QApplication::activeModalWidget()) {
                    stuck = true;
                    box->close();
                }
            });
            fallback.start(3000);
            result = c.show(W());
        };
        WindowSystemClick(W().OrderButton());
        W().duringOrder = nullptr;
        Flush();
        EXPECT_FALSE(stuck) << "the box took no click";
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(W().others, 0);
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
    fw::RunHandler([&] {
        QEvent close(QEvent::User);
        QCoreApplication::sendEvent(menu, &close);
        YieldAWhile();
        aliveAfterYield = !menu.isNull();
    });
    EXPECT_TRUE(aliveAfterYield);
    Flush();
    EXPECT_TRUE(menu.isNull()) << "deleted once the handler has returned";
}

} // namespace
