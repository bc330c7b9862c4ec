#include "framework/Label.h"

#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QStringList>
#include <QTextLayout>
#include <algorithm>
#include <utility>

#include "framework/ControlSupport.h"

namespace fw {

Label::Label(Window* window) : RectControl(window), label_(new QLabel(this)) {
    label_->setTextFormat(Qt::PlainText);
    label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label_->setAttribute(Qt::WA_TransparentForMouseEvents);
    label_->setWordWrap(false);
}

QString Label::Text() const { return text_; }

void Label::SetText(const QString& text) {
    text_ = text;
    Fit();
}

void Label::ApplyFont() {
    if (inRecord_) {
        recordChanged_ = true;
        return;
    }
    label_->setFont(font_.Font());
    Fit();
}

void Label::EndRecord() {
    inRecord_ = false;
    if (std::exchange(recordChanged_, false)) ApplyFont();
}

void Label::Fit() {
    if (inRecord_) {
        recordChanged_ = true;
        return;
    }
    const QFontMetrics metrics(label_->font());
    const int width = std::max(1, this->width());
    if (!label_->wordWrap()) {
        label_->setText(metrics.horizontalAdvance(text_) <= width ? text_ : metrics.elidedText(text_, Qt::ElideRight, width));
        return;
    }
    // The lines as the label wraps them, paragraph by paragraph; the first always shows.
    const int fitting = std::max(1, height() / std::max(1, metrics.lineSpacing()));
    QStringList lines;
    bool cut = false;
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    for (const QString& paragraph : text_.split(lineEnd)) {
        QTextLayout layout(paragraph, label_->font());
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            if (int(lines.size()) == fitting) {
                cut = true;
                break;
            }
            lines << paragraph.mid(line.textStart(), line.textLength());
            if (int(lines.size()) == fitting && line.textStart() + line.textLength() < paragraph.size()) {
                // What is left of this paragraph goes on the last line that fits, cut short.
                lines.back() = metrics.elidedText(paragraph.mid(line.textStart()), Qt::ElideRight, width);
                cut = true;
                break;
            }
        }
        layout.endLayout();
        if (cut) break;
    }
    if (!cut) {
        label_->setText(text_);
        return;
    }
    if (!lines.back().endsWith(QChar(0x2026)))
        lines.back() = metrics.elidedText(lines.back() + QChar(0x2026), Qt::ElideRight, width);
    for (QString& line : lines) line = line.trimmed();
    label_->setText(lines.join(QLatin1Char('\n')));
}

void Label::SetTextSize(double size) {
    font_.size = size;
    ApplyFont();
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
    ApplyFont();
}

void Label::SetTextAlign(int align) {
    textAlign_ = align;
    const Qt::Alignment across = align == 1 ? Qt::AlignHCenter : align == 2 ? Qt::AlignRight : Qt::AlignLeft;
    label_->setAlignment(across | Qt::AlignTop);
}

bool Label::Multiline() const { return label_->wordWrap(); }
void Label::SetMultiline(bool multiline) {
    label_->setWordWrap(multiline);
    Fit();
}

void Label::SetTextFont(const QString& family) {
    font_.family = family;
    ApplyFont();
}

void Label::ApplyEntry(const PropertyEntry& entry) {
    const QByteArray& k = entry.key;
    if (k == "Text" || k == "Caption") SetText(TextOf(entry));
    else if (k == "TextAlign") SetTextAlign(IntOf(entry));
    else if (k == "TextColor") SetTextColor(ColorOf(entry));
    else if (k == "Multiline") SetMultiline(BoolOf(entry));
    else if (font_.Apply(entry)) ApplyFont();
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
    Fit();
}

void Label::mousePressEvent(QMouseEvent* event) {
    // Labels take no clicks of their own; the control below gets them.
    event->ignore();
}

} // namespace fw
