// The run ends the orderly way when no window of the program is left on view, on a quit of the
// system or the session, and on the signals that end a session: every window, hidden ones too,
// closes with its Close event once the running handler has returned.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>

#include "framework/Application.h"
#include "framework/PropertyRecord.h"
#include "framework/Window.h"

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

// A window with a button, which counts its Close events.
class EndWindow : public fw::Window {
public:
    EndWindow(bool visible, int& closes) : visible_(visible), closes_(closes) {}
    std::function<void()> onClick;

    fw::Canvas& Button() const { return Find<fw::Canvas>("Button"); }

protected:
    void Layout() override {
        ApplyWindowRecord(RecordBuilder(RecordClass::Window)
                              .Set("Width", 200).Set("Height", 80).Set("Visible", visible_).Build());
    }
    void CreateControls() override {
        auto& button = NewControl<fw::Canvas>("Button");
        button.ApplyRecord(RecordBuilder(RecordClass::Canvas)
                               .Set("Left", 10).Set("Top", 10).Set("Width", 40).Set("Height", 40).Build());
        button.MouseDown = [this](fw::Canvas&, int, int) {
            if (onClick) onClick();
            return true;
        };
    }
    void Event_Close() override { ++closes_; }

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
        if (c.byAHandler) EXPECT_EQ(tally.closesInsideTheHandler, 0) << "no Close event inside the handler";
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
            if (inHandler) EXPECT_EQ(tally.closesInsideTheHandler, 0) << "no Close event inside the handler";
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
    Tally tally;
    RunWithTwoWindows(tally, [](EndWindow& shown, EndWindow&, Tally& t) {
        ClickRunning(shown, t, [] {
            std::raise(SIGTERM);
            YieldFor(50);
            std::raise(SIGTERM);
            YieldFor(3000);
        });
    });
    std::puts("the run went on after a second signal");
}

TEST(RunEndSignals, ASecondSignalWhileTheRunEndsEndsTheProcessAtOnce) {
    QProcess child;
    child.setProgram(QCoreApplication::applicationFilePath());
    child.setArguments({QStringLiteral("--gtest_also_run_disabled_tests"),
                        QStringLiteral("--gtest_filter=RunEndChild.DISABLED_ASecondSignalWhileTheRunEnds")});
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start();
    ASSERT_TRUE(child.waitForStarted(30000));
    ASSERT_TRUE(child.waitForFinished(60000));
    const QByteArray output = child.readAll();
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit) << output.toStdString();
    EXPECT_FALSE(output.contains("the run went on")) << output.toStdString();
}

} // namespace
