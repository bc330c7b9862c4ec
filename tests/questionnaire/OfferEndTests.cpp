// The session ends while the start's offer is up (to resume the unfinished test, or to view the
// stored analysis): the program ends at once with the signal's status, the offer's box taken as
// no answer at all, and the files in Documents are as they were.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <csignal>
#include <cstdlib>
#include <gtest/gtest.h>

#include "app/App.h"
#include "framework/Files.h"
#include "support/Bundle.h"
#include "support/ChildTest.h"
#include "support/DefaultEndSignals.h"

namespace {

// The program's run in a process of its own, the folders and the signal given by the test below.
// The signal comes once the offer's box is on screen.
TEST(OfferEndChild, DISABLED_TheSessionEndsWhileTheOfferIsUp) {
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
        SayToParent("the offer is up");
        std::raise(signal);
    });
    look.start(5);
    QTimer::singleShot(20000, &look, [] {
        SayToParent("the offer held the end");
        std::_Exit(3);
    });
    app::RunProgram(app::MakeDefaultView);
    SayToParent("the run went on");
}

TEST(OfferEndTest, TheSessionsEndWhileAnOfferIsUpEndsTheProgramAndLeavesEveryFileWhole) {
    const struct {
        const char* name;
        const char* file;
        QByteArray contents;
    } offers[] = {
        {"the resume offer", "Progress.dat", "1:2~2:1~3:5~\n05032011140709\n"},
        {"the analysis offer", "Analysis.dat", "50% - x\nheading\nbody\n"},
    };
    for (const auto& offer : offers) {
        for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
            SCOPED_TRACE(std::string(offer.name) + ", signal " + std::to_string(signal));
            QTemporaryDir documents, defaults;
            ASSERT_TRUE(documents.isValid() && defaults.isValid());
            const QString path = QDir(documents.path()).filePath(QString::fromLatin1(offer.file));
            {
                QFile file(path);
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                file.write(offer.contents);
            }
            const ChildEnd end = RunChildTest(QStringLiteral("OfferEndChild.DISABLED_TheSessionEndsWhileTheOfferIsUp"),
                                              {{QStringLiteral("ORT_CHILD_DOCUMENTS"), documents.path()},
                                               {QStringLiteral("ORT_CHILD_DEFAULTS"), defaults.path()},
                                               {QStringLiteral("ORT_CHILD_SIGNAL"), QString::number(signal)}});
            const std::string output = end.output.toStdString();
            ASSERT_TRUE(end.finished) << output;
            EXPECT_TRUE(end.output.contains("the offer is up")) << output;
            EXPECT_FALSE(end.crashed) << output;
            EXPECT_EQ(end.status, 128 + signal) << output;
            EXPECT_FALSE(end.output.contains("the offer held the end")) << output;
            EXPECT_FALSE(end.output.contains("the run went on")) << output;
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), offer.contents);
            EXPECT_EQ(QDir(documents.path()).entryList(QDir::Files | QDir::Hidden),
                      QStringList(QString::fromLatin1(offer.file)))
                << "no new test was started";
        }
    }
}

} // namespace
