// Start-up and shutdown: the order of tables, application object and first window, and the
// exit status, also after a failure.

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <stdexcept>

#include "app/App.h"
#include "bank/Module1.h"
#include "framework/Files.h"
#include "framework/MsgBox.h"
#include "framework/Window.h"
#include "questionnaire/TestWindow.h"
#include "support/Bundle.h"

namespace {

struct Probe {
    bool tablesAllocated = false;
    bool tablesEmpty = false;
    bool appExisted = false;
};
Probe gProbe;
bool gThrowInOpen = false;

class ProbeWindow : public fw::Window {
protected:
    void Event_Open() override {
        gProbe.tablesAllocated = Module1::Questions.Allocated() && Module1::EncryptionFont.Allocated();
        bool empty = Module1::NumQuestions == 0;
        for (int q = 0; q <= Module1::kLastQuestionRow && empty; ++q) {
            for (int c = 0; c <= 7; ++c) empty = empty && Module1::Questions(q, c).isEmpty();
            for (int c = 0; c <= 5; ++c)
                empty = empty && Module1::OptionText(q, c).isEmpty() && Module1::Weighting(q, c) == 0 &&
                        Module1::ParagraphText(q, c).isEmpty();
        }
        gProbe.tablesEmpty = empty;
        gProbe.appExisted = app::TheApp() != nullptr;
        if (gThrowInOpen) throw std::runtime_error("cannot open");
    }
};

class StartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(documents.isValid() && defaults.isValid());
        fw::SetDocumentsFolder(documents.path());
        fw::SetDefaultFolder(defaults.path());
        gProbe = Probe{};
        Module1::NumQuestions = 0; // as at process start; an earlier run in this process set it
        gThrowInOpen = false;
        previousBoxes = fw::SetMessageBoxHandler([this](const QString& text, int, const QString&) {
            boxes << text;
            return fw::kMsgBoxOK;
        });
    }
    void TearDown() override {
        fw::SetMessageBoxHandler(previousBoxes);
        fw::SetDocumentsFolder({});
        fw::SetDefaultFolder({});
    }

    QTemporaryDir documents, defaults;
    QStringList boxes;
    fw::MessageBoxHandler previousBoxes;
};

TEST_F(StartupTest, QuestionnaireIsTheOneWindowAndClosingItEndsTheRunWithZero) {
    size_t windowsAtLoopStart = 0;
    bool visible = false;
    QObject callbacks; // ends the deferred look with the test, should the loop not have run it
    const int status = app::RunProgram([&] {
        app::MakeDefaultView();
        QTimer::singleShot(0, &callbacks, [&] {
            windowsAtLoopStart = fw::AllWindows().size();
            visible = ::Test().Visible();
            ::Test().Close();
        });
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(windowsAtLoopStart, 1u);
    EXPECT_TRUE(visible);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join("\n").toStdString();
    EXPECT_FALSE(Module1::Questions.Allocated()) << "tables are released after the loop";
    EXPECT_EQ(app::TheApp(), nullptr);
}

TEST_F(StartupTest, TablesAndApplicationExistEmptyWhenTheFirstWindowOpens) {
    const int status = app::RunProgram([] {
        auto& w = fw::ImplicitInstance<ProbeWindow>(QStringLiteral("Probe.Probe"));
        QTimer::singleShot(0, &w, [&w] { w.Close(); });
    });
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(gProbe.tablesAllocated);
    EXPECT_TRUE(gProbe.tablesEmpty);
    EXPECT_TRUE(gProbe.appExisted);
}

TEST_F(StartupTest, FailureInOpenSkipsTheLoopReleasesTablesAndFails) {
    gThrowInOpen = true;
    const int status = app::RunProgram([] { fw::ImplicitInstance<ProbeWindow>(QStringLiteral("Probe.Probe")); });
    EXPECT_NE(status, 0);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains("cannot open"));
    EXPECT_FALSE(Module1::Questions.Allocated());
    EXPECT_TRUE(fw::AllWindows().empty());
}

// The libraries mapped into a running process, as /proc lists them.
QByteArray Mappings(qint64 pid) {
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    return maps.open(QIODevice::ReadOnly) ? maps.readAll() : QByteArray();
}

TEST(ProgramStartTest, TheProgramStartsWithoutQtsNetworkAndPrintSupport) {
    // Both are loaded with their modules when first used, long after start-up.
    if (!QFile::exists(QStringLiteral("/proc/self/maps"))) GTEST_SKIP() << "no /proc to read mappings from";
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("HOME"), home.path());
    for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_DOCUMENTS_DIR"}) environment.remove(name);
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(BundleExecutable(), {});
    ASSERT_TRUE(program.waitForStarted()) << program.errorString().toStdString();
    // The first picture of the questionnaire window's construction brings the JPEG reader in.
    const bool building = QTest::qWaitFor([&] { return Mappings(program.processId()).contains("libqjpeg"); }, 30000);
    const QByteArray mappings = Mappings(program.processId());
    program.kill();
    program.waitForFinished();
    ASSERT_TRUE(building) << "the program did not get to its window";
    EXPECT_TRUE(mappings.contains("libQt6Widgets"));
    EXPECT_FALSE(mappings.contains("libQt6Network"));
    EXPECT_FALSE(mappings.contains("libQt6PrintSupport"));
}

// Started where there is no display at all, the program says so in one line and fails.
TEST(ProgramStartTest, WithoutADisplayTheProgramSaysItNeedsOne) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) environment.remove(name);
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(BundleExecutable(), {});
    ASSERT_TRUE(program.waitForStarted()) << program.errorString().toStdString();
    ASSERT_TRUE(program.waitForFinished(30000));
    const QByteArray said = program.readAllStandardError();
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << said.toStdString();
    EXPECT_NE(program.exitCode(), 0);
    EXPECT_EQ(said.count('\n'), 1) << said.toStdString();
    EXPECT_TRUE(said.endsWith('\n'));
    EXPECT_TRUE(said.contains("needs a graphical display")) << said.toStdString();
}

} // namespace
