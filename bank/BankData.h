#pragma once
// The built-in bank as constant data: the numbers of each question apart from its wording,
// so that each can be read and checked on its own. FillBank() joins the two.

#include <array>
#include <span>

namespace bank {

constexpr int kQuestionCount = 193;
constexpr int kMaxOptions = 5;

// One row of the numbers: option count, weights, the don't-know option (0 for none), which
// options carry a report paragraph, and the info reference and ask-condition as stored.
// A weight of kNoWeight is an option the bank gives no weight (it keeps the cleared 0).
constexpr int kNoWeight = -999;

struct QuestionNumbers {
    int question;
    int options;
    std::array<int, kMaxOptions> weights;
    int dontKnow;
    std::array<bool, kMaxOptions> hasParagraph;
    const char* infoReference;
    const char* askCondition;
};

// One row of the wording: the question, its captions and its paragraphs (nullptr where an
// option has none, or where the question has fewer options).
struct QuestionWording {
    int question;
    const char* text;
    std::array<const char*, kMaxOptions> captions;
    std::array<const char*, kMaxOptions> paragraphs;
};

struct Section {
    const char* heading;
    int firstQuestion;
    int lastQuestion;
};

extern const std::array<Section, 4> kSections;
extern const std::array<QuestionNumbers, kQuestionCount> kNumbers;

// The wording, one array per section, in question order.
extern const std::array<QuestionWording, 11> kWordingBasicInformation;  // questions 1 to 11
extern const std::array<QuestionWording, 31> kWordingAboutYou;          // questions 12 to 42
extern const std::array<QuestionWording, 47> kWordingYourPartner1;      // questions 43 to 89
extern const std::array<QuestionWording, 46> kWordingYourPartner2;      // questions 90 to 135
extern const std::array<QuestionWording, 58> kWordingYourRelationship;  // questions 136 to 193

// The wording of question q (1 to 193).
const QuestionWording& WordingOf(int q);

// Row q of a wording block that starts at firstQuestion; std::logic_error when that row holds
// another question, so that a block out of step never fills the wrong row.
const QuestionWording& WordingRow(std::span<const QuestionWording> block, int firstQuestion, int q);

} // namespace bank
