// The session ends while the order form's page 1 box says what is missing: the program ends at
// once with the signal's status, and the form's Close event has kept what was typed.

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <csignal>
#include <cstdlib>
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
    fw::SetDocumentsFolder(qEnvironmentVariable("ORT_CHILD_DOCUMENTS"));
    fw::SetDefaultFolder(qEnvironmentVariable("ORT_CHILD_DEFAULTS"));
    fw::SetExecutablePath(BundleExecutable());
    const int signal = qEnvironmentVariableIntValue("ORT_CHILD_SIGNAL");
    const DefaultEndSignals endSignals;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, &look, [&look, signal] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box || !box->isVisible()) return;
        look.stop();
        SayToParent("the box is up");
        std::raise(signal);
    });
    look.start(5);
    QTimer::singleShot(20000, &look, [] {
        SayToParent("the box held the end");
        std::_Exit(3);
    });
    std::function<void()> road = [&] {
        // Once the questionnaire's first activation has returned.
        if (fw::HandlerRunning()) return QTimer::singleShot(1, &look, road);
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
        QTimer::singleShot(0, &look, road);
    });
    SayToParent("the run went on");
}

TEST(FormEndTest, TheSessionsEndWhilePageOnesBoxIsUpKeepsWhatWasTyped) {
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE("signal " + std::to_string(signal));
        QTemporaryDir documents, defaults;
        ASSERT_TRUE(documents.isValid() && defaults.isValid());
        const ChildEnd end = RunChildTest(QStringLiteral("FormEndChild.DISABLED_TheSessionEndsWhileTheFormsBoxIsUp"),
                                          {{QStringLiteral("ORT_CHILD_DOCUMENTS"), documents.path()},
                                           {QStringLiteral("ORT_CHILD_DEFAULTS"), defaults.path()},
                                           {QStringLiteral("ORT_CHILD_SIGNAL"), QString::number(signal)}});
        const std::string output = end.output.toStdString();
        ASSERT_TRUE(end.finished) << output;
        EXPECT_TRUE(end.output.contains("the box is up")) << output;
        EXPECT_FALSE(end.crashed) << output;
        EXPECT_EQ(end.status, 128 + signal) << output;
        for (const char* after : {"the box held the end", "the click's handler went on", "the run went on"})
            EXPECT_FALSE(end.output.contains(after)) << output;
        fw::SetExecutablePath(BundleExecutable());
        Module1::AllocateTables();
        const QString saved = DecipheredLine(documents.path() + "/Order.dat");
        Module1::ReleaseTables();
        fw::SetExecutablePath(QString());
        EXPECT_TRUE(saved.startsWith("~Zoe~")) << saved.toStdString();
    }
}

} // namespace
} // namespace ordersubmittest
