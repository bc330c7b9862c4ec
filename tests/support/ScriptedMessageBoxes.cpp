/*
 * Replaces the program's message box handler with one that answers from a queue filled by Expect.
 * Each box is recorded first, then compared with the front expectation only, so order matters. A
 * mismatch or an empty queue fails the test without stopping it, and the box gets a default
 * answer. Expectations left over are reported only if the test checks AllShown.
 */
#include "support/ScriptedMessageBoxes.h"

#include <QCoreApplication>
#include <QLabel>

namespace {

// The answer a box gives when nothing was scripted for it: OK, or No for a question.
int DefaultAnswer(int buttons) { return buttons == fw::kMsgBoxYesNoQuestion ? fw::kMsgBoxNo : fw::kMsgBoxOK; }

bool AnswerFits(int answer, int buttons) {
    if (buttons == fw::kMsgBoxYesNoQuestion)
        return answer == fw::kMsgBoxYes || answer == fw::kMsgBoxNo;
    return answer == fw::kMsgBoxOK;
}

} // namespace

ScriptedMessageBoxes::ScriptedMessageBoxes() {
    // The handler holds this object's address, so the destructor must put the previous one back.
    // Nested instances have to end in reverse order.
    previous_ = fw::SetMessageBoxHandler(
        [this](const QString& text, int buttons, const QString& title) { return Answer(text, buttons, title); });
}

ScriptedMessageBoxes::~ScriptedMessageBoxes() { fw::SetMessageBoxHandler(std::move(previous_)); }

void ScriptedMessageBoxes::Expect(const QString& text, int answer) {
    // Escaped and anchored, "Save?" matches only that whole text, with the question mark taken
    // literally.
    QRegularExpression exact(QRegularExpression::anchoredPattern(QRegularExpression::escape(text)));
    expected_.push_back({exact, '"' + text + '"', answer});
}

void ScriptedMessageBoxes::Expect(const QRegularExpression& pattern, int answer) {
    expected_.push_back({pattern, "/" + pattern.pattern() + "/", answer});
}

int ScriptedMessageBoxes::Answer(const QString& text, int buttons, const QString& title) {
    shown_.push_back({text, buttons, title});
    if (standOnScreen_) {
        // Modal as the program's boxes are: over every window, which the handler guard blocks.
        QLabel stand(text);
        stand.setWindowModality(Qt::WindowModal);
        stand.show();
        // Handles the queued input while the label is still up; it vanishes at the end of this
        // block.
        QCoreApplication::processEvents();
    }
    if (expected_.empty()) {
        ADD_FAILURE() << "Unexpected message box: \"" << text.toStdString() << "\"";
        return DefaultAnswer(buttons);
    }
    const Expectation& next = expected_.front();
    if (!next.pattern.match(text).hasMatch()) {
        ADD_FAILURE() << "Message box \"" << text.toStdString() << "\" shown where "
                      << next.description.toStdString() << " was expected";
        // The expectation stays queued, so a later box can still meet it and AllShown lists it
        // otherwise.
        return DefaultAnswer(buttons);
    }
    // Copied first, since pop_front destroys the element that next refers to.
    const int answer = next.answer;
    expected_.pop_front();
    if (!AnswerFits(answer, buttons))
        ADD_FAILURE() << "Message box \"" << text.toStdString() << "\" with buttons " << buttons
                      << " cannot give the answer " << answer;
    return answer;
}

QStringList ScriptedMessageBoxes::Shown() const {
    QStringList texts;
    for (const Box& box : shown_)
        texts << box.text;
    return texts;
}

::testing::AssertionResult ScriptedMessageBoxes::AllShown() const {
    if (expected_.empty())
        return ::testing::AssertionSuccess();
    auto result = ::testing::AssertionFailure();
    result << expected_.size() << " expected message box(es) never shown:";
    for (const Expectation& missing : expected_)
        result << " " << missing.description.toStdString();
    return result;
}
