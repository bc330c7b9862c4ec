#pragma once
// A message-box sink for tests: it answers the boxes a test expects, in order, records every
// box shown, and fails the test on a box nobody expected. Installs itself while it lives.

#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "framework/MsgBox.h"

class ScriptedMessageBoxes {
public:
    struct Box {
        QString text;
        int buttons = 0;
        QString title;
    };

    ScriptedMessageBoxes();
    ~ScriptedMessageBoxes();
    ScriptedMessageBoxes(const ScriptedMessageBoxes&) = delete;
    ScriptedMessageBoxes& operator=(const ScriptedMessageBoxes&) = delete;

    // The next box shows exactly `text`; it is answered with `answer`.
    void Expect(const QString& text, int answer = fw::kMsgBoxOK);
    // The next box's text matches `pattern` (anywhere in the text unless anchored).
    void Expect(const QRegularExpression& pattern, int answer = fw::kMsgBoxOK);

    // From now on each box also stands on screen, modal, while the input queued so far is
    // handled, as a real box stands while the user reads it: clicks on the windows behind it go
    // nowhere, keys wait for the handler to end.
    void StandOnScreen() { standOnScreen_ = true; }

    // The texts of all boxes shown, expected or not, in order.
    QStringList Shown() const;
    const std::vector<Box>& Boxes() const { return shown_; }
    // Success when every expected box was shown.
    ::testing::AssertionResult AllShown() const;

private:
    struct Expectation {
        QRegularExpression pattern;
        QString description;
        int answer;
    };

    int Answer(const QString& text, int buttons, const QString& title);

    std::deque<Expectation> expected_;
    std::vector<Box> shown_;
    fw::MessageBoxHandler previous_;
    bool standOnScreen_ = false;
};
