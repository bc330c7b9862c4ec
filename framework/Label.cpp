#include "framework/Label.h"

#include <QLabel>
#include <QMouseEvent>

#include "framework/ControlSupport.h"

namespace fw {

Label::Label(Window* window) : RectControl(window), label_(new QLabel(this)) {
    label_->setTextFormat(Qt::PlainText);
    label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label_->setAttribute(Qt::WA_TransparentForMouseEvents);
    label_->setWordWrap(false);
}

QString Label::Text() const { return label_->text(); }
void Label::SetText(const QString& text) { label_->setText(text); }

void Label::SetTextSize(double size) {
    textSize_ = size;
    label_->setFont(FontFor(TextFont(), size, Bold()));
}

void Label::SetTextColor(Color color) {
    textColor_ = color;
    QPalette palette = label_->palette();
    palette.setColor(QPalette::WindowText, ToQColor(color));
    label_->setPalette(palette);
}

bool Label::Bold() const { return label_->font().bold(); }

void Label::SetBold(bool bold) {
    QFont font = label_->font();
    font.setBold(bold);
    label_->setFont(font);
}

void Label::SetTextAlign(int align) {
    textAlign_ = align;
    label_->setAlignment(AlignmentFor(align) | Qt::AlignTop);
}

bool Label::Multiline() const { return label_->wordWrap(); }
void Label::SetMultiline(bool multiline) { label_->setWordWrap(multiline); }

QString Label::TextFont() const { return label_->property("ortFamily").toString(); }

void Label::SetTextFont(const QString& family) {
    label_->setProperty("ortFamily", family);
    label_->setFont(FontFor(family, textSize_, Bold()));
}

void Label::ApplyEntry(const PropertyEntry& entry) {
    const QByteArray& k = entry.key;
    if (k == "Text" || k == "Caption") SetText(TextOf(entry));
    else if (k == "TextAlign") SetTextAlign(IntOf(entry));
    else if (k == "TextColor") SetTextColor(ColorOf(entry));
    else if (k == "Multiline") SetMultiline(BoolOf(entry));
    else if (k == "TextFont") SetTextFont(TextOf(entry));
    else if (k == "Bold") SetBold(BoolOf(entry));
    else if (k == "Italic") {
        QFont font = label_->font();
        font.setItalic(BoolOf(entry));
        label_->setFont(font);
    } else if (k == "Underline") {
        QFont font = label_->font();
        font.setUnderline(BoolOf(entry));
        label_->setFont(font);
    } else RectControl::ApplyEntry(entry);
}

void Label::resizeEvent(QResizeEvent* event) {
    RectControl::resizeEvent(event);
    label_->setGeometry(rect());
}

void Label::mousePressEvent(QMouseEvent* event) {
    // Labels take no clicks of their own; the control below gets them.
    event->ignore();
}

} // namespace fw
