// The questionnaire window's first activation: its place on the screen, the platform's text
// sizes, the resume offer and the view of a stored analysis.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <deque>
#include <memory>
#include <optional>
#include <ostream>
#include <gtest/gtest.h>

#include "analysis/Analysis.h"
#include "bank/Module1.h"
#include "framework/Application.h"
#include "framework/Date.h"
#include "framework/Files.h"
#include "framework/MsgBox.h"
#include "framework/Text.h"
#include "questionnaire/PageFlow.h"
#include "questionnaire/TestWindow.h"
#include "support/Clocks.h"
#include "support/MainScreen.h"
#include "support/ReadOnlyFolder.h"
#include "support/ScrollView.h"

inline void PrintTo(const QPoint& p, std::ostream* out) { *out << "(" << p.x() << ", " << p.y() << ")"; }

namespace {

// The phrase from RelativeTimePhrase and a question mark follow. The phrase brings its own leading
// space, so an empty one gives "left off?" without a gap.
const QString kResumeStart = QStringLiteral("Would you like to continue the test on this Linux computer, from where you left off");
const QString kAnalysisOffer = QStringLiteral(
    "A previously completed relationship test analysis is available to view.  Would you like to view it?");

// Each box the test expects, with the answer it gives; any other box fails the test.
class ScriptedBoxes {
public:
    // The handler captures this, and the one it replaces is kept, so the objects form a stack: the
    // fixture's stays at the bottom and a test's own takes over until its scope ends. They must be
    // destroyed in reverse order of creation.
    ScriptedBoxes() {
        previous_ = fw::SetMessageBoxHandler([this](const QString& text, int buttons, const QString& title) {
            shown_.push_back(text);
            // No is returned so that the code under test runs on without a user, and without
            // taking up an offer, once the failure is recorded.
            if (expected_.empty()) {
                ADD_FAILURE() << "unexpected message box: " << text.toStdString();
                return fw::kMsgBoxNo;
            }
            // auto copies the pair, so want and answer stay valid after pop_front removes the
            // element.
            auto [want, answer] = expected_.front();
            expected_.pop_front();
            EXPECT_EQ(text, want);
            EXPECT_EQ(buttons, fw::kMsgBoxYesNoQuestion);
            EXPECT_TRUE(title.isEmpty());
            return answer;
        });
    }
    // Boxes still expected are counted here, so the end of the object's scope is the time by which
    // they must have appeared. A block around a restart therefore ties the box to that restart.
    ~ScriptedBoxes() {
        EXPECT_TRUE(expected_.empty()) << expected_.size() << " expected box(es) not shown";
        fw::SetMessageBoxHandler(previous_);
    }
    void Expect(const QString& text, int answer) { expected_.push_back({text, answer}); }
    const std::vector<QString>& Shown() const { return shown_; }

private:
    fw::MessageBoxHandler previous_;
    std::deque<std::pair<QString, int>> expected_;
    std::vector<QString> shown_;
};

class ResumeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(documents_.isValid());
        ASSERT_TRUE(defaults_.isValid());
        fw::SetDocumentsFolder(documents_.path());
        fw::SetDefaultFolder(defaults_.path());
        fw::SetExecutablePath(QCoreApplication::applicationDirPath() + QStringLiteral("/../bundle/bin/OrvanelRelationshipTest"));
        Module1::AllocateTables();
        // A box that no test expects fails the test instead of waiting for a user.
        unexpected_ = std::make_unique<ScriptedBoxes>();
    }
    void TearDown() override {
        CloseWindow();
        unexpected_.reset();
        Module1::ReleaseTables();
        fw::SetDocumentsFolder(QString());
        fw::SetDefaultFolder(QString());
    }

    void SetNow(const QDateTime& now) { clock_.Set(now); }
    TestWindow& Build() { return ::Test(); }
    void CloseWindow() {
        ::Test().Close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The window built anew, as at the next start of the program, and its first activation.
    TestWindow& Restart() {
        CloseWindow();
        TestWindow& w = Build();
        w.Activate();
        return w;
    }

    QString DocumentPath(const char* name) const { return QDir(documents_.path()).filePath(QString::fromLatin1(name)); }
    void WriteDocument(const char* name, const QByteArray& bytes) const {
        QFile file(DocumentPath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    QByteArray ReadDocument(const char* name) const {
        QFile file(DocumentPath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Ticks option `option` (1 to 5) of the page in hand and moves on with Next.
    static void Answer(TestWindow& w, int option) {
        // The handlers are called directly, without mouse events. Options count from 1 in the
        // answers but from 0 in the window, hence the minus 1.
        w.OptionTick_MouseDown(w.OptionTick(option - 1), 0, 0);
        w.NextButton_MouseDown(w.NextButton(), 0, 0);
    }
    static bool StartPageShown(TestWindow& w) {
        return w.Logo().Visible() && w.Details().Visible() && w.Start_Button().Visible() &&
               w.Disclaimer().Visible() && w.Copyright().Visible();
    }
    // Not the negation of StartPageShown: with just some of the five parts visible both return
    // false.
    static bool StartPageHidden(TestWindow& w) {
        return !w.Logo().Visible() && !w.Details().Visible() && !w.Start_Button().Visible() &&
               !w.Disclaimer().Visible() && !w.Copyright().Visible();
    }
    static QString Chosen(int q) { return Module1::Questions(q, Module1::ChosenOption); }

    QTemporaryDir documents_;
    QTemporaryDir defaults_;
    // The screen of each test, which a test may change for another.
    std::optional<ScreenOfSize> screen_{std::in_place, 1280, 800};
    FixedClock clock_{QDateTime(QDate(2011, 3, 5), QTime(14, 7, 9))};
    std::unique_ptr<ScriptedBoxes> unexpected_;
};

TEST_F(ResumeTest, PlacementOnScreensOfSeveralSizes) {
    const struct {
        int Width, Height, Left, Top;
    } cases[] = {
        {1280, 800, 330, 70},
        {1920, 1080, 650, 210},
        {1281, 801, 331, 71},  // odd differences round half away from zero
        {600, 800, 0, 70},    // narrower than the window: its left edge stays on the screen
        {1024, 600, 202, 0},  // lower than the window: its title bar stays on the screen
        {800, 480, 90, 0},
    };
    for (const auto& c : cases) {
        screen_.emplace(c.Width, c.Height);
        TestWindow& w = Build();
        w.Activate();
        EXPECT_EQ(w.Width(), 620) << c.Width << "x" << c.Height;
        EXPECT_EQ(w.Height(), 660);
        EXPECT_EQ(w.Left(), c.Left) << c.Width << "x" << c.Height;
        EXPECT_EQ(w.Top(), c.Top) << c.Width << "x" << c.Height;
        CloseWindow();
    }
}

// On a screen lower than the window the placement puts the window's top at the screen's top;
// at every start the whole frame lies within the screen's free area, here below a panel,
// whether an offer follows the placement or not and whether the window system tells the
// frame before the first activation or after it. Where the window fits it stands as placed.
TEST_F(ResumeTest, TheWholeFrameStaysWithinTheFreeAreaAtEveryStart) {
    struct Case {
        const char* name;
        QRect screen;
        const char* document; // the file that brings an offer, or none
        QByteArray contents;
        QString offer;
        QPoint frameTopLeft;
    };
    const QByteArray progress = "1:2~2:1~\n05032011140709\n";
    const Case cases[] = {
        {"no offer", QRect(0, 40, 1024, 600), nullptr, {}, {}, QPoint(202, 40)},
        {"the resume offer", QRect(0, 40, 1024, 600), "Progress.dat", progress, kResumeStart + "?", QPoint(202, 40)},
        {"the analysis offer", QRect(0, 40, 1024, 600), "Analysis.dat", "50% - x\nheading\nbody\n", kAnalysisOffer,
         QPoint(202, 40)},
        {"a screen that holds the window", QRect(0, 40, 1280, 800), "Progress.dat", progress, kResumeStart + "?",
         QPoint(330, 70)},
    };
    screen_.reset(); // the platform's own screen, moved below
    for (const Case& c : cases) {
        for (const bool frameKnownFirst : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (frameKnownFirst ? ", the frame told first" : ", placed first"));
            MainScreenAt screen(c.screen);
            QFile::remove(DocumentPath("Progress.dat"));
            QFile::remove(DocumentPath("Analysis.dat"));
            if (c.document) WriteDocument(c.document, c.contents);
            {
                ScriptedBoxes boxes;
                if (!c.offer.isEmpty()) boxes.Expect(c.offer, fw::kMsgBoxNo);
                TestWindow& w = Build();
                if (frameKnownFirst) {
                    DeliverWindowSystemEvents();
                    ASSERT_TRUE(w.windowHandle()->isExposed());
                }
                w.Activate();
                ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
                EXPECT_TRUE(c.screen.contains(w.frameGeometry()));
                EXPECT_EQ(w.frameGeometry().topLeft(), c.frameTopLeft);
                EXPECT_EQ(QPoint(w.Left(), w.Top()), c.frameTopLeft) << "no frame on the test platform";
            }
            CloseWindow();
        }
    }
}

TEST_F(ResumeTest, FirstActivationSetsPlatformSizesAndClockOnce) {
    TestWindow& w = Build();
    w.Activate(); // no files: nothing is offered
    EXPECT_EQ(w.Activated().Text(), QStringLiteral("Yes"));
    EXPECT_EQ(Module1::Platform, QStringLiteral("Linux"));
    EXPECT_EQ(w.Details().TextSize(), 14);
    EXPECT_EQ(w.Disclaimer().TextSize(), 8);
    EXPECT_EQ(w.Question().TextSize(), 16);
    EXPECT_EQ(w.InfoText().TextSize(), 10);
    for (int i = 0; i <= 4; ++i) EXPECT_EQ(w.Option_Text(i).TextSize(), 14) << i;
    EXPECT_EQ(Module1::StartTime, fw::Date(clock_.Now()).TotalSeconds());
    EXPECT_TRUE(StartPageShown(w));

    // A later activation changes nothing, whatever files have appeared since.
    WriteDocument("Progress.dat", "1:2~\n05032011140709\n");
    WriteDocument("Analysis.dat", "50% - x\nheading\nbody\n");
    screen_.emplace(1920, 1080);
    ScriptedBoxes boxes; // none expected
    w.Activate();
    EXPECT_EQ(w.Left(), 330);
    EXPECT_TRUE(StartPageShown(w));
    EXPECT_FALSE(w.TimeLeftTimer().Enabled());
}

TEST_F(ResumeTest, RoundTripAfterSkippedConditionalPage) {
    TestWindow& w = Build();
    w.Activate();
    w.Start_Button_MouseDown(w.Start_Button(), 0, 0);
    // Questions 1 to 5; question 5 answered 2, so page 6 ("5:1") is not asked.
    for (int option : {1, 2, 1, 1, 2}) Answer(w, option);
    ASSERT_EQ(w.PageNum().Text(), QStringLiteral("7"));
    ASSERT_TRUE(QFile::exists(DocumentPath("Progress.dat")));

    SetNow(clock_.Now().addSecs(20 * 60));
    {
        ScriptedBoxes boxes;
        boxes.Expect(kResumeStart + QStringLiteral(" a few minutes ago?"), fw::kMsgBoxYes);
        Restart();
    }
    TestWindow& r = ::Test();
    EXPECT_EQ(r.PageNum().Text(), QStringLiteral("7"));
    EXPECT_EQ(r.Question().Text(), Module1::Questions(7, Module1::QuestionText));
    EXPECT_EQ(r.Progress_Bar().Width(), fw::ToInt32(6.0 / 193 * 276));
    EXPECT_EQ(Module1::ResumePage, 5);
    EXPECT_TRUE(r.TimeLeftTimer().Enabled());
    EXPECT_EQ(Module1::StartTime, fw::Date(clock_.Now()).TotalSeconds());
    EXPECT_EQ(r.QPanel().Left(), 6);
    EXPECT_EQ(r.QPanel().Top(), 6);
    EXPECT_TRUE(r.QPanel().Visible());
    EXPECT_TRUE(StartPageHidden(r));
    EXPECT_TRUE(r.TimeLeft().Text().isEmpty());
    const char* answers[] = {"1", "2", "1", "1", "2", "0"};
    for (int q = 1; q <= 6; ++q) EXPECT_EQ(Chosen(q), QString::fromLatin1(answers[q - 1])) << q;
    for (int i = 0; i <= 4; ++i) EXPECT_NE(r.OptionTick(i).Backdrop(), r.Box_Ticked().Backdrop()) << i;

    // The resumed test goes on: the next page is 8, and the file holds the new answer.
    Answer(r, 1);
    EXPECT_EQ(r.PageNum().Text(), QStringLiteral("8"));
    // Questions the resume restored as unanswered are written back as "0".
    EXPECT_TRUE(ReadDocument("Progress.dat").startsWith("1:1~2:2~3:1~4:1~5:2~6:0~7:1~8:0~"));
}

TEST_F(ResumeTest, ManWhoStoppedAtQuestion17IsNotAskedTheWomensQuestion) {
    // Question 1 answered "male" and every question up to 17 answered; question 18 asks
    // women only ("1:2"), so the resume goes on at 19.
    QByteArray line;
    // Unanswered questions get an item with nothing after the colon, as in 18:~, which is restored
    // as 0.
    for (int q = 1; q <= 193; ++q) line += QByteArray::number(q) + ":" + (q <= 17 ? "1" : "") + "~";
    WriteDocument("Progress.dat", line + "\n05032011140709\n");

    ScriptedBoxes boxes;
    // The saved time equals the clock's, and an age of zero seconds has no phrase, which leaves
    // just the question mark.
    boxes.Expect(kResumeStart + QStringLiteral("?"), fw::kMsgBoxYes);
    TestWindow& w = Build();
    w.Activate();
    EXPECT_EQ(Module1::ResumePage, 17);
    EXPECT_EQ(w.PageNum().Text(), QStringLiteral("19"));
    EXPECT_EQ(w.Question().Text(), Module1::Questions(19, Module1::QuestionText));
    EXPECT_EQ(w.Progress_Bar().Width(), fw::ToInt32(18.0 / 193 * 276));
    EXPECT_EQ(Chosen(18), QStringLiteral("0"));
}

TEST_F(ResumeTest, EveryQuestionAnsweredResumesOnTheLastPageReadyToFinish) {
    QByteArray line;
    for (int q = 1; q <= 193; ++q) line += QByteArray::number(q) + ":1~";
    WriteDocument("Progress.dat", line + "\n05032011140709\n");

    ScriptedBoxes boxes;
    boxes.Expect(kResumeStart + QStringLiteral("?"), fw::kMsgBoxYes);
    TestWindow& w = Build();
    w.Activate();
    // With no question left after 193, the resume stays on that page instead of going past the
    // end.
    EXPECT_EQ(w.PageNum().Text(), QStringLiteral("193"));
    EXPECT_EQ(w.Question().Text(), Module1::Questions(193, Module1::QuestionText));
    EXPECT_EQ(w.OptionTick(0).Backdrop(), w.Box_Ticked().Backdrop());

    // No box is clicked first: the restored answer, already ticked, is enough for Next to finish
    // the test.
    w.NextButton_MouseDown(w.NextButton(), 0, 0);
    EXPECT_EQ(w.ResultsPanel().Left(), 6);
    EXPECT_TRUE(w.ResultsPanel().Visible());
    EXPECT_FALSE(QFile::exists(DocumentPath("Progress.dat")));
}

// Documents read-only for its owner, Progress.dat in it the owner's to write (a managed desktop):
// the answers given after a resume are saved all the same.
TEST_F(ResumeTest, AnswersAfterAResumeAreSavedInAReadOnlyDocumentsFolder) {
    WriteDocument("Progress.dat", "1:2~2:1~\n05032011140709\n");
    const ReadOnlyFolder readOnly(documents_.path());
    ASSERT_TRUE(readOnly.Refuses());
    ScriptedBoxes boxes;
    boxes.Expect(kResumeStart + QStringLiteral("?"), fw::kMsgBoxYes);
    TestWindow& w = Build();
    w.Activate();
    ASSERT_EQ(w.PageNum().Text(), QStringLiteral("3"));
    Answer(w, 4);
    EXPECT_TRUE(ReadDocument("Progress.dat").startsWith("1:2~2:1~3:4~4:~"));
}

TEST_F(ResumeTest, PageShownWithAStoredAnswerIsTicked) {
    // Items out of order: the last answered in line order is 2, so page 3 is shown, and its
    // stored answer is ticked so that Next goes on without asking again.
    WriteDocument("Progress.dat", "3:3~2:1~\n05032011140709\n");
    ScriptedBoxes boxes;
    boxes.Expect(kResumeStart + QStringLiteral("?"), fw::kMsgBoxYes);
    TestWindow& w = Build();
    w.Activate();
    ASSERT_EQ(w.PageNum().Text(), QStringLiteral("3"));
    // Answer 3 belongs to box 2, as boxes count from 0; the comparison also requires the other
    // four to be unticked.
    for (int i = 0; i <= 4; ++i) EXPECT_EQ(w.OptionTick(i).Backdrop() == w.Box_Ticked().Backdrop(), i == 2) << i;
    w.NextButton_MouseDown(w.NextButton(), 0, 0);
    EXPECT_EQ(w.PageNum().Text(), QStringLiteral("4"));
}

TEST_F(ResumeTest, DecliningKeepsTheFileAndOffersNoAnalysis) {
    const QByteArray progress = "1:2~2:1~3:~\n04032011090000\n";
    WriteDocument("Progress.dat", progress);
    // An analysis is present so that a second offer after the refusal would appear as an
    // unexpected box and fail the test.
    WriteDocument("Analysis.dat", "50% - x\nheading\nbody\n");
    ScriptedBoxes boxes;
    boxes.Expect(kResumeStart + QStringLiteral(" yesterday?"), fw::kMsgBoxNo);
    TestWindow& w = Build();
    w.Activate();
    EXPECT_EQ(ReadDocument("Progress.dat"), progress);
    EXPECT_TRUE(StartPageShown(w));
    EXPECT_NE(w.QPanel().Left(), 6);
    EXPECT_NE(w.ResultsPanel().Left(), 6);
    EXPECT_FALSE(w.TimeLeftTimer().Enabled());
    EXPECT_TRUE(Chosen(1).isEmpty());
}

TEST_F(ResumeTest, MalformedProgressFiles) {
    const struct {
        const char* Name;
        // The row of binary bytes passes its length of 15, because the zero byte at its start
        // would otherwise end the literal.
        QByteArray Bytes;
        // The offer depends on a first line that is not empty, not on usable answers: the binary
        // row has no answer to restore, yet it is offered and opens page 1.
        bool Offered;
        const char* Page;
        std::vector<std::pair<int, const char*>> Answers;
    } cases[] = {
        {"empty", "", false, "", {}},
        {"empty first line", "\n05032011140709\n", false, "", {}},
        {"one line", "1:2~2:1~", true, "3", {{1, "2"}, {2, "1"}}},
        {"binary bytes", QByteArray("\x00\xff\xfe:~\x01:\x02~\x80\x81\n\xc3\x28\n", 15), true, "1", {}},
        {"questions 0, -5 and 999", "0:1~-5:2~999:3~1:2~\n", true, "2", {{0, ""}, {1, "2"}}},
        {"answer digits 0 and 9", "1:2~2:0~3:9~\n", true, "2", {{1, "2"}, {2, "0"}, {3, "0"}}},
        {"every question answered", [] {
             QByteArray all;
             for (int q = 1; q <= 193; ++q) all += QByteArray::number(q) + ":1~";
             return all;
         }(), true, "193", {{193, "1"}}},
    };
    for (const auto& c : cases) {
        WriteDocument("Progress.dat", c.Bytes);
        WriteDocument("Analysis.dat", "50% - x\nheading\nbody\n");
        {
            ScriptedBoxes boxes;
            // With an empty progress file no box at all is expected, although an analysis lies
            // beside it: a progress file that can be read holds back the analysis offer even when
            // it contains nothing.
            if (c.Offered) boxes.Expect(kResumeStart + QStringLiteral("?"), fw::kMsgBoxYes);
            TestWindow& w = Build();
            w.Activate();
            if (c.Offered) {
                EXPECT_EQ(w.PageNum().Text(), QString::fromLatin1(c.Page)) << c.Name;
                EXPECT_TRUE(w.TimeLeftTimer().Enabled()) << c.Name;
            } else {
                EXPECT_TRUE(StartPageShown(w)) << c.Name;
            }
            for (const auto& [q, answer] : c.Answers) EXPECT_EQ(Chosen(q), QString::fromLatin1(answer)) << c.Name << " question " << q;
            for (int q = 1; q <= 193; ++q) {
                const int a = fw::ToInt32(fw::Val(Chosen(q)));
                // This sweeps the whole bank for stray values. The range check comes before
                // OptionText so that the table is not indexed with an option outside 1 to 5.
                EXPECT_TRUE(a == 0 || (a >= 1 && a <= 5 && !Module1::OptionText(q, a).isEmpty())) << c.Name << " question " << q;
            }
        }
        CloseWindow();
    }
}

TEST_F(ResumeTest, UnreadableFilesCountAsAbsent) {
    // A progress file that cannot be read: the stored analysis is offered instead.
    ASSERT_TRUE(QDir(documents_.path()).mkdir(QStringLiteral("Progress.dat")));
    WriteDocument("Analysis.dat", "50% - x\nheading\nbody\n");
    {
        ScriptedBoxes boxes;
        // An unreadable progress file has the same effect as none, unlike an empty one, which
        // would hold this offer back.
        boxes.Expect(kAnalysisOffer, fw::kMsgBoxNo);
        TestWindow& w = Build();
        w.Activate();
        EXPECT_TRUE(StartPageShown(w));
    }
    CloseWindow();
    // An analysis file that cannot be read is not offered.
    ASSERT_TRUE(QFile::remove(DocumentPath("Analysis.dat")));
    ASSERT_TRUE(QDir(documents_.path()).mkdir(QStringLiteral("Analysis.dat")));
    ScriptedBoxes boxes; // none expected
    TestWindow& w = Build();
    w.Activate();
    EXPECT_TRUE(StartPageShown(w));
}

TEST_F(ResumeTest, StoredAnalysisWrittenByTheAnalysisIsShownAgain) {
    TestWindow& w = Build();
    w.Activate();
    // Filling in the table and calling Show_Analysis replaces the walk through the pages; the call
    // leaves both the window's texts and Analysis.dat behind.
    for (int q = 1; q <= Module1::NumQuestions; ++q)
        Module1::Questions(q, Module1::ChosenOption) = QStringLiteral("1");
    Module1::Show_Analysis();
    // Copies are taken now because Restart destroys the window that w refers to.
    const QString verdict = w.ResultPercent().Text();
    const QString report = w.AnalysisText1().Text();
    ASSERT_TRUE(QFile::exists(DocumentPath("Analysis.dat")));
    ASSERT_FALSE(verdict.isEmpty());

    ScriptedBoxes boxes;
    boxes.Expect(kAnalysisOffer, fw::kMsgBoxYes);
    TestWindow& r = Restart();
    EXPECT_EQ(r.ResultPercent().Text(), verdict);
    EXPECT_EQ(r.ResultPercent().TextColor(), fw::Color::FromRGB(0x808000));
    const QString shown = r.AnalysisText1().Text();
    // InStr counts from 1, so the minus 1 leaves the text before the first carriage return.
    const QString heading = fw::Left(report, fw::InStr(report, QStringLiteral("\r")) - 1);
    EXPECT_TRUE(heading.startsWith(QStringLiteral("Orvanel relationship Analysis - ")));
    EXPECT_TRUE(shown.startsWith(heading + QStringLiteral("\r\n\r\n"))) << shown.left(200).toStdString();
    // The same words as the report the analysis showed; only its line breaks may differ.
    auto words = [](QString text) {
        text.removeIf([](QChar c) { return c.isSpace(); });
        return text;
    };
    EXPECT_EQ(words(shown), words(report));
    EXPECT_EQ(Module1::CR, QStringLiteral("\r\n"));
    EXPECT_EQ(r.ResultsPanel().Left(), 6);
    EXPECT_EQ(r.ResultsPanel().Top(), 6);
    EXPECT_TRUE(r.ResultsPanel().Visible());
    EXPECT_FALSE(r.QPanel().Visible());
    EXPECT_TRUE(StartPageHidden(r));
    EXPECT_TRUE(r.TimeLeft().Text().isEmpty());
}

TEST_F(ResumeTest, StoredReportGetsParagraphBreaksOverItsWholeBody) {
    // The count runs on across the body's lines and starts after the heading: the full stop
    // at 399 is too early, the one at 411, on the next line, is followed by a break.
    const QByteArray first = QByteArray(398, 'a') + ".";
    // The line break counts as two characters: 399 + 2 + 9 + 1 puts this full stop at 411. If the
    // count began again on the new line, it would stand at 10, too early for a break.
    const QByteArray second = QByteArray(9, 'b') + ". c";
    WriteDocument("Analysis.dat", "40% - x\nHeading\n" + first + "\r\n" + second + "\r\n");
    ScriptedBoxes boxes;
    boxes.Expect(kAnalysisOffer, fw::kMsgBoxYes);
    TestWindow& w = Build();
    w.Activate();
    // The break takes the place of the space after the full stop, and the body's last line keeps
    // its own line end.
    EXPECT_EQ(w.AnalysisText1().Text(),
              QStringLiteral("Heading\r\n\r\n") + QString::fromLatin1(first) + QStringLiteral("\r\n") +
                  QString(9, QChar('b')) + QStringLiteral(".\r\n\r\nc\r\n"));
}

TEST_F(ResumeTest, ShortAndEmptyAnalysisFiles) {
    const struct {
        const char* Name;
        // An empty analysis file is still offered, unlike an empty progress file, and gives an
        // empty verdict.
        QByteArray Bytes;
        const char* Verdict;
        // The heading and a blank line come first even when the heading is empty; the body's lines
        // follow, with a line end after each.
        const char* Text;
        const char* Shown; // a part of the document as displayed
    } cases[] = {
        {"empty", "", "", "\r\n\r\n", ""},
        {"verdict only", "40% - Relationship needs work\n", "40% - Relationship needs work", "\r\n\r\n", ""},
        {"no report", "40% - x\nHeading\n", "40% - x", "Heading\r\n\r\n", "Heading"},
        {"rich-looking text", "<b>1</b>\n<i>h</i>\n<p>body</p>\n", "<b>1</b>", "<i>h</i>\r\n\r\n<p>body</p>\r\n",
         "<p>body</p>"},
    };
    for (const auto& c : cases) {
        WriteDocument("Analysis.dat", c.Bytes);
        {
            ScriptedBoxes boxes;
            boxes.Expect(kAnalysisOffer, fw::kMsgBoxYes);
            TestWindow& w = Build();
            w.Activate();
            EXPECT_EQ(w.ResultPercent().Text(), QString::fromLatin1(c.Verdict)) << c.Name;
            EXPECT_EQ(w.AnalysisText1().Text(), QString::fromLatin1(c.Text)) << c.Name;
            EXPECT_TRUE(w.ResultsPanel().Visible()) << c.Name;
            // Stored text is shown as it stands, never as markup.
            EXPECT_TRUE(w.AnalysisText1().Document()->toPlainText().contains(QString::fromLatin1(c.Shown))) << c.Name;
            // A QLabel left to guess its format would read <b>1</b> as markup and show a bold 1.
            EXPECT_EQ(w.ResultPercent().Widget()->textFormat(), Qt::PlainText) << c.Name;
        }
        CloseWindow();
    }
}

} // namespace
