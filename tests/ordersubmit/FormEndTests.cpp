// The session ends while the order form is open: idle, with page 1's box saying what is missing,
// or while the order exchange waits for the server. The program ends at once with the first
// signal's status, a signal right behind it changes nothing, and the form's Close event has kept
// what was typed, the keys typed during the wait too.

#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <chrono>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

#include "OrderFormFixture.h"
#include "app/App.h"
#include "support/ChildTest.h"
#include "support/DefaultEndSignals.h"
#include "support/MadeInput.h"
#include "support/OrderServer.h"

namespace ordersubmittest {
namespace {

// The signals of a case: the first, and the one right behind it (0 for none).
QMap<QString, QString> SignalsEnvironment(const ChildFolders& folders, int first, int second) {
    QMap<QString, QString> environment = folders.Environment(first);
    environment.insert(QStringLiteral("ORT_CHILD_SECOND_SIGNAL"), QString::number(second));
    return environment;
}

void RaiseTheSignals(int first) {
    std::raise(first);
    if (const int second = qEnvironmentVariableIntValue("ORT_CHILD_SECOND_SIGNAL")) std::raise(second);
}

// The details that the child's run saved, deciphered with the program's own table.
QString SavedDetails(const ChildFolders& folders) {
    fw::SetExecutablePath(BundleExecutable());
    Module1::AllocateTables();
    const QString saved = DecipheredLine(folders.DocumentsPath() + "/Order.dat");
    Module1::ReleaseTables();
    fw::SetExecutablePath(QString());
    return saved;
}

void ClickAt(OrderWindow& f, const fw::RectControl& c) {
    QTest::mouseClick(f.windowHandle(), Qt::LeftButton, {}, QPoint(c.Left() + c.Width() / 2, c.Top() + c.Height() / 2));
}

// The program's run in a process of its own: `road` runs once the questionnaire's first
// activation has returned. Says how the run ended, where it returns.
void RunTheProgram(const std::function<void()>& road) {
    QObject callbacks;
    std::function<void()> once = [&] {
        if (fw::HandlerRunning()) return QTimer::singleShot(1, &callbacks, once);
        road();
    };
    const int status = app::RunProgram([&] {
        app::MakeDefaultView();
        QTimer::singleShot(0, &callbacks, once);
    });
    SayToParent(("the run ended with " + std::to_string(status)).c_str());
}

// The order form opened, "Zoe" typed as the first name; the signals come with the form idle, or
// once Next has been clicked and its box is on screen.
TEST(FormEndChild, DISABLED_TheSessionEndsWithTheFormOpen) {
    const int signal = ChildFolders::TakeUp();
    const bool atTheBox = qEnvironmentVariable("ORT_END_CASE") == QLatin1String("page 1 box");
    const DefaultEndSignals endSignals;
    const WhenABoxIsUp end([signal] { RaiseTheSignals(signal); });
    RunTheProgram([&] {
        OrderWindow& f = Order();
        f.FirstName().SetFocus();
        QTest::keyClicks(f.FirstName().Widget(), QStringLiteral("Zoe"));
        if (!atTheBox) {
            RaiseTheSignals(signal);
            return;
        }
        ClickAt(f, f.ONextButton());
        SayToParent("the click's handler went on");
    });
}

TEST(FormEndTest, TheSessionsEndWithTheFormOpenKeepsWhatWasTyped) {
    struct Case {
        const char* where;
        int first;
        int second;
        int status;
    };
    const Case cases[] = {
        {"page 1 box", SIGTERM, 0, 128 + SIGTERM},
        {"page 1 box", SIGHUP, 0, 128 + SIGHUP},
        {"page 1 box", SIGINT, 0, 128 + SIGINT},
        {"page 1 box", SIGTERM, SIGHUP, 128 + SIGTERM},
        {"idle", SIGTERM, SIGHUP, 128 + SIGTERM},
        // A SIGTERM right behind counts as the first, as the system may hand two over either way.
        {"idle", SIGHUP, SIGTERM, 128 + SIGTERM},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.where) + ", signal " + std::to_string(c.first) + " then " + std::to_string(c.second));
        const ChildFolders folders;
        ASSERT_TRUE(folders.Valid());
        QMap<QString, QString> environment = SignalsEnvironment(folders, c.first, c.second);
        environment.insert(QStringLiteral("ORT_END_CASE"), QString::fromLatin1(c.where));
        const ChildEnd end = RunChildTest(QStringLiteral("FormEndChild.DISABLED_TheSessionEndsWithTheFormOpen"), environment);
        if (c.where == std::string("page 1 box")) {
            EXPECT_TRUE(EndedAtTheBox(end, c.status, {"the click's handler went on", "the run ended"}));
        } else {
            ASSERT_TRUE(end.finished) << end.output.toStdString();
            EXPECT_FALSE(end.crashed) << end.output.toStdString();
            EXPECT_EQ(LinesOf(end.output, "the run ended with " + QByteArray::number(c.status)), 1)
                << end.output.toStdString();
        }
        const QString saved = SavedDetails(folders);
        EXPECT_TRUE(saved.startsWith("~Zoe~")) << saved.toStdString();
    }
}

