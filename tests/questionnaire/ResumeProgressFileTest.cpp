// Reading the progress file back: the phrase for how long ago it was saved, the answers
// it restores, and files that exist but are damaged.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "bank/Module1.h"
#include "framework/Files.h"
#include "framework/Text.h"
#include "questionnaire/ProgressFile.h"

namespace {

// The save-time line as the writer makes it: day, month, year, hour, minute, second.
QString SaveTimeLine(const QDateTime& t) {
    // Zero padding keeps the line at 14 characters, with each field at a fixed position: 5 March
    // 2011, 14:07:09 becomes 05032011140709.
    return QStringLiteral("%1%2%3%4%5%6")
        .arg(t.date().day(), 2, 10, QChar('0'))
        .arg(t.date().month(), 2, 10, QChar('0'))
        .arg(t.date().year(), 4, 10, QChar('0'))
        .arg(t.time().hour(), 2, 10, QChar('0'))
        .arg(t.time().minute(), 2, 10, QChar('0'))
        .arg(t.time().second(), 2, 10, QChar('0'));
}

// Both sides of a limit are tested at 50/51, 80/81, 600/601 and 20000/20001 seconds. Elsewhere it
// is only bracketed: the change to half an hour lies somewhere above 1200 and not above 1801.
TEST(RelativeTimePhrase, SameDayThresholds) {
    // The fixed time lies 50829 seconds after midnight, so even the longest step back, 20001
    // seconds, lands at 08:33:48 on the same day; a much earlier hour here would turn the last
    // rows into yesterday.
    const QDateTime now(QDate(2011, 3, 5), QTime(14, 7, 9));
    const struct {
        int SecondsEarlier;
        const char* Phrase;
    } cases[] = {
        {0, ""},
        {-30, ""}, // saved later than now
        {1, " a few seconds ago"},
        {50, " a few seconds ago"},
        {51, " a minute ago"},
        {80, " a minute ago"},
        {81, " a couple of minutes ago"},
        {600, " a couple of minutes ago"},
        {601, " a few minutes ago"},
        {1200, " a few minutes ago"},
        {1801, " half an hour ago"},
        {3001, " an hour ago"},
        {7001, " a couple of hours ago"},
        {12001, " a few hours ago"},
        {20000, " a few hours ago"},
        {20001, " earlier today"},
    };
    for (const auto& c : cases) {
        const QString line = SaveTimeLine(now.addSecs(-c.SecondsEarlier));
        EXPECT_EQ(Module1::RelativeTimePhrase(line, fw::Date(now)), QString::fromLatin1(c.Phrase))
            << c.SecondsEarlier << " seconds earlier, line " << line.toStdString();
    }
}

// The largest calendar unit that differs picks the phrase: 28 February is five days before 5 March
// but counts as last month, and 31 December 2009 counts as 2 years although only 14 months have
// passed. A later date gives an empty phrase, as does a line that holds no real date.
TEST(RelativeTimePhrase, CalendarFieldsAndDamagedLines) {
    const fw::Date now(2011, 3, 5, 14, 7, 9);
    const struct {
        // In the row of stray bytes the literal is split after \x7f because a hex escape takes in
        // the hex digits that follow and would swallow the c, d, e and f.
        const char* Line;
        const char* Phrase;
    } cases[] = {
        {"04032011235959", " yesterday"},
        {"02032011140709", " 3 days ago"},
        {"28022011140709", " last month"},
        {"31012011140709", " 2 months ago"},
        {"05032010140709", " last year"},
        {"31122009000000", " 2 years ago"},
        {"06032011000000", ""},  // tomorrow
        {"05042011140709", ""},  // next month
        {"05032012140709", ""},  // next year
        {"0503201114", ""},      // ten characters: no save time
        {"", ""},
        // Save times that are no date give no phrase.
        {"ab\x01zz\x7f" "cdefghij", ""},  // every field reads as 0
        {"0101-9e9120000", ""},          // a year that reads as -9,000,000,000
        {"01019e99120000", ""},          // and as 9e99
        {"32012011140709", ""},          // the 32nd
        {"29022011140709", ""},          // 29 February of a common year
        {"05132010140709", ""},          // month 13
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Module1::RelativeTimePhrase(QString::fromLatin1(c.Line), now), QString::fromLatin1(c.Phrase)) << c.Line;
    }
    // Calendar fields, not elapsed time: one second across a year's end is "last year".
    EXPECT_EQ(Module1::RelativeTimePhrase(QStringLiteral("31122010235959"), fw::Date(2011, 1, 1, 0, 0, 0)),
              QStringLiteral(" last year"));
}

// A small bank: questions 1 to 5 offering four options, question 5 offering five.
class RestoreAnswersTest : public ::testing::Test {
protected:
    // An option exists by having text, so question 3 lacks a fifth one. With NumQuestions at 5,
    // question 6 lies outside the bank.
    void SetUp() override {
        Module1::AllocateTables();
        Module1::NumQuestions = 5;
        Module1::ResumePage = 0;
        for (int q = 1; q <= 5; ++q) {
            Module1::Questions(q, Module1::SectionHeading) = QStringLiteral("Section");
            for (int o = 1; o <= (q == 5 ? 5 : 4); ++o) Module1::OptionText(q, o) = QStringLiteral("Option");
        }
    }
    void TearDown() override {
        Module1::ReleaseTables();
        Module1::NumQuestions = 0;
        Module1::ResumePage = 0;
    }
    static QString Answer(int q) { return Module1::Questions(q, Module1::ChosenOption); }
    static QString Answers() {
        QStringList all;
        for (int q = 1; q <= 5; ++q) all << (Answer(q).isEmpty() ? QStringLiteral("-") : Answer(q));
        return all.join(QLatin1Char(' '));
    }
};

