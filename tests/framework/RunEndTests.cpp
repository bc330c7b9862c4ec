// The run ends the orderly way when no window of the program is left on view, on a quit of the
// system or the session, and on the signals that end a session: every window, hidden ones too,
// closes with its Close event once the running handler has returned, or at once from a box or
// dialog that is up or from a yield of the handler, without going back into the handler. Once
// the end is asked for, no handler starts and what the person does goes nowhere, but for what
// was typed before, which reaches its field through the field's key filter. A later signal never
// cuts the end short; a signal ignored when the run began stays ignored.

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <thread>
#include <unistd.h>
#include <vector>

#include "framework/Application.h"
#include "framework/MsgBox.h"
#include "framework/PropertyRecord.h"
#include "framework/Window.h"
#include "support/ChildTest.h"
#include "support/DefaultEndSignals.h"
#include "support/MadeInput.h"

using fw::RecordBuilder;
using fw::RecordClass;

namespace {

// The Close events of the run's two windows, and how many had run when a handler of the test
// came to its end.
struct Tally {
    int shownCloses = 0;
    int hiddenCloses = 0;
    int closesInsideTheHandler = -1;
    int Closes() const { return shownCloses + hiddenCloses; }
};

// A window with two buttons, two text fields and a tick box, which counts its Close events and
// can say them to the test that started its process. The first field's key filter refuses digits.
class EndWindow : public fw::Window {
public:
    EndWindow(bool visible, int& closes) : visible_(visible), closes_(closes) {}
    std::function<void()> onClick;
    int otherClicks = 0;
    int ticks = 0;
    int lostFocus = 0;
    const char* sayOnClose = nullptr;
    std::function<void(EndWindow&)> onClose;

