/*
 * Fills the questionnaire window from the question tables for one page and decides which page
 * comes next. ShowPage first resets the option rows, then sets texts and layout by the answer
 * type; it does not tick the stored answer, which is left to the caller. The page search reads the
 * answers already stored, so an answer must be in the table before NextAskedPage is called.
 */
#include "bank/Module1.h"
#include "framework/Application.h"
#include "framework/Text.h"
#include "questionnaire/PageFlow.h"
#include "questionnaire/TestWindow.h"

namespace Module1 {

namespace {

// A row past the tables reads as the empty row after the last question.
QString QuestionCell(int row, int column) {
    if (row < 0 || row > kLastQuestionRow) return QString();
    return Questions(row, column);
}

QString OptionCell(int row, int column) {
    if (row < 0 || row > kLastQuestionRow) return QString();
    return OptionText(row, column);
}

} // namespace

void ShowPage(int page) {
    TestWindow& window = Test();
    const QString answerType = QuestionCell(page, AnswerType);
    const QString reference = QuestionCell(page, InfoReference);

    window.Heading().SetText(QuestionCell(page, SectionHeading));
    window.Question().SetText(QuestionCell(page, QuestionText));
    window.Page().SetText(QStringLiteral("Question ") + fw::Str(page));

    const fw::PicturePtr blank = window.Blank_Tick().Backdrop();
    // N is shared by the whole module and stands at 5 after this loop, so a caller cannot keep a
    // value of its own in it across ShowPage.
    for (N = 0; N <= 4; ++N) {
        window.OptionTick(N).SetVisible(false);
        window.Option_Text(N).SetVisible(false);
        window.OptionTick(N).SetBackdrop(blank);
        fw::DoEvents();
    }

    // A reference makes room for the info button: in the design the question starts at 645 and the
    // button at 1115, so a width of 464 ends at 1109, while 569 would run under the button.
    if (fw::Left(reference, 1) == QStringLiteral("*") || fw::Val(reference) > 0) {
        window.Question().SetWidth(464);
        window.InfoButton().SetVisible(true);
    } else {
        window.Question().SetWidth(569);
        window.InfoButton().SetVisible(false);
    }

    // Every caption is set, empty ones too: closing the info panel shows the rows that have one.
    for (N = 0; N <= 4; ++N) {
        window.Option_Text(N).SetText(OptionCell(page, N + 1));
        fw::DoEvents();
    }

    if (fw::TextEquals(answerType, QStringLiteral("Choice")) ||
        fw::TextEquals(answerType, QStringLiteral("All that apply"))) {
        // An empty option leaves its row hidden; the rows after it keep their places.
        for (int option = 1; option <= 5; ++option) {
            // With option 3 empty, options 1, 2 and 4 stand at 180, 240 and 360.
            if (fw::Len(OptionCell(page, option)) == 0) continue;
            fw::Canvas& tick = window.OptionTick(option - 1);
            tick.SetLeft(66);
            tick.SetTop(180 + 60 * (option - 1));
            tick.SetVisible(true);
            fw::Label& caption = window.Option_Text(option - 1);
            caption.SetLeft(133);
            caption.SetTop(193 + 60 * (option - 1));
            caption.SetVisible(true);
        }
    }
    if (fw::TextEquals(answerType, QStringLiteral("Rating"))) {
        static constexpr int kRatingLeft[5] = {133, 200, 266, 333, 400};
        for (int i = 0; i <= 4; ++i) {
            window.OptionTick(i).SetLeft(kRatingLeft[i]);
            window.OptionTick(i).SetTop(226);
        }
    }

    window.PreviousButton().SetVisible(page > 1);
}

// A condition such as "12:3" holds when option 3 is the stored answer to question 12. One without
// a positive number in front always holds; a number without a colon never does. An unanswered
// question stores "0", which matches no option.
bool AskConditionHolds(int page) {
    const QString condition = QuestionCell(page, AskCondition);
    if (fw::Val(condition) <= 0) return true;
    const int colon = fw::InStr(condition, QStringLiteral(":"));
    if (colon == 0) return false;
    const int question = fw::ToInt32(fw::Val(fw::Left(condition, colon - 1)));
    const int option = fw::ToInt32(fw::Val(fw::Mid(condition, colon + 1, 3)));
    if (question <= 0 || option <= 0) return false;
    // A question the tables do not hold has no answer to match.
    if (question > kLastQuestionRow) return false;
    return fw::Val(Questions(question, ChosenOption)) == static_cast<double>(option);
}

// Starting after page 0 searches from the first question. The result NumQuestions + 1 means that
// no page is left to ask, and callers must test for it before using it as a page.
int NextAskedPage(int afterPage) {
    for (int page = afterPage + 1; page <= NumQuestions; ++page) {
        if (AskConditionHolds(page)) return page;
        fw::DoEvents();
    }
    return NumQuestions + 1;
}

} // namespace Module1
