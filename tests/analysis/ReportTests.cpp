// The report text and the analysis file, byte for byte, and the paragraph-break rule.

#include <QDir>
#include <QFile>
#include <iterator>
#include <random>

#include "AnalysisFixture.h"
#include "framework/Controls.h"
#include "framework/Text.h"
#include "support/FullDisk.h"

namespace analysis_tests {
namespace {

// These texts are compared whole, so their double blanks and exact wording are part of the
// expected result.
const QString kDontKnowWarning = QStringLiteral("It appears, from the answers you have given, that you are not fully aware of your relationship and your partner's background.  You have answered 'Don't know' to many questions and as a result, the following analysis may not be as accurate as it could be.  A good relationship involves knowing about each other.");
const QString kExcellentHealth = QStringLiteral("Your relationship is in excellent health and you are the envy of most other people who yearn for the same.  According to the answers you have given, there is virtually nothing wrong with your relationship and any small percentage will be based on general societal pressures and other unforeseen things.");
const QString kLastForAWhile = QStringLiteral("Based on the answers provided your relationship is likely to last for a while, but you are not out of the woods yet.  There is still enough of a likelihood of failure that you should take care to ensure things are good.  There is nothing that is insurmountable and you can change things for the better.  Take a look at Orvanel and read the sections on what makes a happy relationship and signs that things are going wrong and if you address those areas where your relationship is lacking, you should be able to decrease the likelihood of your relationship failing.");

// Every line gets a line end, the last one too, so the expected file ends in one. Breaks already
// inside an element pass through unchanged, which lets one element hold several paragraphs.
QByteArray Lines(const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines) bytes += (line + fw::TextOutputStream::LineEnd()).toUtf8();
    return bytes;
}

TEST_F(AnalysisTest, NoParagraphsGiveHeadingBlankLineAndClosingInReportAndFile) {
    // An older, longer analysis is replaced whole.
    QFile old(AnalysisFilePath());
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // At 50000 bytes this is longer than the new analysis, so a write that did not truncate would
    // leave a tail of x and fail the byte comparison below.
    old.write(QByteArray(50000, 'x'));
    old.close();

    UseOwnQuestions(2);
    Analyse();

    // Nothing is answered, so the score stays at its start value of 5.
    EXPECT_EQ(::Test().ResultPercent().Text(), QStringLiteral("5% - Excellent relationship!"));
    EXPECT_EQ(Report(), Heading() + kCRLF + kCRLF + kExcellentHealth);
    // The file puts the caption before the report. The heading's own line end plus the "\r\n"
    // opening the third element make the blank line that the report writes as two breaks.
    EXPECT_EQ(AnalysisFileBytes(), Lines({"5% - Excellent relationship!", Heading(), "\r\n" + kExcellentHealth}));
}

TEST_F(AnalysisTest, WarningAndAnswerParagraphsInReportAndFile) {
    UseOwnQuestions(4);
    // The one don't-know option offered is also the one chosen, a share of 1, which brings the
    // warning in.
    Module1::OptionText(1, 3) = QStringLiteral("I don't know");
    Module1::Weighting(1, 3) = 2;
    // The blanks and the tab around the text must be gone from the report.
    Module1::ParagraphText(1, 3) = QStringLiteral("  You are not sure. \t");
    Answer(1, "3");
    // The weight counts even though the paragraph is dropped: 5 + 2 + 20 + 10 = 37.
    Module1::Weighting(2, 1) = 20;
    Module1::ParagraphText(2, 1) = QStringLiteral("ab"); // too short to be a paragraph
    Answer(2, "1");
    Module1::Weighting(3, 2) = 10;
    // The Ü takes two bytes in UTF-8, so the file comparison also checks the encoding.
    Module1::ParagraphText(3, 2) = QStringLiteral("Ü was chosen?");
    Answer(3, "2");
    Module1::ParagraphText(4, 1) = QStringLiteral("Never answered.");

    Analyse();

    // Each paragraph is followed by two blanks, the last one included.
    const QString body = QStringLiteral("You are not sure.  Ü was chosen?  ");
    EXPECT_EQ(::Test().ResultPercent().Text(), QStringLiteral("37% - Relationship needs work"));
    EXPECT_EQ(Report(), Heading() + kCRLF + kCRLF + kDontKnowWarning + kCRLF + kCRLF + body + kCRLF + kCRLF + kLastForAWhile);
    // Module1::CR keeps the separator put between the answer paragraphs and the closing one. Here
    // the body ends in blanks, so a blank line is needed.
    EXPECT_EQ(Module1::CR, kCRLF + kCRLF);
    EXPECT_EQ(AnalysisFileBytes(),
              Lines({"37% - Relationship needs work", Heading(),
                     kCRLF + kDontKnowWarning + kCRLF + kCRLF + body + kCRLF + kCRLF + kLastForAWhile}));
}

TEST_F(AnalysisTest, ABodyEndingInABreakTakesNoSeparator) {
    UseOwnQuestions(1);
    // 401 characters up to the full stop: a break follows it and the closing paragraph comes straight after.
    Module1::ParagraphText(1, 1) = QString(400, 'a') + '.';
    Answer(1, "1");
    Analyse();
    // The two blanks after the paragraph are trimmed when the break goes in, so the body ends in
    // the break itself. A separator on top would double the gap.
    EXPECT_EQ(Report(), Heading() + kCRLF + kCRLF + QString(400, 'a') + '.' + kCRLF + kCRLF + kExcellentHealth);
    EXPECT_EQ(Module1::CR, QString());
}

TEST_F(AnalysisTest, TheAnalysisIsShownWhenTheFileCannotBeWritten) {
    UseOwnQuestions(1);
    // A folder in the file's place: the file cannot be created.
    ASSERT_TRUE(QDir().mkpath(AnalysisFilePath()));
    Analyse();
    EXPECT_EQ(Report(), Heading() + kCRLF + kCRLF + kExcellentHealth);
    // The failed save must leave the folder standing.
    EXPECT_TRUE(QFileInfo(AnalysisFilePath()).isDir());

    // No Documents folder to be had: a file stands where it would be created.
    const QString blocked = AnalysisFilePath() + "/blocked";
    // This works only because the analysis path is a folder by now.
    QFile file(blocked);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    fw::SetDocumentsFolder(blocked + "/Documents");
    ::Test().AnalysisText1().SetText(QString());
    // The text area was emptied first, so the report checked next can only come from this second
    // run.
    Analyse();
    EXPECT_EQ(Report(), Heading() + kCRLF + kCRLF + kExcellentHealth);
    // Neither failed save may put up a message box.
    EXPECT_TRUE(boxes_.isEmpty());
}

TEST_F(AnalysisTest, AnAnalysisOnAFullDiskKeepsTheStoredOne) {
    const QByteArray stored = Lines({"40% - Some cause for concern", "Orvanel relationship Analysis - earlier", "Kept."});
    QFile old(AnalysisFilePath());
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write(stored);
    old.close();

    UseOwnQuestions(1);
    // 30 bytes are left: the new file does not fit, but the analysis is shown all the same.
    const int shown = RunOnAFullDisk(30, [this] {
        // The results tell the failures apart: 2 when the handler fails, 1 when the report differs
        // or a box appeared, 0 when all is right. The conditional binds loosest, so it covers both
        // checks.
        if (!fw::RunHandler([] { Module1::Show_Analysis(); })) return 2;
        return Report() == Heading() + kCRLF + kCRLF + kExcellentHealth && boxes_.isEmpty() ? 0 : 1;
    });
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(AnalysisFileBytes(), stored);
    // Hidden files are listed too, so a partly written file left beside the stored one would fail
    // the test.
    EXPECT_EQ(QDir(QFileInfo(AnalysisFilePath()).path()).entryList(QDir::Files | QDir::Hidden),
              QStringList({"Analysis.dat"}));
}

struct BreakCase {
    const char* name;
    QString text;
    QString expected;
};

TEST(InsertParagraphBreaks, BreaksAfterTheFirstFullStopPastFourHundredCharacters) {
    // With its full stop a399 makes 400 characters, the last length without a break, and a400
    // makes 401. After a break, b plus one more letter and the full stop gives 4 + 396 + 1 = 401.
    const QString a399(399, 'a'), a400(400, 'a'), b(395, 'b');
    const QString br = kCRLF + kCRLF;
    const BreakCase cases[] = {
        {"empty", "", ""},
        {"full stop at 400 stays", a399 + ". Next", a399 + ". Next"},
        {"full stop at 401 breaks and trims", a400 + ". \t Next", a400 + "." + br + "Next"},
        {"full stop at the end breaks", a400 + ".  ", a400 + "." + br},
        {"question and exclamation marks never break", a400 + "? Next! Then", a400 + "? Next! Then"},
        {"the first full stop past the limit", a400 + "x. y. z", a400 + "x." + br + "y. z"},
        // After a break counting restarts with the inserted line breaks: 4 + 395 + 1 = 400.
        {"400 after a break stays", a400 + ". " + b + ". c", a400 + "." + br + b + ". c"},
        {"401 after a break breaks", a400 + ". " + b + "b. c", a400 + "." + br + b + "b." + br + "c"},
        {"line breaks are trimmed from the remainder", a400 + ".\r\n\r\n  Next", a400 + "." + br + "Next"},
    };
    for (const BreakCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The argument is a single line break, and the function inserts it twice at each paragraph
        // break.
        EXPECT_EQ(Module1::InsertParagraphBreaks(c.text, kCRLF), c.expected);
    }
}

// The rule as first written: the whole text rebuilt at every break. The product's single
// pass must give the same text for every input.
QString ReferenceParagraphBreaks(QString text, const QString& lineBreak) {
    int k = 0;
    int limit = fw::Len(text);
    for (int j = 1; j <= limit; ++j) {
        ++k;
        if (text[j - 1] == QChar('.') && k > 400) {
            text = fw::Left(text, j) + lineBreak + lineBreak + fw::LTrim(fw::Mid(text, j + 1));
            limit = fw::Len(text);
            k = 0;
        }
    }
    return text;
}

// Sentences of 20 to 119 characters, each ending in a full stop, two blanks or a line break.
QString Paragraphs(int sentences, unsigned seed) {
    std::mt19937 random(seed);
    QString text;
    for (int i = 0; i < sentences; ++i) {
        text += QString(20 + int(random() % 100), QChar('a' + int(random() % 26))) + '.';
        text += random() % 4 == 0 ? kCRLF : QStringLiteral("  ");
    }
    return text;
}

// Any mix of letters, full stops, other marks and white space.
QString Scramble(int length, unsigned seed) {
    static const char16_t kAlphabet[] = u"ab.. .\r\n\t?!";
    std::mt19937 random(seed);
    QString text;
    for (int i = 0; i < length; ++i) text += QChar(kAlphabet[random() % (std::size(kAlphabet) - 1)]);
    return text;
}

TEST(InsertParagraphBreaks, OnePassGivesWhatRebuildingTheTextGave) {
    const QString a399(399, 'a'), a400(400, 'a');
    const struct {
        const char* name;
        QString text;
    } texts[] = {
        {"empty", ""},
        {"only white space", " \r\n\t "},
        {"short", "One. Two. Three."},
        {"full stop at 400", a399 + ". Next"},
        {"full stop at 401", a400 + ". Next"},
        {"full stops at 400 and 401", a399 + ".. Next"},
        {"blanks and line breaks after the full stop", a400 + ". \t \r\n\r\n  \n\rNext"},
        {"only white space after the full stop", a400 + ".  \r\n \t"},
        {"ends in a full stop", a400 + "."},
        {"ends in a full stop at 400", a399 + "."},
        {"a run of full stops", a400 + QString(900, '.')},
        {"full stops only", QString(1300, '.')},
        {"several paragraphs", Paragraphs(120, 1)},
        {"several paragraphs on lines", Paragraphs(120, 2)},
        {"a stored report", Paragraphs(40, 3) + kCRLF + kCRLF + Paragraphs(40, 4) + kCRLF},
        {"characters beyond the basic plane", QString::fromUtf8("\xF0\x9F\x98\x80").repeated(200) + QChar(0xD83D) + ". x. y"},
        {"scrambled", Scramble(5000, 5)},
        {"scrambled with few stops", Scramble(5000, 6).replace(QStringLiteral(".."), QStringLiteral("ab"))},
    };
    // The inserted line breaks count, full stops in them too.
    const QString lineBreaks[] = {kCRLF, "\n", "", QString(150, '-') + '.'};
    for (const auto& t : texts) {
        for (const QString& lineBreak : lineBreaks) {
            SCOPED_TRACE(testing::Message() << t.name << ", line break of " << lineBreak.size());
            EXPECT_EQ(Module1::InsertParagraphBreaks(t.text, lineBreak), ReferenceParagraphBreaks(t.text, lineBreak));
        }
    }
}

} // namespace
} // namespace analysis_tests