    fw::Canvas& Button() const { return Find<fw::Canvas>("Button"); }
    fw::Canvas& Other() const { return Find<fw::Canvas>("Other"); }
    fw::TextField& Field() const { return Find<fw::TextField>("Field"); }
    fw::TextField& Field2() const { return Find<fw::TextField>("Field2"); }
    fw::CheckBox& Tick() const { return Find<fw::CheckBox>("Tick"); }

protected:
    void Layout() override {
        ApplyWindowRecord(RecordBuilder(RecordClass::Window)
                              .Set("Width", 240).Set("Height", 80).Set("Visible", visible_).Build());
    }
    void CreateControls() override {
        const auto button = [this](const char* name, int left) -> fw::Canvas& {
            auto& canvas = NewControl<fw::Canvas>(name);
            canvas.ApplyRecord(RecordBuilder(RecordClass::Canvas)
                                   .Set("Left", left).Set("Top", 10).Set("Width", 40).Set("Height", 40).Build());
            return canvas;
        };
        button("Button", 10).MouseDown = [this](fw::Canvas&, int, int) {
            if (onClick) onClick();
            return true;
        };
        button("Other", 60).MouseDown = [this](fw::Canvas&, int, int) {
            ++otherClicks;
            return true;
        };
        const auto field = [this](const char* name, int top) -> fw::TextField& {
            auto& f = NewControl<fw::TextField>(name);
            f.ApplyRecord(RecordBuilder(RecordClass::TextField)
                              .Set("Left", 110).Set("Top", top).Set("Width", 100).Set("Height", 24).Build());
            return f;
        };
        auto& first = field("Field", 10);
        first.KeyDown = [](fw::TextField&, const QString& key) { return key.size() == 1 && key[0].isDigit(); };
        first.LostFocus = [this](fw::TextField&) { ++lostFocus; };
        field("Field2", 40);
        auto& tick = NewControl<fw::CheckBox>("Tick");
        tick.ApplyRecord(RecordBuilder(RecordClass::CheckBox)
                             .Set("Left", 10).Set("Top", 55).Set("Width", 20).Set("Height", 20).Build());
        tick.Action = [this](fw::CheckBox&) { ++ticks; };
    }
    void Event_Close() override {
        if (onClose) onClose(*this);
        ++closes_;
        if (sayOnClose) SayToParent(sayOnClose);
    }

private:
    bool visible_;
    int& closes_;
};

// A handler's loop, yielding as the program's loops do.
void YieldFor(int milliseconds) {
    QElapsedTimer running;
    running.start();
    while (running.elapsed() < milliseconds) fw::DoEvents();
}

// A yield that processes what has come, however little time the process gets: as after a rest.
void YieldNow() {
    fw::YieldAfterRest();
    fw::DoEvents();
}

// A handler busy without a yield: nothing is processed meanwhile.
void BusyFor(int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

using Act = std::function<void(EndWindow& shown, EndWindow& hidden, Tally& tally)>;

// The framework's run with a window on view and a hidden one; `act` runs once the loop runs.
int RunWithTwoWindows(Tally& tally, const Act& act) {
    // Only if the run would go on: it ends in a few milliseconds otherwise.
    QObject fallback;
    QTimer::singleShot(10000, &fallback, [] { QCoreApplication::exit(99); });
    return fw::RunEventLoop([&] {
        auto* hidden = new EndWindow(false, tally.hiddenCloses);
        hidden->Build();
        auto* shown = new EndWindow(true, tally.shownCloses);
        shown->Build();
        QTimer::singleShot(0, shown, [&, shown, hidden] { act(*shown, *hidden, tally); });
    });
}

// `during` runs as the handler of a click on the window's button; the closes it saw are noted.
void ClickRunning(EndWindow& window, Tally& tally, const std::function<void()>& during) {
    window.onClick = [&tally, during] {
        during();
        tally.closesInsideTheHandler = tally.Closes();
    };
    QTest::mouseClick(&window.Button(), Qt::LeftButton);
}

class RunEndTest : public ::testing::Test {
protected:
    DefaultEndSignals endSignals;
    void TearDown() override {
        for (fw::Window* w : fw::AllWindows()) w->Close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(RunEndTest, HidingTheLastWindowOnViewEndsTheRun) {
    struct Case {
        const char* name;
        Act act;
        bool byAHandler;
    };
    const Case cases[] = {
        {"hidden from the loop", [](EndWindow& shown, EndWindow&, Tally&) { shown.Hide(); }, false},
        {"hidden by a handler, which goes on",
         [](EndWindow& shown, EndWindow&, Tally& tally) {
             ClickRunning(shown, tally, [&shown] {
                 shown.Hide();
                 YieldFor(30);
             });
         },
         true},
        {"hidden while the other is shown, then that one closed",
         [](EndWindow& shown, EndWindow& hidden, Tally& tally) {
             ClickRunning(shown, tally, [&] {
                 shown.Hide();
                 hidden.Show();
             });
             QTimer::singleShot(50, &hidden, [&hidden] {
                 EXPECT_EQ(fw::AllWindows().size(), 2u) << "a window on view keeps the run going";
                 hidden.Close();
             });
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tally tally;
        EXPECT_EQ(RunWithTwoWindows(tally, c.act), 0);
        EXPECT_EQ(tally.shownCloses, 1);
        EXPECT_EQ(tally.hiddenCloses, 1);
        if (c.byAHandler) {
            EXPECT_EQ(tally.closesInsideTheHandler, 0) << "no Close event inside the handler";
        }
        EXPECT_TRUE(fw::AllWindows().empty());
    }
}

TEST_F(RunEndTest, EachEndSignalClosesEveryWindowAfterTheRunningHandler) {
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        for (const bool inHandler : {false, true}) {
            SCOPED_TRACE("signal " + std::to_string(signal) + (inHandler ? ", raised inside a busy handler" : ""));
            struct sigaction before = {};
            ASSERT_EQ(sigaction(signal, nullptr, &before), 0);
            Tally tally;
            const int status = RunWithTwoWindows(tally, [&](EndWindow& shown, EndWindow& hidden, Tally& t) {
                // The Close events yield, as the order form's does: the closing's own yields end
                // nothing.
                shown.onClose = hidden.onClose = [](EndWindow&) { YieldNow(); };
                if (!inHandler) {
                    std::raise(signal);
                    return;
                }
                ClickRunning(shown, t, [signal] {
                    std::raise(signal);
                    BusyFor(30);
                });
            });
            EXPECT_EQ(status, 128 + signal);
            EXPECT_EQ(tally.shownCloses, 1);
            EXPECT_EQ(tally.hiddenCloses, 1);
            if (inHandler) {
                EXPECT_EQ(tally.closesInsideTheHandler, 0) << "no Close event inside the handler";
            }
            EXPECT_TRUE(fw::AllWindows().empty());
            struct sigaction after = {};
            ASSERT_EQ(sigaction(signal, nullptr, &after), 0);
            EXPECT_EQ(after.sa_handler, before.sa_handler) << "the signal's handling is given back after the run";
        }
    }
}

// The session manager's end of the session asks for a quit as the program's own event.
TEST_F(RunEndTest, AQuitOfTheSessionDuringABusyHandlerWaitsForIt) {
    Tally tally;
    const int status = RunWithTwoWindows(tally, [](EndWindow& shown, EndWindow&, Tally& t) {
        ClickRunning(shown, t, [] {
            QEvent quit(QEvent::Quit);
            QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
            BusyFor(30);
        });
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(tally.closesInsideTheHandler, 0);
    EXPECT_EQ(tally.shownCloses, 1);
    EXPECT_EQ(tally.hiddenCloses, 1);
}

// Once the person has closed the last window, a signal that comes while the windows left close
// still gives its status.
TEST_F(RunEndTest, ASignalDuringTheClosingAfterTheLastWindowGivesItsStatus) {
    Tally tally;
    const int status = RunWithTwoWindows(tally, [](EndWindow& shown, EndWindow& hidden, Tally&) {
        hidden.onClose = [](EndWindow&) { std::raise(SIGTERM); };
        shown.Close();
    });
    EXPECT_EQ(status, 128 + SIGTERM);
    EXPECT_EQ(tally.shownCloses, 1);
    EXPECT_EQ(tally.hiddenCloses, 1);
}

// The end asked for as the case says: a signal named at its start, or the session's quit.
void AskForTheEnd(const QString& how) {
    if (how.startsWith(QLatin1String("session quit"))) {
        QEvent quit(QEvent::Quit);
        QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
    } else if (how.startsWith(QLatin1String("SIGHUP"))) {
        std::raise(SIGHUP);
    } else if (how.startsWith(QLatin1String("SIGINT"))) {
        std::raise(SIGINT);
    } else {
        std::raise(SIGTERM);
    }
}

// Says how the child's run ended, and with what the window on view held at its close.
void SayTheEnd(int status) { SayToParent(("the run ended with " + std::to_string(status)).c_str()); }
void SayTheField(EndWindow& w) {
    SayToParent(("the field held \"" + w.Field().Text().toStdString() + "\" and " + std::to_string(w.otherClicks) +
                 " other clicks")
                    .c_str());
}

// In a child: the windows say their closes and what the window on view holds then; keys go to
// its first field.
void ReadyToType(EndWindow& shown, EndWindow& hidden, const ManualInputClock& clock) {
    shown.onClose = SayTheField;
    shown.sayOnClose = "closed the window on view";
    hidden.sayOnClose = "closed the hidden window";
    shown.Field().SetFocus();
    clock.Calibrate(shown);
}

// In a child: the run with its windows ready to type into; `during` is the handler of a click.
void RunTypingChild(const std::function<void(EndWindow& shown, ManualInputClock& clock)>& during) {
    const DefaultEndSignals endSignals;
    ManualInputClock clock;
    Tally tally;
    RunWithTwoWindows(tally, [&](EndWindow& shown, EndWindow& hidden, Tally& t) {
        ReadyToType(shown, hidden, clock);
        ClickRunning(shown, t, [&] { during(shown, clock); });
    });
    SayToParent("the run went on");
}

// Runs the child RunEndChild.DISABLED_<child> with its case named in the environment.
ChildEnd RunEndCase(const char* child, const char* name) {
    return RunChildTest(QStringLiteral("RunEndChild.DISABLED_") + QLatin1String(child),
                        {{QStringLiteral("ORT_END_CASE"), QString::fromLatin1(name)}});
}

// Whether the child ended by itself within its time, with `status`.
::testing::AssertionResult EndedWith(const ChildEnd& end, int status) {
    if (end.finished && !end.crashed && end.status == status) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << (!end.finished ? "it did not end" : end.crashed ? "it crashed" : "it ended with ")
                                         << (end.finished && !end.crashed ? std::to_string(end.status) : std::string())
                                         << ", not " << status << "; the child said:\n" << end.output.toStdString();
}

// Later signals while the run ends: the child reads its case from the environment. The handler is
// busy without a yield, so that the end waits for it.
struct LaterSignals {
    const char* name;
    int first;
    int second;
    int secondAfterMs; // how long after the first the second comes; -1: both at once, from outside
    int status;        // 0: the second ends the process at once
};
const LaterSignals kLaterSignals[] = {
    {"SIGTERM then SIGHUP", SIGTERM, SIGHUP, 0, 128 + SIGTERM},
    {"SIGTERM then SIGTERM", SIGTERM, SIGTERM, 200, 128 + SIGTERM},
    {"SIGHUP, then SIGTERM 200 ms later", SIGHUP, SIGTERM, 200, 128 + SIGHUP},
    // Both wait while the process is stopped, and the system hands SIGHUP over first; a logout
    // sends SIGTERM first.
    {"SIGTERM and SIGHUP at once", SIGTERM, SIGHUP, -1, 128 + SIGTERM},
    {"SIGTERM, then SIGHUP once the end has hung for 5 s", SIGTERM, SIGHUP, 5300, 0},
};

// Both signals at once: another process stops this one, sends them and lets it go on. Threads that
// only wait stand for the threads of a program on a real display, on which a signal may be handled.
void BothAtOnce(int first, int second) {
    std::vector<std::thread> waiting;
    for (int i = 0; i < 4; ++i) waiting.emplace_back([] { BusyFor(300); });
    const std::string pid = std::to_string(::getpid());
    const std::string sender = "kill -STOP " + pid + "; kill -" + std::to_string(first) + " " + pid + "; kill -" +
                               std::to_string(second) + " " + pid + "; kill -CONT " + pid;
    std::system(("(" + sender + ") &").c_str());
    BusyFor(200);
    for (std::thread& thread : waiting) thread.join();
}

TEST(RunEndChild, DISABLED_LaterSignals) {
    const QString name = qEnvironmentVariable("ORT_END_CASE");
    const LaterSignals* c = nullptr;
    for (const LaterSignals& each : kLaterSignals)
        if (name == QLatin1String(each.name)) c = &each;
    ASSERT_NE(c, nullptr);
    const DefaultEndSignals endSignals;
    Tally tally;
    const int status = RunWithTwoWindows(tally, [c](EndWindow& shown, EndWindow& hidden, Tally& t) {
        shown.sayOnClose = "closed the window on view";
        hidden.sayOnClose = "closed the hidden window";
        ClickRunning(shown, t, [c] {
            if (c->secondAfterMs < 0) {
                BothAtOnce(c->first, c->second);
            } else {
                std::raise(c->first);
                BusyFor(c->secondAfterMs);
                std::raise(c->second);
                BusyFor(50);
            }
            SayToParent("the handler went on");
        });
    });
    SayTheEnd(status);
}

TEST(RunEndSignals, ALaterSignalNeverCutsTheEndShortUnlessItHangs) {
    for (const LaterSignals& c : kLaterSignals) {
        SCOPED_TRACE(c.name);
        const ChildEnd end = RunEndCase("LaterSignals", c.name);
        const std::string output = end.output.toStdString();
        ASSERT_TRUE(end.finished) << output;
        if (c.status == 0) {
            EXPECT_TRUE(end.crashed) << output;
            EXPECT_FALSE(end.output.contains("the handler went on")) << output;
            continue;
        }
        EXPECT_FALSE(end.crashed) << output;
        EXPECT_EQ(LinesOf(end.output, "the handler went on"), 1) << output;
        EXPECT_EQ(LinesOf(end.output, "closed the window on view"), 1) << output;
        EXPECT_EQ(LinesOf(end.output, "closed the hidden window"), 1) << output;
        EXPECT_EQ(LinesOf(end.output, "the run ended with " + QByteArray::number(c.status)), 1)
            << "the first signal's status: " << output;
    }
}

// The ways the end is asked for while a handler waits in the yield, as a network wait does.
const char* const kFromAYield[] = {"SIGTERM", "SIGHUP", "SIGINT", "session quit"};

int StatusOf(const QString& how) {
    if (how.startsWith(QLatin1String("SIGTERM"))) return 128 + SIGTERM;
    if (how.startsWith(QLatin1String("SIGHUP"))) return 128 + SIGHUP;
    if (how.startsWith(QLatin1String("SIGINT"))) return 128 + SIGINT;
    return 0;
}

// The handler's wait: keys and a click are taken in while it runs, then the end is asked for and
// the wait goes on.
TEST(RunEndChild, DISABLED_FromAYield) {
    const QString how = qEnvironmentVariable("ORT_END_CASE");
    RunTypingChild([&how](EndWindow& shown, ManualInputClock& clock) {
        PostLetter(shown, 'a', clock.now);
        PostKey(shown, Qt::Key_1, QStringLiteral("1"), clock.now);
        PostLetter(shown, 'b', clock.now);
        PostClick(shown.Other(), clock.now);
        YieldNow();
        clock.now += 10;
        AskForTheEnd(how);
        YieldFor(3000);
        SayToParent("the handler got control back");
    });
}

TEST(RunEndSignals, TheEndFromAYieldClosesEveryWindowFromThereAndKeepsWhatWasTyped) {
    for (const char* how : kFromAYield) {
        SCOPED_TRACE(how);
        const ChildEnd end = RunEndCase("FromAYield", how);
        const std::string output = end.output.toStdString();
        ASSERT_TRUE(EndedWith(end, StatusOf(QString::fromLatin1(how))));
        EXPECT_EQ(LinesOf(end.output, "closed the window on view"), 1) << output;
        EXPECT_EQ(LinesOf(end.output, "closed the hidden window"), 1) << output;
        EXPECT_EQ(LinesOf(end.output, "the field held \"ab\" and 0 other clicks"), 1)
            << "the keys through the field's filter, the click nowhere: " << output;
        for (const char* after : {"the handler got control back", "the run went on"})
            EXPECT_FALSE(end.output.contains(after)) << output;
    }
}

// The ways a box or dialog of a handler is up when the end is asked for; the child reads its case
// from the environment.
struct AtABox {
    const char* name;
    int status;
};
const AtABox kAtABox[] = {
    {"SIGTERM", 128 + SIGTERM},
    {"SIGHUP", 128 + SIGHUP},
    {"SIGINT", 128 + SIGINT},
    {"session quit", 0},
    // The handler is busy without a box when the signal comes, and then opens one.
    {"SIGTERM, then the box", 128 + SIGTERM},
    {"SIGTERM with a dialog up", 128 + SIGTERM},
};

TEST(RunEndChild, DISABLED_AtABox) {
    const QString how = qEnvironmentVariable("ORT_END_CASE");
    const bool endFirst = how.endsWith(QLatin1String("then the box"));
    const bool dialog = how.endsWith(QLatin1String("dialog up"));
    RunTypingChild([&](EndWindow& shown, ManualInputClock& clock) {
        // Typed while the handler runs, before its box.
        PostLetter(shown, 'a', clock.now);
        YieldNow();
        if (endFirst) {
            AskForTheEnd(how);
            BusyFor(50);
            SayToParent("the busy handler went on to its box");
        }
        const WhenABoxIsUp end([&how, endFirst] {
            if (!endFirst) AskForTheEnd(how);
        });
        if (dialog) {
            QDialog printer;
            printer.setWindowModality(Qt::WindowModal);
            SayToParent(printer.exec() == QDialog::Accepted ? "the dialog was accepted" : "the dialog was cancelled");
        } else {
            const int answer = fw::MsgBox(QStringLiteral("Continue?"), fw::kMsgBoxYesNoQuestion, QString());
            SayToParent(answer == fw::kMsgBoxYes ? "the box said yes" : "the box said no");
        }
    });
}

TEST(RunEndSignals, TheEndWithABoxUpClosesEveryWindowFromThereAndTakesNoAnswer) {
    for (const AtABox& c : kAtABox) {
        SCOPED_TRACE(c.name);
        const ChildEnd end = RunEndCase("AtABox", c.name);
        const std::string output = end.output.toStdString();
        ASSERT_TRUE(EndedWith(end, c.status));
        EXPECT_EQ(LinesOf(end.output, "closed the window on view"), 1) << output;
        EXPECT_EQ(LinesOf(end.output, "closed the hidden window"), 1) << output;
        EXPECT_EQ(LinesOf(end.output, "the field held \"a\" and 0 other clicks"), 1)
            << "the key typed before the box: " << output;
        for (const char* after : {"the box said", "the dialog was", "the run went on", "the box held the end"})
            EXPECT_FALSE(end.output.contains(after)) << "nothing after the box: " << output;
    }
}

// The person closes the last window on view; the hidden one's Close event then asks something.
// Its box is the person's to answer, unless a signal comes while it is up.
TEST(RunEndChild, DISABLED_ABoxOfTheClosing) {
    const bool signal = qEnvironmentVariable("ORT_END_CASE") == QLatin1String("SIGTERM");
    const DefaultEndSignals endSignals;
    Tally tally;
    const int status = RunWithTwoWindows(tally, [signal](EndWindow& shown, EndWindow& hidden, Tally&) {
        shown.sayOnClose = "closed the window on view";
        hidden.onClose = [signal](EndWindow&) {
            const WhenABoxIsUp person([signal] {
                if (signal) {
                    std::raise(SIGTERM);
                    return;
                }
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (box && box->button(QMessageBox::No)) box->button(QMessageBox::No)->click();
            });
            const int answer = fw::MsgBox(QStringLiteral("Keep it?"), fw::kMsgBoxYesNoQuestion, QString());
            SayToParent(answer == fw::kMsgBoxNo ? "the box was answered no" : "the box gave another answer");
        };
        hidden.sayOnClose = "closed the hidden window";
        shown.Close();
    });
    SayTheEnd(status);
}

TEST(RunEndSignals, ABoxOfTheClosingAfterTheLastWindowIsAnswered) {
    struct Case {
        const char* name;
        const char* said;
        int status;
    };
    for (const Case& c : {Case{"answered", "the box was answered no", 0}, Case{"SIGTERM", nullptr, 128 + SIGTERM}}) {
        SCOPED_TRACE(c.name);
        const ChildEnd end = RunEndCase("ABoxOfTheClosing", c.name);
        const std::string output = end.output.toStdString();
        ASSERT_TRUE(EndedWith(end, c.status));
        EXPECT_EQ(LinesOf(end.output, "closed the window on view"), 1) << output;
        // At a signal the hidden window's Close event ends at its box.
        EXPECT_EQ(LinesOf(end.output, "closed the hidden window"), c.said ? 1 : 0) << output;
        if (c.said) {
            EXPECT_EQ(LinesOf(end.output, c.said), 1) << output;
            EXPECT_EQ(LinesOf(end.output, "the run ended with 0"), 1) << output;
        } else {
            EXPECT_FALSE(end.output.contains("the box was answered")) << output;
            EXPECT_FALSE(end.output.contains("the box gave")) << output;
        }
    }
}

// Once the end is asked for no handler starts, and of what the person did only the keys typed
// before it reach the window: whether they waited for the handler or were still with the window
// system when it returned, through the field's key filter, to the focus of the moment, and only
// to a text field. Nothing typed later arrives.
TEST_F(RunEndTest, OnceTheEndIsAskedOnlyWhatWasTypedBeforeReachesAField) {
    ManualInputClock clock;
    struct Seen {
        QString field = QStringLiteral("unset");
        QString field2 = QStringLiteral("unset");
        int otherClicks = -1;
        int lostFocus = -1;
        int ticks = -1;
        bool ticked = true;
    };
    // The end is the session's quit, asked for at a known moment of the input clock.
    const auto quit = [&clock] {
        clock.now += 10;
        QEvent quit(QEvent::Quit);
        QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
        clock.now += 10;
    };
    const auto run = [&](QWidget* (*focus)(EndWindow&), const std::function<void(EndWindow&)>& during) {
        Seen seen;
        Tally tally;
        const int status = RunWithTwoWindows(tally, [&](EndWindow& shown, EndWindow&, Tally& t) {
            shown.onClose = [&seen](EndWindow& w) {
                seen = {w.Field().Text(), w.Field2().Text(), w.otherClicks, w.lostFocus, w.ticks, w.Tick().Value()};
            };
            focus(shown)->setFocus();
            clock.Calibrate(shown);
            ClickRunning(shown, t, [&] { during(shown); });
        });
        EXPECT_EQ(status, 0);
        EXPECT_EQ(tally.shownCloses, 1);
        return seen;
    };
    {
        SCOPED_TRACE("typed into a field");
        const Seen seen = run([](EndWindow& w) -> QWidget* { return w.Field().Widget(); }, [&](EndWindow& w) {
            // Taken in while the handler runs.
            PostLetter(w, 'a', clock.now);
            PostKey(w, Qt::Key_1, QStringLiteral("1"), clock.now);
            PostClick(w.Other(), clock.now);
            YieldNow();
            // Still with the window system when the end comes; Tab moves on to the next field.
            PostKey(w, Qt::Key_Tab, QStringLiteral("\t"), clock.now);
            PostLetter(w, 'b', clock.now);
            quit();
            // Typed after the end.
            PostLetter(w, 'c', clock.now);
            PostClick(w.Other(), clock.now);
        });
        EXPECT_EQ(seen.field, QStringLiteral("a")) << "through the field's filter, which refuses digits";
        EXPECT_EQ(seen.field2, QStringLiteral("b")) << "nothing typed after the end";
        EXPECT_EQ(seen.otherClicks, 0) << "no click acts";
        EXPECT_EQ(seen.lostFocus, 0) << "no handler but the key filter runs";
    }
    {
        SCOPED_TRACE("a space on the tick box");
        const Seen seen = run([](EndWindow& w) -> QWidget* { return w.Tick().Widget(); }, [&](EndWindow& w) {
            PostKey(w, Qt::Key_Space, QStringLiteral(" "), clock.now);
            YieldNow();
            PostKey(w, Qt::Key_Space, QStringLiteral(" "), clock.now);
            quit();
        });
        EXPECT_FALSE(seen.ticked) << "a key that would act goes nowhere";
        EXPECT_EQ(seen.ticks, 0);
    }
}

// Started with a signal ignored (nohup, trap '' HUP), the run leaves it ignored; SIGTERM still
// ends it the orderly way.
TEST_F(RunEndTest, ASignalIgnoredWhenTheRunBeganStaysIgnored) {
    for (const int ignored : {SIGHUP, SIGINT}) {
        SCOPED_TRACE("signal " + std::to_string(ignored));
        struct sigaction ignore = {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        struct sigaction before = {};
        ASSERT_EQ(sigaction(ignored, &ignore, &before), 0);
        Tally tally;
        const int status = RunWithTwoWindows(tally, [ignored](EndWindow& shown, EndWindow&, Tally&) {
            std::raise(ignored);
            QTimer::singleShot(50, &shown, [] { std::raise(SIGTERM); });
        });
        struct sigaction after = {};
        ASSERT_EQ(sigaction(ignored, &before, &after), 0);
        EXPECT_EQ(status, 128 + SIGTERM) << "the ignored signal did not end the run";
        EXPECT_EQ(tally.shownCloses, 1);
        EXPECT_EQ(tally.hiddenCloses, 1);
        EXPECT_EQ(after.sa_handler, SIG_IGN);
    }
}

// The descriptors open in the process, by number.
std::set<int> OpenDescriptors() {
    std::set<int> open;
    for (const QString& name : QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System))
        open.insert(name.toInt());
    return open;
}

// A program that the run starts inherits none of the run's own descriptors, the signals' pair
// among them.
TEST_F(RunEndTest, ProgramsThatTheRunStartsInheritNoneOfItsDescriptors) {
    if (!QDir(QStringLiteral("/proc/self/fd")).exists()) GTEST_SKIP() << "no /proc to list descriptors from";
    const std::set<int> before = OpenDescriptors();
    std::vector<int> inherited;
    int opened = 0;
    Tally tally;
    RunWithTwoWindows(tally, [&](EndWindow& shown, EndWindow& hidden, Tally&) {
        for (const int fd : OpenDescriptors()) {
            const int flags = ::fcntl(fd, F_GETFD);
            if (before.count(fd) || flags < 0) continue;
            ++opened;
            if (!(flags & FD_CLOEXEC)) inherited.push_back(fd);
        }
        hidden.Close();
        shown.Close();
    });
    EXPECT_GE(opened, 2) << "the run opens the signals' pair";
    EXPECT_TRUE(inherited.empty()) << inherited.size() << " descriptor(s) without close-on-exec";
}

} // namespace