// Whole enough for the payment page's checks.
struct FilledForm : OrderFormTest {
    using OrderFormTest::FillForm;
    using OrderFormTest::ShowPaymentPage;
};

// The order form filled and submitted to the server on the port the parent names; once the order
// file is written and the exchange is under way, "xy" is typed into the e-mail address and the
// signal comes, from outside the program's thread as from another process.
TEST(FormEndChild, DISABLED_TheSessionEndsDuringTheExchange) {
    const int signal = ChildFolders::TakeUp();
    Module1::SetOrderPortsForTests(qEnvironmentVariableIntValue("ORT_CHILD_FIRST_PORT"));
    const DefaultEndSignals endSignals;
    ManualInputClock clock;
    const WhenABoxIsUp box([] {});
    std::thread outside;
    RunTheProgram([&] {
        OrderWindow& f = Order();
        FilledForm::FillForm(f);
        FilledForm::ShowPaymentPage(f);
        f.EmailAddress().SetFocus();
        clock.Calibrate(f);
        QWindow* handle = f.windowHandle();
        const QString orders = qEnvironmentVariable("ORT_CHILD_DEFAULTS");
        outside = std::thread([handle, orders, signal, typedAt = clock.now - 1000] {
            for (int i = 0; i < 1000 && QDir(orders).entryList({QStringLiteral("*.ord")}, QDir::Files).isEmpty(); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            PostKey(handle, Qt::Key_X, QStringLiteral("x"), typedAt);
            PostKey(handle, Qt::Key_Y, QStringLiteral("y"), typedAt);
            ::kill(::getpid(), signal);
        });
        ClickAt(f, f.Submit());
        SayToParent("the submit handler went on");
    });
    outside.join();
}

TEST(FormEndTest, TheSessionsEndDuringTheExchangeEndsItAndKeepsWhatWasTyped) {
    struct Case {
        const char* name;
        bool accepts; // the server takes the connection and never answers; or never takes it
    };
    for (const Case& c : {Case{"a server that never answers", true}, Case{"a server that never accepts", false}}) {
        SCOPED_TRACE(c.name);
        const ChildFolders folders;
        ASSERT_TRUE(folders.Valid());
        OrderPorts ports;
        OrderServer server;
        if (c.accepts) {
            ASSERT_EQ(server.Listen(ports.First(), OrderServer::NoAnswer()), ports.First());
        } else {
            for (quint16 port = ports.First(); port <= ports.Last(); ++port) ASSERT_TRUE(server.Silence(port));
        }
        QMap<QString, QString> environment = SignalsEnvironment(folders, SIGTERM, 0);
        environment.insert(QStringLiteral("ORT_CHILD_FIRST_PORT"), QString::number(ports.First()));
        const ChildEnd end = RunChildTest(QStringLiteral("FormEndChild.DISABLED_TheSessionEndsDuringTheExchange"),
                                          environment);
        const std::string output = end.output.toStdString();
        ASSERT_TRUE(end.finished) << output;
        EXPECT_FALSE(end.crashed) << output;
        EXPECT_EQ(end.status, 128 + SIGTERM) << output;
        for (const char* never : {"the box is up", "the submit handler went on", "the run ended"})
            EXPECT_FALSE(end.output.contains(never)) << never << ": " << output;
        if (c.accepts) {
            EXPECT_EQ(server.ConnectionsOn(ports.First()), 1) << "the order went out once";
        }
        EXPECT_EQ(QDir(folders.DefaultsPath()).entryList({QStringLiteral("*.ord")}, QDir::Files).size(), 1)
            << "the order file written before the exchange stays";

        const QString saved = SavedDetails(folders);
        EXPECT_TRUE(saved.startsWith("Mrs~Ann~Hollis~")) << saved.toStdString();
        EXPECT_TRUE(saved.contains("~ann@hollis.examplexy~")) << "typed during the wait: " << saved.toStdString();
    }
}

} // namespace
} // namespace ordersubmittest
