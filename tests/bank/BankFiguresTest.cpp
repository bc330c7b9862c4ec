/*
 * Counts weights, options, paragraphs, references and conditions over the filled question tables
 * and compares the results with fixed figures. The FilledBank fixture fills the tables before each
 * test and releases them afterwards, so no test depends on another. The walks go either option by
 * option through ForEachOption or question by question. Several figures overlap, so a change to
 * the bank can need edits in more than one test: the weights by value, the option counts and the
 * section figures all describe the same 594 options.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <map>
#include <set>
#include <tuple>
#include <vector>

#include "bank/Module1.h"
#include "FilledBank.h"

// The bank's figures, counted from the filled tables: a slip in any question's numbers moves
// at least one of them.

namespace banktest {
namespace {

using namespace Module1;

// Compares the whole caption, in whatever case, so a caption that merely contains these words does
// not count. DontKnowOptions then insists on the exact spelling.
bool IsDontKnow(int q, int k) {
    return Module1::OptionText(q, k).toUpper() == "I DON'T KNOW";
}

TEST_F(FilledBank, WeightsByValue) {
    // Maps a weight to the number of options that carry it. The counts add up to 594, and the
    // negative ones to 4 + 4 + 15 + 32 = 55, the figure NegativeAndZeroWeights expects.
    const std::map<int, int> expected = {
        {-5, 4},   {-3, 4},  {-2, 15}, {-1, 32}, {0, 259}, {1, 121}, {2, 56},
        {3, 34},   {4, 5},   {5, 24},  {6, 1},   {7, 5},   {8, 1},   {10, 20},
        {15, 1},   {20, 5},  {30, 2},  {40, 2},  {50, 1},  {70, 1},  {80, 1},
    };
    std::map<int, int> counted;
    // A weight missing from the expected table gets an entry of its own here, so the map
    // comparison also fails on an unforeseen value.
    ForEachOption([&](int q, int k) { ++counted[Weight(q, k)]; });
    EXPECT_EQ(counted, expected);
}

TEST_F(FilledBank, QuestionsByOptionCount) {
    std::map<int, int> counted;
    for (int q = 1; q <= kQuestions; ++q) ++counted[OptionCount(q)];
    // These give 76 + 62 + 19 + 36 = 193 questions and 2 * 76 + 3 * 62 + 4 * 19 + 5 * 36 = 594
    // options.
    EXPECT_EQ(counted, (std::map<int, int>{{2, 76}, {3, 62}, {4, 19}, {5, 36}}));
}

TEST_F(FilledBank, SectionFigures) {
    struct Figures {
        const char* name;
        int first, last;
        int options, paragraphs, withInfoReference, dontKnow;
        int smallestSum, largestSum;  // of each question's lightest and heaviest option
    };
    // The four sections adjoin, so their figures add up to the last row, for example 23 + 67 + 108
    // + 74 = 272 paragraphs. A changed section figure needs the same change there.
    const Figures cases[] = {
        {"Basic information", 1, 11, 42, 23, 3, 0, -5, 121},
        {"About you", 12, 42, 110, 67, 13, 1, -17, 270},
        {"Your partner", 43, 135, 274, 108, 35, 32, -25, 230},
        {"Your relationship", 136, 193, 168, 74, 27, 2, -40, 206},
        {"whole bank", 1, 193, 594, 272, 78, 35, -87, 827},
    };
    for (const Figures& expected : cases) {
        SCOPED_TRACE(expected.name);
        Figures got{expected.name, expected.first, expected.last, 0, 0, 0, 0, 0, 0};
        for (int q = expected.first; q <= expected.last; ++q) {
            const int n = OptionCount(q);
            // Both start from option 1 and not from zero, so a question whose weights all lie on
            // one side of zero still gives its true extremes. Question 7 weighs 0, 40, 40 and 80
            // and adds 0 to the smallest sum and 80 to the largest.
            int lightest = Weight(q, 1), heaviest = Weight(q, 1);
            for (int k = 1; k <= n; ++k) {
                lightest = std::min(lightest, Weight(q, k));
                heaviest = std::max(heaviest, Weight(q, k));
                // The test for a text yields a bool, which adds 1 or 0.
                got.paragraphs += !Paragraph(q, k).isEmpty();
                got.dontKnow += IsDontKnow(q, k);
            }
            got.options += n;
            got.withInfoReference += !Cell(q, InfoReference).isEmpty();
            got.smallestSum += lightest;
            got.largestSum += heaviest;
        }
        EXPECT_EQ(got.options, expected.options);
        EXPECT_EQ(got.paragraphs, expected.paragraphs);
        EXPECT_EQ(got.withInfoReference, expected.withInfoReference);
        EXPECT_EQ(got.dontKnow, expected.dontKnow);
        EXPECT_EQ(got.smallestSum, expected.smallestSum);
        EXPECT_EQ(got.largestSum, expected.largestSum);
    }
}

TEST_F(FilledBank, NegativeAndZeroWeights) {
    int negativeOptions = 0;
    std::set<int> negativeQuestions;
    ForEachOption([&](int q, int k) {
        if (Weight(q, k) < 0) {
            ++negativeOptions;
            negativeQuestions.insert(q);
        }
    });
    EXPECT_EQ(negativeOptions, 55);
    // Fewer questions than options, because a question with several negative options enters the
    // set once.
    EXPECT_EQ(negativeQuestions.size(), 49u);

    // The count is asserted first: an option that does not exist also reads as weight 0 and would
    // pass the loop.
    ASSERT_EQ(OptionCount(88), 3);
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(Weight(88, k), 0) << "option " << k;
}

TEST_F(FilledBank, HeaviestOptions) {
    using Option = std::tuple<int, int, int>;  // question, option, weight
    const std::set<Option> expected = {
        {7, 2, 40},   {7, 3, 40},   {7, 4, 80},  {40, 2, 20},  {40, 3, 70},
        {138, 4, 30}, {138, 5, 50}, {39, 2, 30}, {10, 4, 20},  {35, 2, 20},
        {38, 2, 20},  {173, 4, 20}, {168, 1, 15},
    };
    std::set<Option> heavy;
    ForEachOption([&](int q, int k) {
        // The limit of 15 takes in the seven highest weights of WeightsByValue, whose counts 1 + 5
        // + 2 + 2 + 1 + 1 + 1 give the 13 entries expected here.
        if (Weight(q, k) >= 15) heavy.insert({q, k, Weight(q, k)});
    });
    EXPECT_EQ(heavy, expected);
    // Weight 10 is below the limit, so the set above says nothing about this option.
    EXPECT_EQ(Weight(138, 3), 10);
}

TEST_F(FilledBank, DontKnowOptions) {
    std::map<int, std::vector<int>> questionsByOption;
    ForEachOption([&](int q, int k) {
        if (!IsDontKnow(q, k)) return;
        SCOPED_TRACE(testing::Message() << "question " << q << " option " << k);
        questionsByOption[k].push_back(q);
        EXPECT_EQ(Caption(q, k), "I don't know");
        EXPECT_TRUE(Paragraph(q, k).isEmpty());
        const int lastOption = OptionCount(q);
        // Compares two truths: the option must be the last of its question, except in question
        // 162, where it must not be.
        EXPECT_EQ(k == lastOption, q != 162);
        const int expectedWeight = q == 45 ? 1 : (q == 36 || q == 112) ? 2 : 0;
        EXPECT_EQ(Weight(q, k), expectedWeight);
    });
    EXPECT_EQ(questionsByOption[3].size(), 31u);
    EXPECT_EQ(questionsByOption[4], std::vector<int>{60});
    EXPECT_EQ(questionsByOption[5], (std::vector<int>{43, 59, 109}));
    // Looking up 3, 4 and 5 above creates those keys if they are missing, so a size of 3 means
    // that no other option number occurs. The lists hold 31 + 1 + 3 = 35 options.
    EXPECT_EQ(questionsByOption.size(), 3u);
    EXPECT_EQ(OptionCount(162), 4);
}

TEST_F(FilledBank, ParagraphsByOptionNumber) {
    std::map<int, int> byOption;
    int questionsWithParagraph = 0;
    for (int q = 1; q <= kQuestions; ++q) {
        bool any = false;
        for (int k = 1; k <= OptionCount(q); ++k)
            if (!Paragraph(q, k).isEmpty()) {
                ++byOption[k];
                any = true;
            }
        questionsWithParagraph += any;
    }
    // The numbers add up to the 272 paragraphs of the whole bank.
    EXPECT_EQ(byOption, (std::map<int, int>{{1, 113}, {2, 64}, {3, 30}, {4, 39}, {5, 26}}));
    EXPECT_EQ(questionsWithParagraph, 160);
}

TEST_F(FilledBank, PageReferences) {
    // Accepts a plain number without a leading zero. Starred references and empty cells fail it
    // and are skipped.
    static const QRegularExpression page("^[1-9][0-9]*$");
    int count = 0;
    std::set<int> pages;
    for (int q = 1; q <= kQuestions; ++q) {
        const QString reference = Cell(q, InfoReference);
        if (!page.match(reference).hasMatch()) continue;
        ++count;
        pages.insert(reference.toInt());
    }
    // These 37 and the 27 + 8 + 6 = 41 starred references make the 78 of SectionFigures. Only 28
    // pages are distinct, as some are named more than once.
    EXPECT_EQ(count, 37);
    EXPECT_EQ(pages.size(), 28u);
    ASSERT_FALSE(pages.empty());
    EXPECT_EQ(*pages.begin(), 68);
    EXPECT_EQ(*pages.rbegin(), 318);
}

TEST_F(FilledBank, StarredReferencesListHeavyOptions) {
    static const QRegularExpression page("^[1-9][0-9]*$");
    // A star, then one to three option numbers separated by commas.
    static const QRegularExpression starred("^\\*[1-5](,[1-5]){0,2}$");
    std::map<int, int> byLength;
    for (int q = 1; q <= kQuestions; ++q) {
        const QString reference = Cell(q, InfoReference);
        if (reference.isEmpty() || page.match(reference).hasMatch()) continue;
        SCOPED_TRACE(testing::Message() << "question " << q << " " << reference.toStdString());
        ASSERT_TRUE(starred.match(reference).hasMatch());

        // For question 40 the reference "*2,3" becomes 2 and 3, with weights 20 and 70. Both are
        // above zero and neither is below the 0 of option 1, which is not listed.
        const QStringList listed = reference.mid(1).split(',');
        ++byLength[static_cast<int>(listed.size())];
        std::set<int> options;
        int previous = 0;
        for (const QString& item : listed) {
            const int k = item.toInt();
            EXPECT_GT(k, previous) << "ascending";
            EXPECT_LE(k, OptionCount(q)) << "an existing option";
            previous = k;
            options.insert(k);
        }
        for (int k : options) {
            EXPECT_GT(Weight(q, k), 0) << "listed option " << k;
            for (int other = 1; other <= OptionCount(q); ++other)
                if (!options.count(other)) {
                    EXPECT_GE(Weight(q, k), Weight(q, other)) << k << " vs " << other;
                }
        }
    }
    EXPECT_EQ(byLength, (std::map<int, int>{{1, 27}, {2, 8}, {3, 6}}));
}

TEST_F(FilledBank, AskConditions) {
    // The key is the conditioned question; the value is the asked question and the option, so 115
    // depends on option 1 of question 114, whose caption is checked at the end.
    const std::map<int, QString> expected = {
        {6, "5:1"},   {18, "1:2"},  {28, "1:2"},  {29, "3:3"},
        {34, "3:3"},  {65, "64:1"}, {90, "89:2"}, {115, "114:1"},
    };
    std::map<int, QString> stored;
    for (int q = 1; q <= kQuestions; ++q)
        if (!Cell(q, AskCondition).isEmpty()) stored[q] = Cell(q, AskCondition);
    EXPECT_EQ(stored, expected);

    // Each names an earlier, unconditioned question and one of its options, so it can be met.
    for (const auto& [q, condition] : stored) {
        SCOPED_TRACE(q);
        const QStringList parts = condition.split(':');
        // Fatal, because the second part is read next.
        ASSERT_EQ(parts.size(), 2);
        const int asked = parts[0].toInt(), option = parts[1].toInt();
        EXPECT_GE(asked, 1);
        EXPECT_LT(asked, q);
        EXPECT_GE(option, 1);
        EXPECT_LE(option, OptionCount(asked));
        EXPECT_TRUE(Cell(asked, AskCondition).isEmpty());
    }
    EXPECT_EQ(Caption(114, 1), "Yes");
}

} // namespace
} // namespace banktest
