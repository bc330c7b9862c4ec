/*
 * Checks the texts of the bank: where captions and paragraphs exist, how long they are, how they
 * end, which characters they use, and the exact wording of chosen questions. The first test
 * compares the wording blocks with the number table directly and needs no filled tables. The
 * others read the texts back through the FilledBank fixture, so they also cover the way from the
 * blocks into the tables.
 */
#include <gtest/gtest.h>

#include <QString>
#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "bank/BankData.h"
#include "bank/Module1.h"
#include "FilledBank.h"

namespace banktest {
namespace {

using namespace Module1;

// Starts with extremes that the first text replaces. If no text is added, shortest stays at 1 <<
// 30 and the comparison fails, so an empty walk cannot pass unnoticed.
struct Lengths {
    int shortest = 1 << 30;
    int longest = 0;
    void Add(const QString& text) {
        shortest = std::min(shortest, static_cast<int>(text.size()));
        longest = std::max(longest, static_cast<int>(text.size()));
    }
};

TEST(BankWording, EachBlockGivesTextsExactlyWhereTheNumbersHaveOptionsAndParagraphs) {
    for (int q = 1; q <= kQuestions; ++q) {
        SCOPED_TRACE(q);
        const bank::QuestionWording& wording = bank::WordingOf(q);
        // Questions, captions and paragraphs are numbered from 1 but stored from index 0, hence
        // the - 1 here and below.
        const bank::QuestionNumbers& numbers = bank::kNumbers[q - 1];
        EXPECT_NE(wording.text, nullptr);
        for (int k = 1; k <= bank::kMaxOptions; ++k) {
            // Works both ways: a missing caption fails, and so does one beyond the question's
            // option count.
            EXPECT_EQ(wording.captions[k - 1] != nullptr, k <= numbers.options) << "caption of option " << k;
            // Question 59 has five options but a paragraph for option 4 alone, so only
            // paragraphs[3] may be set there.
            EXPECT_EQ(wording.paragraphs[k - 1] != nullptr, k <= numbers.options && numbers.hasParagraph[k - 1])
                << "paragraph of option " << k;
        }
    }
}

TEST_F(FilledBank, QuestionsEndWithAQuestionMark) {
    Lengths lengths;
    for (int q = 1; q <= kQuestions; ++q) {
        const QString text = Cell(q, QuestionText);
        lengths.Add(text);
        EXPECT_TRUE(text.endsWith('?')) << q << ": " << text.toStdString();
    }
    EXPECT_EQ(lengths.shortest, 16);
    EXPECT_EQ(lengths.longest, 145);
}

TEST_F(FilledBank, CaptionLengths) {
    Lengths lengths;
    ForEachOption([&](int q, int k) { lengths.Add(Caption(q, k)); });
    EXPECT_EQ(lengths.shortest, 2);
    EXPECT_EQ(lengths.longest, 50);
}

TEST_F(FilledBank, ParagraphLengthsAndEndings) {
    Lengths lengths;
    qsizetype characters = 0;
    std::map<QChar, int> endings;
    std::vector<std::pair<int, int>> endingInBlank;
    ForEachOption([&](int q, int k) {
        const QString text = Paragraph(q, k);
        if (text.isEmpty()) return;
        lengths.Add(text);
        characters += text.size();
        const QString trimmed = text.trimmed();
        // A difference in size means blanks at either end. The checks on question 127 below settle
        // that its blank is at the end.
        if (trimmed.size() != text.size()) endingInBlank.push_back({q, k});
        // The last character is taken from the trimmed text, so a blank at the end does not hide
        // the full stop before it. A text of blanks alone has no last character and is left out.
        if (!trimmed.isEmpty()) ++endings[trimmed.back()];
    });
    EXPECT_EQ(lengths.shortest, 59);
    EXPECT_EQ(lengths.longest, 443);
    // Counts the untrimmed texts, so the blank that ends paragraph 1 of question 127 is included.
    EXPECT_EQ(characters, 59197);
    // 250 + 21 + 1 = 272, the number of paragraphs in the whole bank, so each paragraph ends in
    // one of these three marks.
    EXPECT_EQ(endings, (std::map<QChar, int>{{'.', 250}, {'?', 21}, {'!', 1}}));
    EXPECT_EQ(endingInBlank, (std::vector<std::pair<int, int>>{{127, 1}}));
    EXPECT_TRUE(Paragraph(127, 1).endsWith(' '));
    EXPECT_FALSE(Paragraph(127, 1).startsWith(' '));
}

TEST_F(FilledBank, ShortestParagraph) {
    // This text has 59 characters, the shortest length found in ParagraphLengthsAndEndings.
    EXPECT_EQ(Paragraph(15, 2), "You had your first romantic relationship at an average age.");
}

TEST_F(FilledBank, EveryTextIsPrintableAscii) {
    // Reports the first offending character of a text and leaves the rest of it, so one bad text
    // gives one failure. Empty texts pass.
    auto check = [](const QString& text, int q, const char* where, int k) {
        for (QChar c : text)
            if (c.unicode() < 32 || c.unicode() > 126) {
                ADD_FAILURE() << "question " << q << " " << where << " " << k << ": character " << static_cast<int>(c.unicode());
                return;
            }
    };
    for (int q = 1; q <= kQuestions; ++q) {
        for (int column = 1; column <= 7; ++column) check(Cell(q, column), q, "column", column);
        for (int k = 1; k <= 5; ++k) {
            check(Caption(q, k), q, "caption", k);
            check(Paragraph(q, k), q, "paragraph", k);
        }
    }
}

TEST_F(FilledBank, CharacteristicQuestions) {
    struct Row {
        int q;
        const char* text;
        std::vector<const char*> captions;  // nullptr: a caption given only by its rules
        std::vector<int> weights;           // empty: weights checked elsewhere
    };
    // The number of captions, nullptr entries included, is the expected option count, so question
    // 6 must have two options although neither caption is spelled out.
    const Row rows[] = {
        {1, "Are you male or female?", {"Male", "Female"}, {2, 0}},
        {5, "Do you have children?", {"None", nullptr, nullptr, nullptr, nullptr}, {}},
        {6, "Have you discussed the possibility of having children in the future?", {nullptr, nullptr}, {}},
        {7, "Were you or your partner already in a sexual relationship when you both started yours?",
         {nullptr, nullptr, nullptr, nullptr}, {0, 40, 40, 80}},
        {40, "Do you have a feeling that your partner is cheating on you?",
         {"No", "Yes, just a feeling (no evidence)", "Yes, and I have evidence"}, {0, 20, 70}},
        {59, "How often has your partner been sacked from their employment?",
         {"Never", "Once", "Twice", "Three or more times", "I don't know"}, {0, 1, 2, 3, 0}},
        {114, "Does your partner pop out for a few minutes on a regular basis?", {"Yes", "No"}, {1, 0}},
        {115, "If you try calling your partner when they pop out is their phone engaged?",
         {"Yes", "No", "I never call them"}, {3, 0, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.q);
        EXPECT_EQ(Cell(row.q, QuestionText), row.text);
        // Fatal, so a wrong option count is reported once and not again by each caption and
        // weight.
        ASSERT_EQ(OptionCount(row.q), static_cast<int>(row.captions.size()));
        for (size_t i = 0; i < row.captions.size(); ++i)
            if (row.captions[i]) {
                EXPECT_EQ(Caption(row.q, static_cast<int>(i) + 1), row.captions[i]);
            }
        for (size_t i = 0; i < row.weights.size(); ++i)
            EXPECT_EQ(Weight(row.q, static_cast<int>(i) + 1), row.weights[i]) << "option " << i + 1;
    }
    EXPECT_EQ(Cell(7, InfoReference), "119");
    EXPECT_EQ(Cell(40, InfoReference), "*2,3");
    // Option 1 of question 7 must have no paragraph while the other three have one. The next line
    // asks the reverse of question 59, where option 4 alone has one.
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(Paragraph(7, k).isEmpty(), k == 1) << "question 7 option " << k;
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(Paragraph(59, k).isEmpty(), k != 4) << "question 59 option " << k;
}

TEST_F(FilledBank, DontKnowCaptionsStandWhereTheNumbersSay) {
    int count = 0;
    ForEachOption([&](int q, int k) {
        const bool dontKnow = Caption(q, k) == "I don't know";
        count += dontKnow;
        // The number table holds the option's own number, so the two must agree on each option,
        // not just on the question. A question without this caption must hold a number that
        // matches none of its options.
        EXPECT_EQ(dontKnow, bank::kNumbers[q - 1].dontKnow == k) << "question " << q << " option " << k;
    });
    EXPECT_EQ(count, 35);
}

TEST_F(FilledBank, OtherCaptionsThatSpeakOfNotKnowing) {
    const struct {
        int q, k;
        const char* caption;
    } cases[] = {
        {101, 1, "Not at all as far as I know"},
        {132, 1, "They never watch pornography or I don't know"},
        {176, 3, "I don't know or does not apply"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Caption(c.q, c.k), c.caption) << c.q;
        EXPECT_NE(Caption(c.q, c.k).toUpper(), "I DON'T KNOW") << c.q;
    }
}

TEST_F(FilledBank, OnlyTwoPairsOfOptionsShareAParagraph) {
    std::map<QString, std::vector<std::pair<int, int>>> owners;
    // Groups the options by paragraph text. ForEachOption goes upwards by question and option, so
    // each group is already in the order expected below.
    ForEachOption([&](int q, int k) {
        if (!Paragraph(q, k).isEmpty()) owners[Paragraph(q, k)].push_back({q, k});
    });
    std::set<std::vector<std::pair<int, int>>> shared;
    for (const auto& [text, options] : owners)
        if (options.size() > 1) shared.insert(options);
    using Options = std::vector<std::pair<int, int>>;
    EXPECT_EQ(shared, (std::set<Options>{Options{{8, 2}, {8, 3}}, Options{{193, 1}, {193, 2}}}));
}

TEST_F(FilledBank, ParagraphsThatNameTheBook) {
    const struct {
        const char* words;
        std::set<std::pair<int, int>> options;
    } cases[] = {
        {"Orvanel", {{19, 2}, {39, 2}}},
        {"the book", {{40, 2}}},
    };
    for (const auto& c : cases) {
        std::set<std::pair<int, int>> found;
        ForEachOption([&](int q, int k) {
            // Upper and lower case are alike here, so a mention at the start of a sentence is
            // found too.
            if (Paragraph(q, k).contains(QLatin1String(c.words), Qt::CaseInsensitive)) found.insert({q, k});
        });
        EXPECT_EQ(found, c.options) << c.words;
    }
}

} // namespace
} // namespace banktest
