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

namespace {
// The text without the blanks at its end.
QString TrimmedEnd(const QString& text) {
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace()) --end;
    return text.left(end);
}
} // namespace

void Label::EndRecord() {
    inRecord_ = false;
    if (std::exchange(recordChanged_, false)) ApplyFont();
}

void Label::Fit() {
    if (inRecord_) {
        recordChanged_ = true;
        return;
    }
    const QFont font = label_->font();
    const QFontMetrics metrics(font);
    const int width = std::max(1, this->width());
    if (!label_->wordWrap() && metrics.horizontalAdvance(text_) <= width) {
        label_->setText(text_);
        return;
    }
    // The lines as the label wraps them at blanks, paragraph by paragraph, as many as the box
    // holds (a one-line label one); the first always shows.
    const int fitting = label_->wordWrap() ? std::max(1, height() / std::max(1, metrics.lineSpacing())) : 1;
    QTextOption wrapping;
    wrapping.setWrapMode(QTextOption::WordWrap);
    QStringList lines;
    bool changed = false;
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    for (const QString& paragraph : text_.split(lineEnd)) {
        QTextLayout layout(paragraph, font);
        layout.setTextOption(wrapping);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            if (int(lines.size()) == fitting) {
                changed = true;
                break;
            }
            QString shown = TrimmedEnd(paragraph.mid(line.textStart(), line.textLength()));
            // Only a word that alone is wider than the box is cut.
            if (metrics.horizontalAdvance(shown) > width) {
                shown = metrics.elidedText(shown, Qt::ElideRight, width);
                changed = true;
            }
            lines << shown;
        }
        layout.endLayout();
        if (int(lines.size()) == fitting && changed) break;
    }
    label_->setText(changed ? lines.join(QLatin1Char('\n')) : text_);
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
