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
    font_.size = size;
    label_->setFont(font_.Font());
}

void Label::SetTextColor(Color color) {
    textColor_ = color;
    QPalette palette = label_->palette();
    palette.setColor(QPalette::WindowText, ToQColor(color));
    label_->setPalette(palette);
}

bool Label::Bold() const { return font_.bold; }

void Label::SetBold(bool bold) {
    font_.bold = bold;
    label_->setFont(font_.Font());
}

void Label::SetTextAlign(int align) {
    textAlign_ = align;
    const Qt::Alignment across = align == 1 ? Qt::AlignHCenter : align == 2 ? Qt::AlignRight : Qt::AlignLeft;
    label_->setAlignment(across | Qt::AlignTop);
}

bool Label::Multiline() const { return label_->wordWrap(); }
void Label::SetMultiline(bool multiline) { label_->setWordWrap(multiline); }

void Label::SetTextFont(const QString& family) {
    font_.family = family;
    label_->setFont(font_.Font());
}

void Label::ApplyEntry(const PropertyEntry& entry) {
    const QByteArray& k = entry.key;
    if (k == "Text" || k == "Caption") SetText(TextOf(entry));
    else if (k == "TextAlign") SetTextAlign(IntOf(entry));
    else if (k == "TextColor") SetTextColor(ColorOf(entry));
    else if (k == "Multiline") SetMultiline(BoolOf(entry));
    else if (font_.Apply(entry)) label_->setFont(font_.Font());
    else if (k == "Selectable") {
        // A selectable caption takes the mouse to select; otherwise clicks go to what lies below.
        label_->setTextInteractionFlags(BoolOf(entry) ? Qt::TextSelectableByMouse : Qt::NoTextInteraction);
        label_->setAttribute(Qt::WA_TransparentForMouseEvents, !BoolOf(entry));
    }
    // Transparent, DataSource and DataField are kept and mean nothing more here: a caption
    // never fills its background.
    else RectControl::ApplyEntry(entry);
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
