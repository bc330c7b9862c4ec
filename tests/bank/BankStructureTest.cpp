/*
 * Checks the shape of the filled tables: which cells hold something, which stay empty, and how
 * wording rows are found by question number. The fixture's tests read tables filled afresh for
 * each of them, and one of them fills the tables again itself to see which cells the filler leaves
 * alone. WordingRow is tested on a small block of its own and needs no tables.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "bank/BankData.h"
#include "bank/Module1.h"
#include "FilledBank.h"

namespace banktest {
namespace {

using namespace Module1;

TEST_F(FilledBank, EveryQuestionRowIsAFilledChoiceUnderItsSectionHeading) {
    // The four ranges adjoin from 1 to 193, so each question is visited once.
    for (const SectionRange& section : kSectionRanges)
        for (int q = section.first; q <= section.last; ++q) {
            SCOPED_TRACE(q);
            EXPECT_EQ(Cell(q, SectionHeading), section.heading);
            EXPECT_FALSE(Cell(q, QuestionText).isEmpty());
            EXPECT_EQ(Cell(q, AnswerType), "Choice");
        }
}

TEST_F(FilledBank, RowsAfterTheBankAndRowAndColumnZeroStayEmpty) {
    // Visits row 0 and the rows from 194 to kLastQuestionRow. The checks in this loop are fatal,
    // so the first filled cell ends the test.
    for (int q = 0; q <= kLastQuestionRow; ++q) {
        if (q >= 1 && q <= kQuestions) continue;
        for (int column = 0; column <= 7; ++column) ASSERT_TRUE(Cell(q, column).isEmpty()) << q << "," << column;
        for (int k = 0; k <= 5; ++k) {
            ASSERT_TRUE(Caption(q, k).isEmpty()) << q << "," << k;
            ASSERT_EQ(Weight(q, k), 0) << q << "," << k;
            ASSERT_TRUE(Paragraph(q, k).isEmpty()) << q << "," << k;
        }
    }
    for (int q = 1; q <= kQuestions; ++q) {
        EXPECT_TRUE(Cell(q, 0).isEmpty()) << q;
        EXPECT_TRUE(Caption(q, 0).isEmpty()) << q;
        EXPECT_EQ(Weight(q, 0), 0) << q;
        EXPECT_TRUE(Paragraph(q, 0).isEmpty()) << q;
    }
}

TEST_F(FilledBank, OptionsRunFromOneWithoutGapsAndNothingFollowsTheLast) {
    for (int q = 1; q <= kQuestions; ++q) {
        SCOPED_TRACE(q);
        const int n = OptionCount(q);
        EXPECT_GE(n, 2);
        // OptionCount stops at the first empty caption, so a gap shows up here: with captions at
        // 1, 2 and 4 it gives 2, and option 4 then fails as not empty.
        for (int k = n + 1; k <= 5; ++k) {
            EXPECT_TRUE(Caption(q, k).isEmpty()) << "option " << k;
            EXPECT_EQ(Weight(q, k), 0) << "option " << k;
            EXPECT_TRUE(Paragraph(q, k).isEmpty()) << "option " << k;
        }
    }
}

TEST_F(FilledBank, NoQuestionIsAnsweredYet) {
    for (int q = 1; q <= kLastQuestionRow; ++q) {
        EXPECT_TRUE(Cell(q, ChosenOption).isEmpty()) << q;
        EXPECT_TRUE(Cell(q, ChosenCaption).isEmpty()) << q;
    }
}

TEST_F(FilledBank, OptionsWithoutAWeightKeepTheClearedZero) {
    EXPECT_EQ(Weight(34, 3), 0);
    EXPECT_EQ(Weight(60, 4), 0);
    // The filler must not write these two: whatever the table held before stays.
    Module1::ReleaseTables();
    // The marks must be set after the allocation and before the filling, or they would be lost or
    // prove nothing.
    Module1::AllocateTables();
    Weighting(34, 3) = 99;
    Weighting(60, 4) = 99;
    Module1::FillBank();
    EXPECT_EQ(Weight(34, 3), 99);
    EXPECT_EQ(Weight(60, 4), 99);
    // The neighbouring options show that the filler did run over these two questions.
    EXPECT_EQ(Weight(34, 2), 10);
    EXPECT_EQ(Weight(60, 3), 1);
}

TEST_F(FilledBank, WordingRowsArePickedByQuestionNumber) {
    for (int q = 1; q <= kQuestions; ++q) EXPECT_EQ(bank::WordingOf(q).question, q);
    EXPECT_THROW(bank::WordingOf(0), std::out_of_range);
    EXPECT_THROW(bank::WordingOf(kQuestions + 1), std::out_of_range);
}

TEST(WordingRow, ABlockOutOfStepIsRefused) {
    // The second row should be question 13 but carries 14. Asking for 13 lands on it and finds the
    // wrong number.
    const bank::QuestionWording block[] = {
        {12, "First?", {}, {}},
        {14, "Skipped one?", {}, {}},
    };
    EXPECT_EQ(bank::WordingRow(block, 12, 12).question, 12);
    // A mismatch is its own fault, not a question outside the block.
    bool mismatch = false;
    // std::out_of_range derives from std::logic_error, so it must be caught first; otherwise a
    // question outside the block would pass for a mismatch.
    try {
        bank::WordingRow(block, 12, 13);
    } catch (const std::out_of_range&) {
    } catch (const std::logic_error&) {
        mismatch = true;
    }
    EXPECT_TRUE(mismatch);
    EXPECT_THROW(bank::WordingRow(block, 12, 11), std::out_of_range);
    // 14 - 12 = 2 lies past the two rows, although a row numbered 14 exists: the place in the
    // block decides.
    EXPECT_THROW(bank::WordingRow(block, 12, 14), std::out_of_range);
}

} // namespace
} // namespace banktest
