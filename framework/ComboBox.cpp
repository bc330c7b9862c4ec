#include "framework/ComboBox.h"

#include <QComboBox>
#include <QRegularExpression>
#include <stdexcept>

#include "framework/Application.h"
#include "framework/ControlSupport.h"

namespace fw {

ComboBox::ComboBox(Window* window) : RectControl(window), combo_(new QComboBox(this)) {
    connect(combo_, &QComboBox::currentIndexChanged, this, [this] {
        if (Change) RunHandler([this] { Change(*this); });
    });
}

void ComboBox::AddRow(const QString& text) {
    const QSignalBlocker block(combo_);
    const int index = combo_->currentIndex();
    combo_->addItem(text);
    combo_->setCurrentIndex(index);
}

void ComboBox::DeleteAllRows() { combo_->clear(); }
int ComboBox::ListCount() const { return combo_->count(); }
int ComboBox::ListIndex() const { return combo_->currentIndex(); }
void ComboBox::SetListIndex(int index) { combo_->setCurrentIndex(index); }
QString ComboBox::Text() const { return combo_->currentText(); }
QString ComboBox::List(int index) const {
    if (index < 0 || index >= combo_->count()) throw std::out_of_range("combo box row out of range");
    return combo_->itemText(index);
}

void ComboBox::SetTextSize(double size) {
    textSize_ = size;
    combo_->setFont(FontFor(combo_->font().family(), size, false));
}

void ComboBox::ApplyEntry(const PropertyEntry& entry) {
    const QByteArray& k = entry.key;
    if (k == "InitialValue") {
        const QSignalBlocker block(combo_);
        combo_->clear();
        const QString& rows = TextOf(entry);
        if (!rows.isEmpty())
            for (const QString& row : rows.split(QRegularExpression(QStringLiteral("\r\n|\r|\n"))))
                combo_->addItem(row);
        combo_->setCurrentIndex(-1);
    } else if (k == "ListIndex") {
        const QSignalBlocker block(combo_);
        combo_->setCurrentIndex(IntOf(entry));
    } else if (k == "TextFont") combo_->setFont(FontFor(TextOf(entry), textSize_, false));
    else RectControl::ApplyEntry(entry);
}

void ComboBox::resizeEvent(QResizeEvent* event) {
    RectControl::resizeEvent(event);
    combo_->setGeometry(rect());
}

} // namespace fw
