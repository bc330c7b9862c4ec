// The handler guard against user input: clicks and keys made while a handler runs are dropped,
// also when they are still queued as it returns, while message boxes and dialogs keep working.

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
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

using fw::RecordBuilder;
using fw::RecordClass;

namespace {

// Two picture buttons and a text field.
class GuardWindow : public fw::Window {
public:
    int orders = 0;
    int others = 0;
    std::function<void()> duringOrder;

    fw::Canvas& OrderButton() const { return Find<fw::Canvas>("OrderButton"); }
    fw::Canvas& OtherButton() const { return Find<fw::Canvas>("OtherButton"); }
    fw::TextField& Field() const { return Find<fw::TextField>("Field"); }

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
        NewControl<fw::TextField>("Field").ApplyRecord(RecordBuilder(RecordClass::TextField)
            .Set("Left", 110).Set("Top", 10).Set("Width", 100).Set("Height", 24).Build());
    }
};

QPoint CentreInWindow(const QWidget& control) { return control.mapTo(control.window(), control.rect().center()); }

// A click as the window system queues it: press and release posted to the window.
void PostClick(const QWidget& control) {
    QWindow* window = control.window()->windowHandle();
    const QPointF local = CentreInWindow(control);
    const QPointF global = control.window()->mapToGlobal(local);
    QCoreApplication::postEvent(window, new QMouseEvent(QEvent::MouseButtonPress, local, local, global,
                                                        Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(window, new QMouseEvent(QEvent::MouseButtonRelease, local, local, global,
                                                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
}

void PostKey(const QWidget& window, char key) {
    const auto code = Qt::Key_A + (key - 'a');
    QCoreApplication::postEvent(window.windowHandle(), new QKeyEvent(QEvent::KeyPress, code, Qt::NoModifier, QString(QChar(key))));
    QCoreApplication::postEvent(window.windowHandle(), new QKeyEvent(QEvent::KeyRelease, code, Qt::NoModifier, QString(QChar(key))));
}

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

class InputGuardTest : public ::testing::Test {
protected:
    void SetUp() override {
        window_ = std::make_unique<GuardWindow>();
        window_->Build();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        Flush();
    }
    void TearDown() override {
        window_->Close();
        window_.reset();
        Flush();
    }
    GuardWindow& W() { return *window_; }

private:
    std::unique_ptr<GuardWindow> window_;
};

TEST_F(InputGuardTest, InputMadeDuringAHandlerIsNeverDeliveredLate) {
    struct Case {
        const char* name;
        std::function<void(GuardWindow&)> input; // made while the order button's handler runs
        int presses;                             // presses and keys it aims at the window
    };
    const Case cases[] = {
        {"a click on another button, queued", [](GuardWindow& w) { PostClick(w.OtherButton()); }, 1},
        {"a second click on the order button, queued", [](GuardWindow& w) { PostClick(w.OrderButton()); }, 1},
        {"two keys into the field, queued", [](GuardWindow& w) {
             PostKey(w, 'x');
             PostKey(w, 'y');
         }, 2},
        {"a click through the window system", [](GuardWindow& w) { WindowSystemClick(w.OtherButton()); }, 1},
        {"a click sent to the button", [](GuardWindow& w) { QTest::mouseClick(&w.OtherButton(), Qt::LeftButton); }, 0},
    };
    for (const Case& c : cases) {
        for (const bool yields : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (yields ? ", the handler yielding" : ""));
            W().orders = W().others = 0;
            W().Field().SetText(QString());
            W().Field().SetFocus();
            QueueProbe probe(W().windowHandle());
            W().duringOrder = [&] {
                probe.taken = 0;
                c.input(W());
                if (!yields) return;
                // As the order exchange waits: yielding until the queued input has come out.
                QElapsedTimer waited;
                waited.start();
                while (probe.taken < c.presses && waited.elapsed() < 2000) fw::DoEvents();
            };
            WindowSystemClick(W().OrderButton());
            W().duringOrder = nullptr;
            if (yields) {
                EXPECT_EQ(probe.taken, c.presses) << "the yield took the queued input";
            }
            Flush();
            EXPECT_EQ(probe.taken, c.presses) << "nothing is left in the queue";
            EXPECT_EQ(W().orders, 1);
            EXPECT_EQ(W().others, 0);
            EXPECT_EQ(W().Field().Text(), QString());
        }
    }
    // The same route outside any handler delivers.
    PostClick(W().OtherButton());
    PostKey(W(), 'z');
    Flush();
    EXPECT_EQ(W().others, 1);
    EXPECT_EQ(W().Field().Text(), QStringLiteral("z"));
}

TEST_F(InputGuardTest, AClickQueuedDuringAPaintHandlerIsDropped) {
    fw::Canvas& panel = W().OrderButton();
    int paints = 0;
    panel.Paint = [&](fw::Canvas&, fw::Graphics&) {
        ++paints;
        PostClick(W().OtherButton());
    };
    panel.repaint();
    Flush();
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(W().others, 0);
    panel.Paint = nullptr;
    PostClick(W().OtherButton());
    Flush();
    EXPECT_EQ(W().others, 1) << "input after the paint is delivered";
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
        EXPECT_FALSE(stuck) << "the box took no click";
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(W().others, 0);
    }
}

} // namespace