// An item runs up to its ~, with a question number before the colon and one answer digit after it.
// An empty answer, or one that names no existing option, is stored as 0. A number outside the bank
// skips that item and reading goes on, whereas an item without a colon ends it.
TEST_F(RestoreAnswersTest, LinesAsWrittenAndDamaged) {
    const struct {
        const char* Name;
        const char* Line;
        const char* Answers; // questions 1 to 5, "-" for untouched
        // Question of the last item in line order with a non-zero answer, not the highest number:
        // 5:3~2:1~ gives 2, and 1:0~2:9~ gives 0.
        int LastAnswered;
    } cases[] = {
        {"as written", "1:2~2:~3:4~4:~5:5~", "2 0 4 0 5", 5},
        {"unanswered last", "1:2~3:~", "2 - 0 - -", 1},
        {"item without colon, tail not read", "1:2~x~3:4", "2 - - - -", 1},
        {"line order decides", "5:3~2:1~", "- 1 - - 3", 2},
        {"first digit only", "1:23~", "2 - - - -", 1},
        {"questions outside the bank", "0:3~-5:2~999:1~6:1~501:1~1:1~", "1 - - - -", 1},
        {"answers 0 and 9", "1:0~2:9~", "0 0 - - -", 0},
        {"option the question lacks", "3:5~5:5~", "- - 0 - 5", 5},
        {"empty", "", "- - - - -", 0},
        {"no separators", "1:21:3", "- - - - -", 0},
        {"binary bytes", "\x01\x02:\x03~\xff:~~::~", "- - - - -", 0},
        {"huge number", "99999999999999999999:1~2:2~", "- 2 - - -", 2},
    };
    for (const auto& c : cases) {
        // The rows share the tables; without this an answer from the row before could pass for a
        // restored one.
        for (int q = 1; q <= 5; ++q) Module1::Questions(q, Module1::ChosenOption) = QString();
        Module1::ResumePage = 0;
        const int last = Module1::RestoreAnswers(QString::fromLatin1(c.Line));
        EXPECT_EQ(Answers(), QString::fromLatin1(c.Answers)) << c.Name;
        EXPECT_EQ(last, c.LastAnswered) << c.Name;
        EXPECT_EQ(Module1::ResumePage, c.LastAnswered) << c.Name;
        EXPECT_TRUE(Module1::Questions(0, Module1::ChosenOption).isEmpty()) << c.Name;
    }
}

TEST_F(RestoreAnswersTest, NoSoundItemKeepsResumePage) {
    // A start value other than 0 shows that ResumePage is left alone, which the table of cases
    // cannot tell because it starts from 0.
    Module1::ResumePage = 7;
    EXPECT_EQ(Module1::RestoreAnswers(QStringLiteral("x~0:1~y")), 0);
    EXPECT_EQ(Module1::ResumePage, 7);
}

class ProgressFileReadTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(documents_.isValid());
        fw::SetDocumentsFolder(documents_.path());
    }
    void TearDown() override { fw::SetDocumentsFolder(QString()); }
    QString PathOf(const char* name) const { return QDir(documents_.path()).filePath(QString::fromLatin1(name)); }
    // Opening for writing truncates, so a call replaces the earlier file, and without text mode
    // \r\n reaches the disk as given. The file is closed on return, before the test reads it.
    void WriteBytes(const QByteArray& bytes) {
        QFile file(PathOf("Progress.dat"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QTemporaryDir documents_;
};

TEST_F(ProgressFileReadTest, LinesOfSoundAndShortFiles) {
    // An absent file gives an empty optional, unlike the empty file further down, which gives
    // empty lines.
    EXPECT_FALSE(Module1::ReadProgressFile().has_value());

    WriteBytes("1:2~2:~\r\n05032011140709\r\nextra\r\n");
    auto lines = Module1::ReadProgressFile();
    ASSERT_TRUE(lines.has_value());
    EXPECT_EQ(lines->Answers, QStringLiteral("1:2~2:~"));
    EXPECT_EQ(lines->SaveTime, QStringLiteral("05032011140709"));

    WriteBytes("1:2~");
    lines = Module1::ReadProgressFile();
    ASSERT_TRUE(lines.has_value());
    EXPECT_EQ(lines->Answers, QStringLiteral("1:2~"));
    EXPECT_TRUE(lines->SaveTime.isEmpty());

    WriteBytes("");
    lines = Module1::ReadProgressFile();
    ASSERT_TRUE(lines.has_value());
    EXPECT_TRUE(lines->Answers.isEmpty());
}

TEST_F(ProgressFileReadTest, UnreadableFileCountsAsAbsent) {
    // A directory of that name exists but cannot be opened as a file, whatever rights the test
    // runs with.
    ASSERT_TRUE(QDir(documents_.path()).mkdir(QStringLiteral("Progress.dat")));
    EXPECT_FALSE(Module1::ReadProgressFile().has_value());
}

} // namespace
