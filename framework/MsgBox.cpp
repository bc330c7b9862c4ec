/*
 * Hands each message box to the installed handler, or to a real QMessageBox when the handler is
 * empty; the one-argument call reaches a handler as buttons 0 with an empty title.
 */
#include "framework/MsgBox.h"

#include <QApplication>
#include <QMessageBox>

namespace fw {

namespace {

int ShowMessageBox(const QString& text, int buttons, const QString& title) {
    QMessageBox box;
    box.setWindowModality(Qt::ApplicationModal);
    // Plain text shows any markup in a message as typed.
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    if (!title.isEmpty())
        box.setWindowTitle(title);
    if (buttons == kMsgBoxYesNoQuestion) {
        box.setIcon(QMessageBox::Question);
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        // Escape answers No, although Yes is the default button.
        box.setEscapeButton(QMessageBox::No);
        return box.exec() == QMessageBox::Yes ? kMsgBoxYes : kMsgBoxNo;
    }
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    return kMsgBoxOK;
}

MessageBoxHandler& Handler() {
    static MessageBoxHandler handler;
    return handler;
}

} // namespace

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler) {
    // The moved-from handler has an unspecified state until the next line assigns it.
    MessageBoxHandler previous = std::move(Handler());
    Handler() = std::move(handler);
    return previous;
}

int MsgBox(const QString& text) { return MsgBox(text, 0, QString()); }

int MsgBox(const QString& text, int buttons, const QString& title) {
    if (Handler())
        return Handler()(text, buttons, title);
    return ShowMessageBox(text, buttons, title);
}

} // namespace fw
