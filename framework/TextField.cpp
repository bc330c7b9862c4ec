#include "framework/TextField.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include "framework/Application.h"
#include "framework/ControlSupport.h"

namespace fw {

TextField::TextField(Window* window) : RectControl(window), edit_(new QLineEdit(this)) {
    edit_->installEventFilter(this);
    connect(edit_, &QLineEdit::textChanged, this, [this] {
        if (TextChange) RunHandler([this] { TextChange(*this); });
    });
}

QString TextField::Text() const { return edit_->text(); }
void TextField::SetText(const QString& text) { edit_->setText(text); }

void TextField::SetTextSize(double size) {
    textSize_ = size;
    edit_->setFont(FontFor(edit_->font().family(), size, edit_->font().bold()));
}

int TextField::SelStart() const { return edit_->cursorPosition(); }
void TextField::SetSelStart(int start) { edit_->setCursorPosition(start); }
int TextField::LimitText() const { return edit_->maxLength() == 32767 ? 0 : edit_->maxLength(); }
void TextField::SetFocus() { edit_->setFocus(); }

void TextField::ApplyEntry(const PropertyEntry& entry) {
    const QByteArray& k = entry.key;
    if (k == "Text") SetText(TextOf(entry));
    else if (k == "CueText") edit_->setPlaceholderText(TextOf(entry));
    else if (k == "Password") edit_->setEchoMode(BoolOf(entry) ? QLineEdit::Password : QLineEdit::Normal);
    else if (k == "ReadOnly") edit_->setReadOnly(BoolOf(entry));
    else if (k == "LimitText") edit_->setMaxLength(IntOf(entry) > 0 ? IntOf(entry) : 32767);
    else if (k == "TextFont") edit_->setFont(FontFor(TextOf(entry), textSize_, edit_->font().bold()));
    else if (k == "Border") edit_->setFrame(BoolOf(entry));
    else if (k == "TextColor") {
        QPalette palette = edit_->palette();
        palette.setColor(QPalette::Text, ToQColor(ColorOf(entry)));
        edit_->setPalette(palette);
    } else if (k == "Alignment") edit_->setAlignment(AlignmentFor(IntOf(entry)) | Qt::AlignVCenter);
    else RectControl::ApplyEntry(entry);
}

void TextField::resizeEvent(QResizeEvent* event) {
    RectControl::resizeEvent(event);
    edit_->setGeometry(rect());
}

bool TextField::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit_) {
        if (event->type() == QEvent::KeyPress && KeyDown) {
            auto* key = static_cast<QKeyEvent*>(event);
            QString text = key->text();
            bool swallow = false;
            // A key that falls while another handler runs is dropped.
            if (!RunHandler([&] { swallow = KeyDown(*this, text); })) return true;
            return swallow;
        }
        if (event->type() == QEvent::KeyRelease && KeyUp) {
            auto* key = static_cast<QKeyEvent*>(event);
            const QString text = key->text();
            RunHandler([&] { KeyUp(*this, text); });
        }
        if (event->type() == QEvent::FocusOut && LostFocus)
            RunWhenFree(this, [this] { LostFocus(*this); });
    }
    return RectControl::eventFilter(watched, event);
}

} // namespace fw
