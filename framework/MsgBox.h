#pragma once
// Modal message boxes, with a sink that tests can put in their place.

#include <QString>
#include <functional>

namespace fw {

constexpr int kMsgBoxYesNoQuestion = 36; // Yes and No buttons, question icon
constexpr int kMsgBoxOK = 1;
constexpr int kMsgBoxYes = 6;
constexpr int kMsgBoxNo = 7;

// A modal box with an OK button; gives 1.
int MsgBox(const QString& text);
// buttons 36: Yes/No with a question icon, giving 6 for Yes and 7 for No.
int MsgBox(const QString& text, int buttons, const QString& title);

// What shows a box: text, buttons code, title -> answer. The default shows a QMessageBox.
using MessageBoxHandler = std::function<int(const QString& text, int buttons, const QString& title)>;
// Replaces the handler (an empty one restores the real boxes); gives the previous one.
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);

} // namespace fw
