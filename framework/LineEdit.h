#pragma once
// The one-line entry of a text field and of a combo box; not for use outside the framework.
// Where the control has a rule (a key handler, or characters it refuses), text enters only
// through it: each key is put to the rule before the entry acts on it, and text that comes
// another way (a paste from the keyboard or the context menu, the middle button's selection
// paste, a drop, an input-method commit) is put to it one character at a time, each inserted
// at the caret only when the rule lets it in. The program's own setText is never put to it.

#include <QLineEdit>
#include <QString>
#include <functional>
#include <optional>

class QKeyEvent;

namespace fw {

// The key as the program's key handlers get it: the character it types; backspace, tab (also
// with Shift), the left and the right cursor keys as codes 8, 9, 28 and 29; every other key
// that types nothing as a control code that no character set holds (up 30, down 31, home 1,
// end 4, page up 11, page down 12, return and enter 13, escape 27, delete 127, insert and help
// 5, the function keys and the rest 16). Nothing for a modifier, lock or dead key alone.
std::optional<QString> KeyText(const QKeyEvent& event);

// A shortcut chord: a key held with Control or Meta (AltGr, Control with Alt, types a character).
bool IsShortcutChord(const QKeyEvent& event);

class LineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit LineEdit(QWidget* parent);

    // Whether a rule applies now; without one the entry works as a plain line edit.
    std::function<bool()> HasRule;
    // Whether a key, or one character of text entering another way, may act.
    std::function<bool(const QString& key)> Admit;

    // Puts text to the rule one character at a time, inserting each admitted one at the caret
    // (the first replacing the selection).
    void OfferText(const QString& text);

protected:
    bool event(QEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    bool RuleApplies() const { return HasRule && Admit && HasRule(); }
    // Tells the source of an accepted drag that what it drags is copied.
    void TakeAsCopy(QDropEvent& event);
};

} // namespace fw
