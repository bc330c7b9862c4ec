#include "framework/TextField.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <limits>

#include "framework/Application.h"
#include "framework/LineEdit.h"
#include "framework/Window.h"

namespace fw {

namespace {
constexpr int kNoLimit = std::numeric_limits<int>::max();
} // namespace

TextField::TextField(Window* window) : RectControl(window), edit_(new LineEdit(this)) {
    edit_->setMaxLength(kNoLimit);
    edit_->installEventFilter(this);
    edit_->HasRule = [this] { return bool(KeyDown) || !refused_.isEmpty(); };
    edit_->Admit = [this](const QString& key) { return Admit(key); };
    connect(edit_, &QLineEdit::textChanged, this, [this] {
        if (!settingText_ && TextChange) RaiseSignalledEvent([this] { TextChange(*this); });
    });
}

QLineEdit* TextField::Widget() const { return edit_; }

QString TextField::Text() const { return edit_->text(); }

void TextField::SetText(const QString& text) {
    const QString before = edit_->text();
    settingText_ = true;
    edit_->setText(text);
    settingText_ = false;
    if (edit_->text() != before && TextChange) RaiseEvent([this] { TextChange(*this); });
}

bool TextField::Admit(const QString& key) {
    if (KeyDown) {
        // A key that falls while another handler runs is dropped; one typed before the run's end
        // still goes through the filter.
        bool swallow = true;
        RunKeyFilter([&] { swallow = KeyDown(*this, key); });
        if (swallow) return false;
    }
    for (QChar c : key)
        if (refused_.contains(c)) return false;
    return true;
}

void TextField::SetTextSize(double size) {
    font_.size = size;
    edit_->setFont(font_.Font());
}

int TextField::SelStart() const { return edit_->cursorPosition(); }
void TextField::SetSelStart(int start) { edit_->setCursorPosition(start); }
int TextField::LimitText() const { return edit_->maxLength() == kNoLimit ? 0 : edit_->maxLength(); }
void TextField::SetLimitText(int limit) { edit_->setMaxLength(limit > 0 ? limit : kNoLimit); }
void TextField::SetFocus() { edit_->setFocus(); }

void TextField::SetColour(int role, Color color) {
    QPalette palette = edit_->palette();
    palette.setColor(QPalette::ColorRole(role), ToQColor(color));
    edit_->setPalette(palette);
}

void TextField::ApplyEntry(const PropertyEntry& entry) {
    const QByteArray& k = entry.key;
    if (font_.Apply(entry)) edit_->setFont(font_.Font());
    else if (k == "Text") SetText(TextOf(entry));
    else if (k == "CueText") edit_->setPlaceholderText(TextOf(entry));
    else if (k == "Password") edit_->setEchoMode(BoolOf(entry) ? QLineEdit::Password : QLineEdit::Normal);
    else if (k == "ReadOnly") edit_->setReadOnly(BoolOf(entry));
    else if (k == "LimitText") SetLimitText(IntOf(entry));
    else if (k == "Border") edit_->setFrame(BoolOf(entry));
    else if (k == "TextColor") SetColour(QPalette::Text, ColorOf(entry));
    else if (k == "BackColor") SetColour(QPalette::Base, ColorOf(entry));
    else if (k == "Alignment") edit_->setAlignment(AlignmentFor(IntOf(entry)) | Qt::AlignVCenter);
    else if (k == "TabStop") SetTabStop(*edit_, BoolOf(entry));
    else if (k == "UseFocusRing") SetFocusRing(*edit_, BoolOf(entry));
    // Format, Mask, AcceptTabs (Tab always moves the focus on from one line),
    // AutomaticallyCheckSpelling, DataSource and DataField are kept and mean nothing more here.
    else RectControl::ApplyEntry(entry);
}

void TextField::resizeEvent(QResizeEvent* event) {
    RectControl::resizeEvent(event);
    edit_->setGeometry(rect());
}

bool TextField::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit_) {
        if (event->type() == QEvent::KeyRelease && KeyUp) {
            auto* key = static_cast<QKeyEvent*>(event);
            const std::optional<QString> text = KeyText(*key);
            if (text && !key->isAutoRepeat() && !IsShortcutChord(*key)) RunHandler([&] { KeyUp(*this, *text); });
        }
        // A popup of the field's own (its context menu) takes the focus only for a while, and a
        // closed window's fields lose it without a word. The user's move of the focus runs
        // LostFocus before the click or key that moved it goes on; a handler's own move (a
        // message box it opens) runs it inside that handler.
        if (event->type() == QEvent::FocusOut && LostFocus &&
            static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason &&
            !(OwnerWindow() && OwnerWindow()->Closed()))
            RaiseSignalledEvent([this] { LostFocus(*this); });
    }
    return RectControl::eventFilter(watched, event);
}

} // namespace fw
