// Scores, verdict bands, closing paragraphs, the don't-know counts and stored answers that
// the walk must pass over.

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <climits>

#include "AnalysisFixture.h"
#include "framework/Controls.h"
#include "framework/Text.h"

namespace analysis_tests {
namespace {

// The closing paragraphs, from the highest band down.
const QString kClosing[8] = {
    QStringLiteral("It seems that, unfortunately, your relationship is doomed to failure, at least according to all of the answers you have provided.  It is most unlikely that you or your partner will be able to do annything to change this and you should consider the future carefully.  Reading Orvanel carefully may help you to avoid some of the problems you answers have highlighted in your next relationship."),
    QStringLiteral("Based on the answers you have provided you will have a tough time trying to make your relationship work as things are stacked against it.  It is possible that you may be able to make things work, however the results suggest that your relationship is most likely to fail than last.  You will be able to understand more by reading Orvanel carefully and noting those things mentioned particularly in the first half of the book."),
    QStringLiteral("Based on the answers you have given your relationship is moderate chance of failing at some point, unless youo and your partner make every effort to make it work.  It is possible but you will have some work ahead of you.  Although the odds are a little stacked against you it is possible you nay be able to improve things by reading the sections on what makes a happy relationship and warning signs in Orvanel."),
    QStringLiteral("Essentially, based on the answers you have provided, you have a fifty-fifty chance of your relationship failing.  Due to this, if you take care and do all of the right things, you should be able to make it work.    Take a look at Orvanel and read the sections on what makes a happy relationship and signs that things are going wrong and if you address those areas where your relationship is lacking, you should be able to improve your relationship rating."),
    QStringLiteral("Based on the answers provided your relationship is likely to last for a while, but you are not out of the woods yet.  There is still enough of a likelihood of failure that you should take care to ensure things are good.  There is nothing that is insurmountable and you can change things for the better.  Take a look at Orvanel and read the sections on what makes a happy relationship and signs that things are going wrong and if you address those areas where your relationship is lacking, you should be able to decrease the likelihood of your relationship failing."),
    QStringLiteral("Based on the answers you have provided your relationship is in reasonably good condition.  There are a few things you can address to make it even better.  Take a look at Orvanel and read the sections on what makes a happy relationship and signs that things are going wrong and if you address those areas where your relationship is lacking, you should be able to decrease the likelihood of your relationship getting worse."),
    QStringLiteral("Based on the way you have answered the questions on this test, your relationship is on a good footing and you do not have much to worry about.  You might however, still want to take a look at Orvanel and read the sections on what makes a happy relationship and signs that things are going wrong and if you address those areas where your relationship is lacking, you can make things even better."),
    QStringLiteral("Your relationship is in excellent health and you are the envy of most other people who yearn for the same.  According to the answers you have given, there is virtually nothing wrong with your relationship and any small percentage will be based on general societal pressures and other unforeseen things."),
};

const QString kDontKnowWarning = QStringLiteral("It appears, from the answers you have given, that you are not fully aware of your relationship and your partner's background.  You have answered 'Don't know' to many questions and as a result, the following analysis may not be as accurate as it could be.  A good relationship involves knowing about each other.");

struct Band {
    int64_t weights; // what the chosen options add to the start value of 5
    const char* caption;
    uint32_t colour;
    int closing; // 1 to 8, row of kClosing counted from 1
};

// Every edge of both tables: the verdict changes between 9 and 10, the paragraph between 10 and 11.
const Band kBands[] = {
    {int64_t(INT_MIN) * 2, "0% - Excellent relationship!", 0x00FF11, 8},
    {-6, "0% - Excellent relationship!", 0x00FF11, 8},
    {-5, "0% - Excellent relationship!", 0x00FF11, 8},
    {0, "5% - Excellent relationship!", 0x00FF11, 8},
    {4, "9% - Excellent relationship!", 0x00FF11, 8},
    {5, "10% - Good relationship!", 0x008A00, 8},
    {6, "11% - Good relationship!", 0x008A00, 7},
    {14, "19% - Good relationship!", 0x008A00, 7},
    {15, "20% - Fairly good relationship", 0xFFFF11, 7},
    {16, "21% - Fairly good relationship", 0xFFFF11, 6},
    {24, "29% - Fairly good relationship", 0xFFFF11, 6},
    {25, "30% - Relationship needs work", 0xFF8040, 6},
    {26, "31% - Relationship needs work", 0xFF8040, 5},
    {34, "39% - Relationship needs work", 0xFF8040, 5},
    {35, "40% - Some cause for concern", 0x808080, 5},
    {44, "49% - Some cause for concern", 0x808080, 5},
    {45, "50% - Problematic relationship", 0x004000, 5},
    {46, "51% - Problematic relationship", 0x004000, 4},
    {52, "57% - Problematic relationship", 0x004000, 4},
    {54, "59% - Problematic relationship", 0x004000, 4},
    {55, "60% - Looking likely to fail", 0xFF00FF, 4},
    {56, "61% - Looking likely to fail", 0xFF00FF, 3},
    {64, "69% - Looking likely to fail", 0xFF00FF, 3},
    {65, "70% - Highly likely to fail", 0xFF0000, 3},
    {66, "71% - Highly likely to fail", 0xFF0000, 2},
    {74, "79% - Highly likely to fail", 0xFF0000, 2},
    {75, "80% - Relationship bound to fail", 0xFF0000, 2},
    {76, "81% - Relationship bound to fail", 0xFF0000, 1},
    {84, "89% - Relationship bound to fail", 0xFF0000, 1},
    {85, "90% - Doomed relationship!", 0xFF0000, 1},
    {95, "100% - Doomed relationship!", 0xFF0000, 1},
    {96, "100% - Doomed relationship!", 0xFF0000, 1},
    {int64_t(INT_MAX) * 2, "100% - Doomed relationship!", 0xFF0000, 1},
};

TEST_F(AnalysisTest, EveryBandEdgeGivesItsCaptionColourAndClosingParagraph) {
    for (const Band& band : kBands) {
        SCOPED_TRACE(band.caption);
        // Two questions carry the weights, so that sums beyond the 32-bit range are tried too.
        UseOwnQuestions(2);
        Module1::Weighting(1, 2) = int32_t(band.weights / 2);
        Module1::Weighting(2, 3) = int32_t(band.weights - band.weights / 2);
        Answer(1, "2");
        Answer(2, "3");

        Analyse();

        EXPECT_EQ(::Test().ResultPercent().Text(), QString::fromLatin1(band.caption));
        EXPECT_EQ(::Test().ResultPercent().TextColor(), fw::Color::FromRGB(band.colour));
        // No answer paragraph: the closing paragraph follows the heading's blank line directly.
        EXPECT_EQ(Report(), Heading() + kCRLF + kCRLF + kClosing[band.closing - 1]);
        EXPECT_EQ(Module1::CR, QString());
    }
}

TEST_F(AnalysisTest, StopsTheTimeLeftEstimateAndLeavesTheCounterPastTheLastQuestion) {
    ::Test().TimeLeftTimer().SetEnabled(true);
    UseOwnQuestions(3);
    Analyse();
    EXPECT_FALSE(::Test().TimeLeftTimer().Enabled());
    EXPECT_EQ(Module1::N, 4);
}

TEST_F(AnalysisTest, OnlyChoiceQuestionsAreScoredOrCounted) {
    UseOwnQuestions(3);
    for (int q = 1; q <= 3; ++q) {
        Module1::OptionText(q, 3) = QStringLiteral("I don't know");
        for (int i : {1, 3}) {
            Module1::Weighting(q, i) = 30;
            Module1::ParagraphText(q, i) = QStringLiteral("Paragraph %1.").arg(q);
        }
    }
    Module1::Questions(1, Module1::AnswerType) = QStringLiteral("All that apply");
    Module1::Questions(3, Module1::AnswerType) = QStringLiteral("Rating");
    Answer(1, "1");
    Answer(2, "3");
    Answer(3, "1");
    // Question 2 alone counts: its don't-know chosen of the one offered gives the warning,
    // which the unchosen don't-know options of the other two would dilute to a third.
    Analyse();
    EXPECT_EQ(::Test().ResultPercent().Text(), QStringLiteral("35% - Relationship needs work"));
    EXPECT_EQ(Report(), Heading() + kCRLF + kCRLF + kDontKnowWarning + kCRLF + kCRLF + "Paragraph 2.  " +
                            kCRLF + kCRLF + kClosing[4]);
}

TEST_F(AnalysisTest, StoredAnswersThatNameNoOptionCountAsUnanswered) {
    // Each answer would add 50 and its paragraph if it were taken for an option.
    const char* const bad[] = {"", "0", "4", "6", "7", "-1", "2.5", "abc", "1e300", "99999999999999999999"};
    for (const char* answer : bad) {
        SCOPED_TRACE(answer);
        UseOwnQuestions(1);
        for (int i = 1; i <= 5; ++i) {
            Module1::Weighting(1, i) = 50;
            Module1::ParagraphText(1, i) = QStringLiteral("Not to be shown.");
        }
        Module1::OptionText(1, 3) = QStringLiteral("I don't know");
        Answer(1, answer);
        Analyse();
        EXPECT_EQ(::Test().ResultPercent().Text(), QStringLiteral("5% - Excellent relationship!"));
        EXPECT_EQ(Report(), Heading() + kCRLF + kCRLF + kClosing[7]);
    }
    // The last option of the question is still an answer; " 3" with its blank reads as 3.
    UseOwnQuestions(1);
    Module1::Weighting(1, 3) = 50;
    Answer(1, " 3");
    Analyse();
    EXPECT_EQ(::Test().ResultPercent().Text(), QStringLiteral("55% - Problematic relationship"));
}

// Question 18 of the built-in bank is asked only of a woman. Its answer stays stored when
// question 1 is changed to "Male", but counts only while question 1 says "Female".
TEST_F(AnalysisTest, AnAnswerToAQuestionNoLongerAskedIsNotScored) {
    ASSERT_EQ(Module1::Questions(18, Module1::AskCondition), QStringLiteral("1:2"));
    ASSERT_EQ(Module1::OptionText(1, 1), QStringLiteral("Male"));
    ASSERT_EQ(Module1::OptionText(1, 2), QStringLiteral("Female"));
    ASSERT_EQ(Module1::Weighting(1, 1), 2);
    ASSERT_EQ(Module1::Weighting(1, 2), 0);
    ASSERT_EQ(Module1::Weighting(18, 3), 3);
    const QString moods = Module1::ParagraphText(18, 3);
    ASSERT_GT(moods.size(), 2);

    const struct {
        const char* name;
        const char* sex;
        const char* caption;
        bool moodsShown;
    } steps[] = {
        {"answered as a woman", "2", "8% - Excellent relationship!", true},
        {"question 1 changed to Male", "1", "7% - Excellent relationship!", false},
        {"question 1 changed back to Female", "2", "8% - Excellent relationship!", true},
    };
    Answer(18, "3");
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        Answer(1, step.sex);
        Analyse();
        EXPECT_EQ(::Test().ResultPercent().Text(), QString::fromLatin1(step.caption));
        EXPECT_EQ(Report().contains(moods.trimmed()), step.moodsShown);
        EXPECT_EQ(Module1::Questions(18, Module1::ChosenOption), QStringLiteral("3")); // still stored
    }
}

// A don't-know answer to a question no longer asked is not counted as chosen; its option still
// counts as offered.
TEST_F(AnalysisTest, ADontKnowAnswerNoLongerAskedIsNotCountedAsChosen) {
    UseOwnQuestions(4);
    for (int q = 2; q <= 4; ++q) Module1::OptionText(q, 1) = QStringLiteral("I don't know");
    Module1::Questions(2, Module1::AskCondition) = QStringLiteral("1:1");
    Answer(2, "1");
    Answer(3, "1");
    // Question 2 not asked: one chosen of three offered, below the limit. Were question 2's
    // answer counted, two of three; were its option not offered, one of two: both warn.
    Answer(1, "2");
    Analyse();
    EXPECT_FALSE(Report().contains(kDontKnowWarning));

    Answer(1, "1");
    Analyse();
    EXPECT_TRUE(Report().contains(kDontKnowWarning));
}

TEST_F(AnalysisTest, DontKnowCaptionsMatchWholeInAnyCase) {
    // The caption in another letter case, chosen: one of one offered, so the warning stands.
    UseOwnQuestions(1);
    Module1::OptionText(1, 1) = QStringLiteral("i DON'T know");
    Answer(1, "1");
    Analyse();
    EXPECT_TRUE(Report().contains(kDontKnowWarning));

    // A caption that only contains the words, chosen: none of the one offered. Counted, it
    // would make one of two, above the limit.
    UseOwnQuestions(2);
    Module1::OptionText(1, 1) = QStringLiteral("I don't know");
    Module1::OptionText(2, 1) = QStringLiteral("I don't know or does not apply");
    Answer(1, "2");
    Answer(2, "1");
    Analyse();
    EXPECT_FALSE(Report().contains(kDontKnowWarning));
}

TEST_F(AnalysisTest, NoDontKnowOptionOfferedGivesNoWarning) {
    UseOwnQuestions(2);
    Answer(1, "1");
    Answer(2, "2");
    Analyse();
    EXPECT_EQ(Report(), Heading() + kCRLF + kCRLF + kClosing[7]);
}

// The built-in bank offers 35 don't-know options: 15 chosen give the warning, 14 (0.4) do not.
TEST_F(AnalysisTest, TheWarningStartsJustAboveFortyPerCentOfTheBanksDontKnowOptions) {
    QList<QPair<int, int>> dontKnow;
    for (int q = 1; q <= Module1::NumQuestions; ++q)
        for (int i = 1; i <= 5; ++i)
            if (Module1::OptionText(q, i) == QStringLiteral("I don't know")) dontKnow.append({q, i});
    ASSERT_EQ(dontKnow.size(), 35);

    for (int chosen : {14, 15}) {
        SCOPED_TRACE(chosen);
        for (int k = 0; k < dontKnow.size(); ++k)
            Answer(dontKnow[k].first, k < chosen ? QString::number(dontKnow[k].second) : QString());
        Analyse();
        EXPECT_EQ(Report().startsWith(Heading() + kCRLF + kCRLF + kDontKnowWarning + kCRLF + kCRLF), chosen == 15);
    }
}

TEST_F(AnalysisTest, TheHeadingLineAloneIsBoldCentredAndOnePointLarger) {
    UseOwnQuestions(1);
    Module1::ParagraphText(1, 1) = QStringLiteral("An answer paragraph.");
    Answer(1, "1");
    Analyse();

    fw::TextArea& area = ::Test().AnalysisText1();
    EXPECT_EQ(area.SelStart(), 0);
    EXPECT_EQ(area.SelLength(), 0);
    QTextDocument* document = area.Document();
    const QTextBlock heading = document->firstBlock();
    EXPECT_EQ(heading.text(), Heading());
    EXPECT_EQ(heading.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    QTextCursor first(document);
    first.setPosition(heading.position() + 1);
    EXPECT_EQ(first.charFormat().fontWeight(), QFont::Bold);
    EXPECT_DOUBLE_EQ(first.charFormat().fontPointSize(), 13);
    QTextCursor last(document);
    last.setPosition(heading.position() + heading.length() - 1);
    EXPECT_EQ(last.charFormat().fontWeight(), QFont::Bold);

    const QTextBlock body = heading.next().next();
    EXPECT_EQ(body.text(), QStringLiteral("An answer paragraph.  "));
    EXPECT_NE(body.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    QTextCursor inBody(document);
    inBody.setPosition(body.position() + 1);
    EXPECT_NE(inBody.charFormat().fontWeight(), QFont::Bold);
}

} // namespace
} // namespace analysis_tests
