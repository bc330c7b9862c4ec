// The run ends the orderly way when no window of the program is left on view, on a quit of the
// system or the session, and on the signals that end a session: every window, hidden ones too,
// closes with its Close event once the running handler has returned, or at once from a box or
// dialog that is up, without going back into the handler under it. Once the end is asked for,
// no handler starts and what the person does goes nowhere. A signal ignored when the run began
// stays ignored.

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <set>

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

// A window with two buttons and a text field, which counts its Close events and can say them to
// the test that started its process.
class EndWindow : public fw::Window {
public:
    EndWindow(bool visible, int& closes) : visible_(visible), closes_(closes) {}
    std::function<void()> onClick;
    int otherClicks = 0;
    const char* sayOnClose = nullptr;
    std::function<void(EndWindow&)> onClose;

    fw::Canvas& Button() const { return Find<fw::Canvas>("Button"); }
    fw::Canvas& Other() const { return Find<fw::Canvas>("Other"); }
    fw::TextField& Field() const { return Find<fw::TextField>("Field"); }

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
        NewControl<fw::TextField>("Field").ApplyRecord(RecordBuilder(RecordClass::TextField)
            .Set("Left", 110).Set("Top", 10).Set("Width", 100).Set("Height", 24).Build());
    }
    void Event_Close() override {
        ++closes_;
        if (onClose) onClose(*this);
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
            SCOPED_TRACE("signal " + std::to_string(signal) + (inHandler ? ", raised inside a handler" : ""));
            struct sigaction before = {};
            ASSERT_EQ(sigaction(signal, nullptr, &before), 0);
            Tally tally;
            const int status = RunWithTwoWindows(tally, [&](EndWindow& shown, EndWindow&, Tally& t) {
                if (!inHandler) {
                    std::raise(signal);
                    return;
                }
                ClickRunning(shown, t, [signal] {
                    std::raise(signal);
                    YieldFor(30);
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
TEST_F(RunEndTest, AQuitOfTheSessionDuringAHandlerWaitsForIt) {
    Tally tally;
    const int status = RunWithTwoWindows(tally, [](EndWindow& shown, EndWindow&, Tally& t) {
        ClickRunning(shown, t, [] {
            QEvent quit(QEvent::Quit);
            QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
            YieldFor(30);
        });
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(tally.closesInsideTheHandler, 0);
    EXPECT_EQ(tally.shownCloses, 1);
    EXPECT_EQ(tally.hiddenCloses, 1);
}

// Run in a process of its own by the test below: the second signal comes while the run waits for
// the handler to end, and ends the process there.
TEST(RunEndChild, DISABLED_ASecondSignalWhileTheRunEnds) {
    const DefaultEndSignals endSignals;
    Tally tally;
    RunWithTwoWindows(tally, [](EndWindow& shown, EndWindow&, Tally& t) {
        ClickRunning(shown, t, [] {
            std::raise(SIGTERM);
            YieldFor(50);
            std::raise(SIGTERM);
            YieldFor(3000);
        });
    });
    SayToParent("the run went on after a second signal");
}

TEST(RunEndSignals, ASecondSignalWhileTheRunEndsEndsTheProcessAtOnce) {
    const ChildEnd end = RunChildTest(QStringLiteral("RunEndChild.DISABLED_ASecondSignalWhileTheRunEnds"));
    ASSERT_TRUE(end.finished) << end.output.toStdString();
    EXPECT_TRUE(end.crashed) << end.output.toStdString();
    EXPECT_FALSE(end.output.contains("the run went on")) << end.output.toStdString();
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

// The end asked for as the case says.
void AskForTheEnd(const QString& how) {
    if (how == QLatin1String("session quit")) {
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

TEST(RunEndChild, DISABLED_AtABox) {
    const QString how = qEnvironmentVariable("ORT_END_CASE");
    const bool endFirst = how.endsWith(QLatin1String("then the box"));
    const bool dialog = how.endsWith(QLatin1String("dialog up"));
    const DefaultEndSignals endSignals;
    Tally tally;
    RunWithTwoWindows(tally, [&](EndWindow& shown, EndWindow& hidden, Tally& t) {
        shown.sayOnClose = "closed the window on view";
        hidden.sayOnClose = "closed the hidden window";
        ClickRunning(shown, t, [&] {
            if (endFirst) {
                AskForTheEnd(how);
                for (int i = 0; i < 3; ++i) YieldNow();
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
    });
    SayToParent("the run went on");
}

TEST(RunEndSignals, TheEndWithABoxUpClosesEveryWindowFromThereAndTakesNoAnswer) {
    for (const AtABox& c : kAtABox) {
        SCOPED_TRACE(c.name);
        const ChildEnd end =
            RunChildTest(QStringLiteral("RunEndChild.DISABLED_AtABox"), {{QStringLiteral("ORT_END_CASE"), c.name}});
        const std::string output = end.output.toStdString();
        ASSERT_TRUE(end.finished) << output;
        EXPECT_FALSE(end.crashed) << output;
        EXPECT_EQ(end.status, c.status) << output;
        EXPECT_EQ(LinesOf(end.output, "closed the window on view"), 1) << output;
        EXPECT_EQ(LinesOf(end.output, "closed the hidden window"), 1) << output;
        for (const char* after : {"the box said", "the dialog was", "the run went on", "the box held the end"})
            EXPECT_FALSE(end.output.contains(after)) << "nothing after the box: " << output;
    }
}

// Once the end is asked for, input goes nowhere: neither what waited for the handler nor what was
// still with the window system when it returned.
TEST_F(RunEndTest, NoHandlerStartsOnceTheEndIsAsked) {
    for (const bool takenIn : {true, false}) {
        SCOPED_TRACE(takenIn ? "input taken in before the end was asked" : "input still with the window system");
        ManualInputClock clock;
        int othersInside = -1;
        int othersAtClose = -1;
        QString textAtClose = QStringLiteral("unset");
        Tally tally;
        const int status = RunWithTwoWindows(tally, [&](EndWindow& shown, EndWindow&, Tally& t) {
            shown.onClose = [&](EndWindow& w) {
                othersAtClose = w.otherClicks;
                textAtClose = w.Field().Text();
            };
            shown.Field().SetFocus();
            clock.Calibrate(shown);
            const auto typeAndClick = [&] {
                PostLetter(shown, 'a', clock.now);
                PostClick(shown.Other(), clock.now);
            };
            ClickRunning(shown, t, [&] {
                if (takenIn) {
                    typeAndClick();
                    YieldNow();
                }
                std::raise(SIGTERM);
                YieldNow();
                if (!takenIn) typeAndClick();
                othersInside = shown.otherClicks;
            });
        });
        EXPECT_EQ(status, 128 + SIGTERM);
        EXPECT_EQ(tally.shownCloses, 1);
        EXPECT_EQ(tally.hiddenCloses, 1);
        EXPECT_EQ(othersInside, 0);
        EXPECT_EQ(othersAtClose, 0) << "no handler after the end was asked";
        EXPECT_EQ(textAtClose, QString()) << "no key after the end was asked";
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
