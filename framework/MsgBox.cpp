#include "framework/MsgBox.h"

#include <QApplication>
#include <QMessageBox>
#include <optional>

#include "framework/Application.h"

namespace fw {

namespace {

int ShowMessageBox(const QString& text, int buttons, const QString& title) {
    // The box stands over the program's windows, which the handler guard blocks while it is on
    // screen: Qt's own blocking would throw away what was typed into them before it appeared.
    // Shown outside any handler, it counts as one.
    std::optional<HandlerScope> handler;
    if (!HandlerRunning()) handler.emplace();
    QMessageBox box;
    box.setWindowModality(Qt::WindowModal);
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    if (!title.isEmpty())
        box.setWindowTitle(title);
    if (buttons == kMsgBoxYesNoQuestion) {
        box.setIcon(QMessageBox::Question);
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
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
