#include "framework/LineEdit.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <algorithm>

namespace fw {

namespace {

QString Code(int code) { return QString(QChar(char16_t(code))); }

bool Printable(const QString& text) {
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isPrint() || c.isSurrogate(); });
}

} // namespace

std::optional<QString> KeyText(const QKeyEvent& event) {
    const int key = event.key();
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_Mode_switch:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
        return std::nullopt;
    case Qt::Key_Backspace: return Code(8);
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return Code(9);
    case Qt::Key_Left: return Code(28);
    case Qt::Key_Right: return Code(29);
    case Qt::Key_Up: return Code(30);
    case Qt::Key_Down: return Code(31);
    case Qt::Key_Home: return Code(1);
    case Qt::Key_End: return Code(4);
    case Qt::Key_PageUp: return Code(11);
    case Qt::Key_PageDown: return Code(12);
    case Qt::Key_Return:
    case Qt::Key_Enter: return Code(13);
    case Qt::Key_Escape: return Code(27);
    case Qt::Key_Delete: return Code(127);
    case Qt::Key_Insert:
    case Qt::Key_Help: return Code(5);
    default: break;
    }
    // A dead key types nothing itself; the character it composes comes with a later key.
    if (key >= Qt::Key_Dead_Grave && key <= Qt::Key_Dead_Longsolidusoverlay) return std::nullopt;
    const QString text = event.text();
    if (Printable(text)) return text;
    if (key == Qt::Key_unknown && text.isEmpty()) return std::nullopt;
    return Code(16);
}

bool IsShortcutChord(const QKeyEvent& event) {
    const Qt::KeyboardModifiers mods = event.modifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
    const bool altGr = (mods & Qt::ControlModifier) && (mods & Qt::AltModifier);
    return (mods & (Qt::ControlModifier | Qt::MetaModifier)) && !altGr;
}

namespace {

// Whether a line edit would type the text of a chord: as Qt's own entry decides, never with
// Control (and Shift) alone but for a formatting character, and not for its editing shortcuts.
bool ChordTypes(const QKeyEvent& event) {
    const QString text = event.text();
    if (text.isEmpty()) return false;
    if (text.at(0).category() == QChar::Other_Format) return true;
    const Qt::KeyboardModifiers mods = event.modifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
    if (mods == Qt::ControlModifier || mods == (Qt::ControlModifier | Qt::ShiftModifier)) return false;
    static const QKeySequence::StandardKey kEditing[] = {
        QKeySequence::Undo, QKeySequence::Redo, QKeySequence::SelectAll, QKeySequence::Copy,
        QKeySequence::Cut, QKeySequence::Deselect, QKeySequence::Delete,
        QKeySequence::MoveToStartOfLine, QKeySequence::MoveToEndOfLine, QKeySequence::MoveToNextChar,
        QKeySequence::MoveToPreviousChar, QKeySequence::MoveToNextWord, QKeySequence::MoveToPreviousWord,
        QKeySequence::MoveToStartOfBlock, QKeySequence::MoveToEndOfBlock,
        QKeySequence::SelectStartOfLine, QKeySequence::SelectEndOfLine, QKeySequence::SelectNextChar,
        QKeySequence::SelectPreviousChar, QKeySequence::SelectNextWord, QKeySequence::SelectPreviousWord,
        QKeySequence::DeleteStartOfWord, QKeySequence::DeleteEndOfWord, QKeySequence::DeleteEndOfLine,
        QKeySequence::DeleteCompleteLine,
    };
    for (QKeySequence::StandardKey key : kEditing)
        if (event.matches(key)) return false;
    return Printable(text);
}

} // namespace

LineEdit::LineEdit(QWidget* parent) : QLineEdit(parent) {}

void LineEdit::OfferText(const QString& text) {
    if (isReadOnly()) return;
    const QPointer<LineEdit> self(this);
    for (qsizetype i = 0; i < text.size();) {
        // One character, a surrogate pair kept whole.
        const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
        const QString character = text.mid(i, n);
        i += n;
        const bool admitted = !RuleApplies() || Admit(character);
        if (!self) return; // the handler closed the window
        if (admitted) insert(character);
    }
}

