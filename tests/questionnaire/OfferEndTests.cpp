// The session ends while the start's offer is up (to resume the unfinished test, or to view the
// stored analysis): the program ends at once with the signal's status, the offer's box taken as
// no answer at all, and the files in Documents are as they were.

#include <QDir>
#include <QFile>
#include <csignal>
#include <gtest/gtest.h>

#include "app/App.h"
#include "support/ChildTest.h"
#include "support/DefaultEndSignals.h"

namespace {

// The program's run in a process of its own, the folders and the signal given by the test below.
// The signal comes once the offer's box is on screen.
TEST(OfferEndChild, DISABLED_TheSessionEndsWhileTheOfferIsUp) {
    const int signal = ChildFolders::TakeUp();
    const DefaultEndSignals endSignals;
    const WhenABoxIsUp end([signal] { std::raise(signal); });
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
            const ChildFolders folders;
            ASSERT_TRUE(folders.Valid());
            const QString path = QDir(folders.DocumentsPath()).filePath(QString::fromLatin1(offer.file));
            {
                QFile file(path);
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                file.write(offer.contents);
            }
            const ChildEnd end = RunChildTest(QStringLiteral("OfferEndChild.DISABLED_TheSessionEndsWhileTheOfferIsUp"),
                                              folders.Environment(signal));
            EXPECT_TRUE(EndedAtTheBox(end, 128 + signal, {"the run went on"}));
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), offer.contents);
            EXPECT_EQ(QDir(folders.DocumentsPath()).entryList(QDir::Files | QDir::Hidden),
                      QStringList(QString::fromLatin1(offer.file)))
                << "no new test was started";
        }
    }
}

} // namespace
