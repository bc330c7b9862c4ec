// The session ends while the order form's page 1 box says what is missing: the program ends at
// once with the signal's status, and the form's Close event has kept what was typed.

#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>

#include "OrderFormFixture.h"
#include "app/App.h"
#include "support/ChildTest.h"
#include "support/DefaultEndSignals.h"

namespace ordersubmittest {
namespace {

// The program's run in a process of its own, the folders and the signal given by the test below:
// the order form opened, "Zoe" typed as the first name and Next clicked; the signal comes once
// the box is on screen.
TEST(FormEndChild, DISABLED_TheSessionEndsWhileTheFormsBoxIsUp) {
    const int signal = ChildFolders::TakeUp();
    const DefaultEndSignals endSignals;
    const WhenABoxIsUp end([signal] { std::raise(signal); });
    QObject callbacks;
    std::function<void()> road = [&] {
        // Once the questionnaire's first activation has returned.
        if (fw::HandlerRunning()) return QTimer::singleShot(1, &callbacks, road);
        OrderWindow& f = Order();
        f.FirstName().SetFocus();
        QTest::keyClicks(f.FirstName().Widget(), QStringLiteral("Zoe"));
        const fw::RectControl& next = f.ONextButton();
        QTest::mouseClick(f.windowHandle(), Qt::LeftButton, {},
                          QPoint(next.Left() + next.Width() / 2, next.Top() + next.Height() / 2));
        SayToParent("the click's handler went on");
    };
    app::RunProgram([&] {
        app::MakeDefaultView();
        QTimer::singleShot(0, &callbacks, road);
    });
    SayToParent("the run went on");
}

TEST(FormEndTest, TheSessionsEndWhilePageOnesBoxIsUpKeepsWhatWasTyped) {
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE("signal " + std::to_string(signal));
        const ChildFolders folders;
        ASSERT_TRUE(folders.Valid());
        const ChildEnd end = RunChildTest(QStringLiteral("FormEndChild.DISABLED_TheSessionEndsWhileTheFormsBoxIsUp"),
                                          folders.Environment(signal));
        EXPECT_TRUE(EndedAtTheBox(end, 128 + signal, {"the click's handler went on", "the run went on"}));
        fw::SetExecutablePath(BundleExecutable());
        Module1::AllocateTables();
        const QString saved = DecipheredLine(folders.DocumentsPath() + "/Order.dat");
        Module1::ReleaseTables();
        fw::SetExecutablePath(QString());
        EXPECT_TRUE(saved.startsWith("~Zoe~")) << saved.toStdString();
    }
}

} // namespace
} // namespace ordersubmittest