bool LineEdit::event(QEvent* event) {
    if (event->type() != QEvent::KeyPress || !RuleApplies()) return QLineEdit::event(event);
    auto* key = static_cast<QKeyEvent*>(event);
    event->accept();
    if (key->matches(QKeySequence::Paste)) {
        OfferText(QGuiApplication::clipboard()->text());
        return true;
    }
    if (IsShortcutChord(*key)) {
        // Shortcuts act as usual; a chord that would type a character offers it instead.
        if (ChordTypes(*key)) {
            OfferText(key->text());
            return true;
        }
        return QLineEdit::event(event);
    }
    const std::optional<QString> text = KeyText(*key);
    if (!text) return QLineEdit::event(event);
    if (text->size() > 1 && !(text->size() == 2 && text->at(0).isHighSurrogate())) {
        // Several characters from one key (a composed sequence): each on its own.
        OfferText(*text);
        return true;
    }
    const QPointer<LineEdit> self(this);
    // A swallowed key does nothing at all: no character, no deletion, no caret move, no focus move.
    if (!Admit(*text) || !self) return true;
    return QLineEdit::event(event);
}

void LineEdit::inputMethodEvent(QInputMethodEvent* event) {
    if (!RuleApplies() || event->commitString().isEmpty() || isReadOnly()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    const QString commit = event->commitString();
    const QString preedit = event->preeditString();
    const QList<QInputMethodEvent::Attribute> attributes = event->attributes();
    const int from = event->replacementStart();
    const int length = event->replacementLength();
    // The composition ends, the committed text goes through the rule, and any new composition
    // goes on after it.
    QInputMethodEvent end;
    QLineEdit::inputMethodEvent(&end);
    if (length > 0) setSelection(cursorPosition() + from, length);
    const QPointer<LineEdit> self(this);
    OfferText(commit);
    if (self && !preedit.isEmpty()) {
        QInputMethodEvent next(preedit, attributes);
        QLineEdit::inputMethodEvent(&next);
    }
    event->accept();
}

void LineEdit::TakeAsCopy(QDropEvent& event) {
    // The source learns the action while the drag moves, and a move removes its text: the rule
    // may refuse part of it.
    if (event.isAccepted() && RuleApplies() && event.source() != this && event.possibleActions() & Qt::CopyAction)
        event.setDropAction(Qt::CopyAction);
}

void LineEdit::dragEnterEvent(QDragEnterEvent* event) {
    QLineEdit::dragEnterEvent(event);
    TakeAsCopy(*event);
}

void LineEdit::dragMoveEvent(QDragMoveEvent* event) {
    QLineEdit::dragMoveEvent(event);
    TakeAsCopy(*event);
}

void LineEdit::dropEvent(QDropEvent* event) {
    // A move within the field brings in no new text.
    if (!RuleApplies() || event->source() == this || !event->mimeData()->hasText() || isReadOnly()) {
        QLineEdit::dropEvent(event);
        return;
    }
    const QString text = event->mimeData()->text();
    deselect();
    setCursorPosition(cursorPositionAt(event->position().toPoint()));
    // Copied, never moved: a source must not lose what the rule refused.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    // Takes the drop caret away as a drag that leaves does.
    QDragLeaveEvent leave;
    QLineEdit::dragLeaveEvent(&leave);
    OfferText(text);
}

void LineEdit::mouseReleaseEvent(QMouseEvent* event) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (RuleApplies() && event->button() == Qt::MiddleButton && clipboard->supportsSelection() && !isReadOnly()) {
        deselect();
        setCursorPosition(cursorPositionAt(event->position().toPoint()));
        OfferText(clipboard->text(QClipboard::Selection));
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void LineEdit::contextMenuEvent(QContextMenuEvent* event) {
    if (!RuleApplies()) {
        QLineEdit::contextMenuEvent(event);
        return;
    }
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The menu's Paste is the action wired to paste(); it offers the text instead.
    for (QAction* action : menu->actions())
        if (disconnect(action, SIGNAL(triggered(bool)), this, SLOT(paste())) ||
            disconnect(action, &QAction::triggered, this, &QLineEdit::paste))
            connect(action, &QAction::triggered, this, [this] { OfferText(QGuiApplication::clipboard()->text()); });
    menu->popup(event->globalPos());
}

} // namespace fw
