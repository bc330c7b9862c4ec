#include "framework/CheckBox.h"

#include <QCheckBox>

#include "framework/Application.h"
#include "framework/ControlSupport.h"

namespace fw {

CheckBox::CheckBox(Window* window) : RectControl(window), box_(new QCheckBox(this)) {
    connect(box_, &QCheckBox::toggled, this, [this] {
        if (Action) RunHandler([this] { Action(*this); });
    });
}

bool CheckBox::Value() const { return box_->isChecked(); }
void CheckBox::SetValue(bool value) { box_->setChecked(value); }
QString CheckBox::Caption() const { return box_->text(); }
void CheckBox::SetCaption(const QString& caption) { box_->setText(caption); }

void CheckBox::SetTextSize(double size) {
    textSize_ = size;
    box_->setFont(FontFor(box_->font().family(), size, false));
}

void CheckBox::ApplyEntry(const PropertyEntry& entry) {
    const QByteArray& k = entry.key;
    if (k == "Caption") SetCaption(TextOf(entry));
    else if (k == "Value") {
        const QSignalBlocker block(box_);
        box_->setChecked(BoolOf(entry));
    } else if (k == "State") {
        const QSignalBlocker block(box_);
        box_->setChecked(IntOf(entry) == 1);
    } else if (k == "TextFont") box_->setFont(FontFor(TextOf(entry), textSize_, false));
    else RectControl::ApplyEntry(entry);
}

void CheckBox::resizeEvent(QResizeEvent* event) {
    RectControl::resizeEvent(event);
    box_->setGeometry(rect());
}

} // namespace fw
