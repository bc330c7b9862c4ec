/*
 * Wraps a child QCheckBox and decides whether there is room to draw its caption. Every change of
 * caption, font or control size ends in Arrange, which measures caption_ afresh, so the child's
 * own text is either the whole caption or empty. The user's clicks reach Action through
 * RunHandler.
 */
#include "framework/CheckBox.h"

#include <QCheckBox>
#include <QStyle>
#include <QStyleOptionButton>

#include "framework/Application.h"

namespace fw {

CheckBox::CheckBox(Window* window) : RectControl(window), box_(new QCheckBox(this)) {
    // clicked, not toggled: the program's own SetValue raises nothing.
    connect(box_, &QCheckBox::clicked, this, [this] {
        if (Action) RunHandler([this] { Action(*this); });
    });
}

bool CheckBox::Value() const { return box_->isChecked(); }
void CheckBox::SetValue(bool value) { box_->setChecked(value); }

void CheckBox::SetCaption(const QString& caption) {
    caption_ = caption;
    Arrange();
}

void CheckBox::SetTextSize(double size) {
    font_.size = size;
    box_->setFont(font_.Font());
    Arrange();
}

// Arrange leaves the child's text empty when the caption is empty or too wide, so that text
// doubles as the flag.
bool CheckBox::CaptionShown() const { return !box_->text().isEmpty(); }

void CheckBox::Arrange() {
    QStyleOptionButton option;
    option.initFrom(box_);
    const QStyle* style = box_->style();
    const int indicator = style->pixelMetric(QStyle::PM_IndicatorWidth, &option, box_);
    const int spacing = style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &option, box_);
    // With an indicator of 16, a spacing of 6 and a caption 60 wide, 82 pixels are needed: a
    // control 80 wide drops the caption.
    const bool fits = !caption_.isEmpty() &&
                      indicator + spacing + box_->fontMetrics().horizontalAdvance(caption_) <= width();
    box_->setText(fits ? caption_ : QString());
    box_->setAccessibleName(caption_);
    if (fits) {
        box_->setGeometry(rect());
        return;
    }
    // The box alone, centred in the control.
    const QSize size = box_->sizeHint().boundedTo(this->size());
    // A box 20 wide in a control 100 wide starts at 40.
    box_->setGeometry(QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size));
}

void CheckBox::ApplyEntry(const PropertyEntry& entry) {
    const QByteArray& k = entry.key;
    if (font_.Apply(entry)) {
        box_->setFont(font_.Font());
        Arrange();
    } else if (k == "Caption") SetCaption(TextOf(entry));
    else if (k == "Value") box_->setChecked(BoolOf(entry));
    else if (k == "State") box_->setChecked(IntOf(entry) == 1);
    else if (k == "TabStop") SetTabStop(*box_, BoolOf(entry));
    // DataSource and DataField are kept and mean nothing more here.
    else RectControl::ApplyEntry(entry);
}

void CheckBox::resizeEvent(QResizeEvent* event) {
    RectControl::resizeEvent(event);
    Arrange();
}

} // namespace fw
