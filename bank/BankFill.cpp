/*
 * Builds the question tables from the constant bank, whose numbers and wording are kept apart. For
 * each question FillBank takes the numbers row by position, gets the wording through WordingOf and
 * the heading through HeadingOf, and writes all three into the shared tables. Each lookup checks
 * the question number stored in the row, so a misplaced row stops the fill with an exception. The
 * tables must be allocated first.
 */
#include <stdexcept>
#include <string>

#include "bank/BankData.h"
#include "bank/Module1.h"

namespace bank {

const QuestionWording& WordingRow(std::span<const QuestionWording> block, int firstQuestion, int q) {
    // For q below firstQuestion this wraps to a huge value, which is harmless because q itself is
    // tested before the index is used.
    const auto index = static_cast<size_t>(q - firstQuestion);
    if (q < firstQuestion || index >= block.size())
        throw std::out_of_range("no wording for question " + std::to_string(q));
    const QuestionWording& row = block[index];
    if (row.question != q)
        throw std::logic_error("wording row for question " + std::to_string(q) + " holds question " +
                               std::to_string(row.question));
    return row;
}

// Question 100 goes to the block that starts at 90, row 10. Numbers outside the bank reach the
// first or last block and throw there: 194 gives index 58 in a block of 58.
const QuestionWording& WordingOf(int q) {
    if (q <= 11) return WordingRow(kWordingBasicInformation, 1, q);
    if (q <= 42) return WordingRow(kWordingAboutYou, 12, q);
    if (q <= 89) return WordingRow(kWordingYourPartner1, 43, q);
    if (q <= 135) return WordingRow(kWordingYourPartner2, 90, q);
    return WordingRow(kWordingYourRelationship, 136, q);
}

} // namespace bank

namespace {

const char* HeadingOf(int q) {
    for (const bank::Section& section : bank::kSections)
        if (q >= section.firstQuestion && q <= section.lastQuestion) return section.heading;
    throw std::logic_error("question " + std::to_string(q) + " lies in no section");
}

} // namespace

namespace Module1 {

// Joins the numbers and the wording into rows 1 to 193. It relies on the clearing before it:
// an option without a weight keeps the 0 already there.
void FillBank() {
    for (int q = 1; q <= bank::kQuestionCount; ++q) {
        // The array counts from 0 and the questions from 1.
        const bank::QuestionNumbers& numbers = bank::kNumbers[q - 1];
        if (numbers.question != q)
            throw std::logic_error("numbers row " + std::to_string(q) + " holds question " +
                                   std::to_string(numbers.question));
        const bank::QuestionWording& wording = bank::WordingOf(q);

        Questions(q, SectionHeading) = QString::fromUtf8(HeadingOf(q));
        Questions(q, QuestionText) = QString::fromUtf8(wording.text);
        Questions(q, AnswerType) = QStringLiteral("Choice");
        // An empty string leaves the cell as it was. The pointer itself must not be null, since it
        // is read here.
        if (*numbers.infoReference) Questions(q, InfoReference) = QString::fromUtf8(numbers.infoReference);
        if (*numbers.askCondition) Questions(q, AskCondition) = QString::fromUtf8(numbers.askCondition);

        for (int k = 1; k <= numbers.options; ++k)
            OptionText(q, k) = QString::fromUtf8(wording.captions[k - 1]);
        for (int k = 1; k <= numbers.options; ++k)
            if (numbers.weights[k - 1] != bank::kNoWeight) Weighting(q, k) = numbers.weights[k - 1];
        for (int k = 1; k <= numbers.options; ++k)
            if (numbers.hasParagraph[k - 1]) ParagraphText(q, k) = QString::fromUtf8(wording.paragraphs[k - 1]);
    }
}

} // namespace Module1
