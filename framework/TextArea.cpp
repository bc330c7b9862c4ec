#include "framework/TextArea.h"

#include <QApplication>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <algorithm>


namespace fw {

TextArea::TextArea(Window* window) : RectControl(window), edit_(new QTextEdit(this)) {
    edit_->setAcceptRichText(false);
    edit_->setFrameShape(QFrame::NoFrame);
    edit_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

QTextDocument* TextArea::Document() const { return edit_->document(); }

void TextArea::SetText(const QString& text) {
    text_ = text;
    // The document has one paragraph end per CR LF, LF or lone CR; Text() keeps the original.
    QString plain = text;
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    plain.replace(QChar('\r'), QChar('\n'));
    // Setting the default font lays the old text out again, even when the font is the same.
    if (edit_->document()->defaultFont() != font_.Font()) edit_->document()->setDefaultFont(font_.Font());
    // A scroll bar shown as needed would go when the old text is cleared and come back for a
    // long new one, each time laying the whole text out again at the other width: it stays
    // while the text is set, and goes afterwards only if the new text does not need it.
    const Qt::ScrollBarPolicy policy = edit_->verticalScrollBarPolicy();
    if (policy == Qt::ScrollBarAsNeeded) edit_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edit_->setPlainText(plain);
    edit_->setVerticalScrollBarPolicy(policy);
    selStart_ = 0;
    selLength_ = 0;
}

// Counts paragraph ends as one each. In "a\r\nb", position 3 (the b) gives 2; position 2, between
// CR and LF, also gives 2, as the CR alone already counts as the end.
int TextArea::DocumentPosition(int textPosition) const {
    int pos = std::clamp(textPosition, 0, int(text_.size()));
    int doc = 0;
    for (int i = 0; i < pos; ++i) {
        if (text_[i] == QChar('\r') && i + 1 < text_.size() && text_[i + 1] == QChar('\n')) {
            if (i + 1 < pos) ++i; // the pair is one paragraph end
        }
        ++doc;
    }
    return doc;
}

void TextArea::SetSelStart(int start) {
    selStart_ = std::clamp(start, 0, int(text_.size()));
    // With 10 characters and a length of 6, a start of 8 cuts the length to 2; moving the start
    // back does not restore it.
    selLength_ = std::min(selLength_, int(text_.size()) - selStart_);
}

void TextArea::SetSelLength(int length) {
    // The upper bound cannot be negative, because selStart_ never exceeds the text's size.
    selLength_ = std::clamp(length, 0, int(text_.size()) - selStart_);
}

namespace {
QTextCursor SelectionCursor(QTextDocument* doc, int from, int to) {
    QTextCursor cursor(doc);
    // characterCount() includes the closing paragraph separator, so the last valid position is one
    // less: 0 in an empty document.
    cursor.setPosition(std::min(from, doc->characterCount() - 1));
    cursor.setPosition(std::min(to, doc->characterCount() - 1), QTextCursor::KeepAnchor);
    return cursor;
}
} // namespace

void TextArea::SetSelBold(bool bold) {
    QTextCursor cursor = SelectionCursor(Document(), DocumentPosition(selStart_), DocumentPosition(selStart_ + selLength_));
    QTextCharFormat format;
    format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    // Merging changes the weight alone and keeps other styling; an empty selection leaves the text
    // as it is.
    cursor.mergeCharFormat(format);
}

void TextArea::SetSelTextSize(double size) {
    QTextCursor cursor = SelectionCursor(Document(), DocumentPosition(selStart_), DocumentPosition(selStart_ + selLength_));
    QTextCharFormat format;
    format.setFontPointSize(size);
    cursor.mergeCharFormat(format);
}

void TextArea::SetSelAlignment(int alignment) {
    QTextCursor cursor = SelectionCursor(Document(), DocumentPosition(selStart_), DocumentPosition(selStart_ + selLength_));
    QTextBlockFormat format;
    format.setAlignment(AlignmentFor(alignment));
    // Alignment belongs to whole paragraphs, so each one the selection touches changes, even when
    // the selection is empty.
    cursor.mergeBlockFormat(format);
}

void TextArea::SetTextSize(double size) {
    font_.size = size;
    // Stretches given their own size by SetSelTextSize keep it.
    edit_->document()->setDefaultFont(font_.Font());
}

void TextArea::SetColour(QPalette::ColorGroup group, QPalette::ColorRole role, const QColor& color) {
    QPalette palette = edit_->palette();
    palette.setColor(group, role, color);
    edit_->setPalette(palette);
}

void TextArea::SetTextColor(Color color) {
    textColor_ = color;
    SetColour(QPalette::All, QPalette::Text, ToQColor(color));
}

void TextArea::ApplyEntry(const PropertyEntry& entry) {
    const QByteArray& k = entry.key;
    if (font_.Apply(entry)) edit_->document()->setDefaultFont(font_.Font());
    else if (k == "Text") SetText(TextOf(entry));
    else if (k == "TextColor") SetTextColor(ColorOf(entry));
    else if (k == "BackColor") SetColour(QPalette::All, QPalette::Base, ToQColor(ColorOf(entry)));
    else if (k == "HideSelection") {
        // Out of focus the selection shows no highlight.
        const QPalette normal = QApplication::palette(edit_);
        // The normal colours come from the application's palette, since the editor's own may
        // already hold the transparent highlight.
        SetColour(QPalette::Inactive, QPalette::Highlight,
                  BoolOf(entry) ? QColor(Qt::transparent) : normal.color(QPalette::Inactive, QPalette::Highlight));
        SetColour(QPalette::Inactive, QPalette::HighlightedText,
                  BoolOf(entry) ? ToQColor(textColor_) : normal.color(QPalette::Inactive, QPalette::HighlightedText));
    } else if (k == "Alignment") {
        // Changing a copy keeps the other options, such as wrapping.
        QTextOption option = edit_->document()->defaultTextOption();
        option.setAlignment(AlignmentFor(IntOf(entry)));
        edit_->document()->setDefaultTextOption(option);
    } else if (k == "AcceptTabs") edit_->setTabChangesFocus(!BoolOf(entry));
    else if (k == "UseFocusRing") SetFocusRing(*edit_, BoolOf(entry));
    else if (k == "ReadOnly") edit_->setReadOnly(BoolOf(entry));
    else if (k == "ScrollbarVertical")
        edit_->setVerticalScrollBarPolicy(BoolOf(entry) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    else if (k == "ScrollbarHorizontal")
        edit_->setHorizontalScrollBarPolicy(BoolOf(entry) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    else if (k == "Border") edit_->setFrameShape(BoolOf(entry) ? QFrame::StyledPanel : QFrame::NoFrame);
    else if (k == "TabStop") SetTabStop(*edit_, BoolOf(entry));
    // Multiline, Styled, Format, Mask, LimitText, AutomaticallyCheckSpelling, DataSource and
    // DataField are kept and mean nothing more here.
    else RectControl::ApplyEntry(entry);
}

void TextArea::resizeEvent(QResizeEvent* event) {
    RectControl::resizeEvent(event);
    edit_->setGeometry(rect());
}

} // namespace fw
