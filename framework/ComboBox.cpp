/*
 * Keeps an editable QComboBox in which the shown text, not Qt's current index, decides which row
 * counts as selected. The program's changes go through Show with quiet_ set, then compare Text()
 * with shown_ to raise Change once; the user's arrive by Qt signals in TextMayHaveChanged, which
 * makes the same comparison. Code that changes the text without raising Change must bring shown_
 * up to date itself.
 */
#include "framework/ComboBox.h"

#include <QComboBox>
#include <QCompleter>
#include <QRegularExpression>
#include <stdexcept>

#include "framework/LineEdit.h"
#include "framework/Text.h"

namespace fw {

ComboBox::ComboBox(Window* window) : RectControl(window), combo_(new QComboBox(this)), edit_(new LineEdit(combo_)) {
    combo_->setEditable(true);
    combo_->setLineEdit(edit_);
    // Typing changes the text only; the rows stay the design's and the program's.
    combo_->setInsertPolicy(QComboBox::NoInsert);
    // An editable QComboBox completes from its rows by default; this turns that off until an
    // AutoComplete entry asks for it.
    combo_->setCompleter(nullptr);
    combo_->setCurrentIndex(-1);
    edit_->HasRule = [this] { return !refused_.isEmpty(); };
    // One refused character turns down the whole insertion: with "/" refused, a pasted "a/b" is
    // not admitted at all.
    edit_->Admit = [this](const QString& key) {
        for (QChar c : key)
            if (refused_.contains(c)) return false;
        return true;
    };
    // One change can arrive through both signals; the comparison with shown_ keeps the second from
    // raising Change again.
    connect(combo_, &QComboBox::currentTextChanged, this, [this] { TextMayHaveChanged(); });
    connect(combo_, &QComboBox::editTextChanged, this, [this] { TextMayHaveChanged(); });
}

void ComboBox::TextMayHaveChanged() {
    if (quiet_) return;
    const QString now = Text();
    if (now == shown_) return;
    // Stored before the handler runs, so that signals raised meanwhile for the same text count as
    // old.
    shown_ = now;
    if (Change) RaiseSignalledEvent([this] { Change(*this); });
}

void ComboBox::Show(int row, const QString& text) {
    quiet_ = true;
    combo_->setCurrentIndex(row);
    // Selecting a row shows the row's own spelling. After SetText("RED") with a row "Red", this
    // puts "RED" back.
    if (edit_->text() != text) combo_->setEditText(text);
    quiet_ = false;
}

int ComboBox::RowOf(const QString& text) const {
    for (int row = 0; row < combo_->count(); ++row)
        if (TextEquals(combo_->itemText(row), text)) return row;
    return -1;
}

void ComboBox::AddRow(const QString& text) {
    // Adding to an empty list would select the new row; the selection and the text stay.
    const int row = combo_->currentIndex();
    const QString shown = Text();
    quiet_ = true;
    combo_->addItem(text);
    quiet_ = false;
    Show(row, shown);
}

void ComboBox::DeleteAllRows() {
    quiet_ = true;
    combo_->clear();
    quiet_ = false;
    Show(-1, QString());
    shown_ = QString();
}

int ComboBox::ListCount() const { return combo_->count(); }

// Typing can leave Qt's current index on a row whose text is no longer shown, so the index counts
// only while the texts match. Trying it first matters with equal rows: for "A", "A" with the
// second selected the result is 1, where RowOf would give 0.
int ComboBox::ListIndex() const {
    const QString text = Text();
    const int current = combo_->currentIndex();
    if (current >= 0 && TextEquals(combo_->itemText(current), text)) return current;
    return RowOf(text);
}

void ComboBox::SetListIndex(int index) {
    if (index < -1 || index >= combo_->count()) throw std::out_of_range("combo box row out of range");
    Show(index, index < 0 ? QString() : combo_->itemText(index));
    if (Text() != shown_) {
        shown_ = Text();
        if (Change) RaiseEvent([this] { Change(*this); });
    }
}

QString ComboBox::Text() const { return edit_->text(); }

void ComboBox::SetText(const QString& text) {
    Show(RowOf(text), text);
    if (Text() != shown_) {
        shown_ = Text();
        if (Change) RaiseEvent([this] { Change(*this); });
    }
}

QString ComboBox::List(int index) const {
    if (index < 0 || index >= combo_->count()) throw std::out_of_range("combo box row out of range");
    return combo_->itemText(index);
}

void ComboBox::SetTextSize(double size) {
    font_.size = size;
    combo_->setFont(font_.Font());
}

void ComboBox::ApplyEntry(const PropertyEntry& entry) {
    const QByteArray& k = entry.key;
    if (font_.Apply(entry)) combo_->setFont(font_.Font());
    else if (k == "InitialValue") {
        DeleteAllRows();
        const QString& rows = TextOf(entry);
        if (!rows.isEmpty())
            for (const QString& row : rows.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")))) AddRow(row);
    } else if (k == "ListIndex") {
        const int row = IntOf(entry);
        // A row outside the list selects none here, where SetListIndex would throw.
        if (row >= 0 && row < combo_->count()) Show(row, combo_->itemText(row));
        else Show(-1, QString());
        // Keeps the design's own selection from being taken for a change later.
        shown_ = Text();
    } else if (k == "AutoComplete") {
        // Completion from the rows as the user types, or none.
        if (BoolOf(entry)) {
            auto* completer = new QCompleter(combo_->model(), combo_);
            completer->setCompletionMode(QCompleter::InlineCompletion);
            completer->setCaseSensitivity(Qt::CaseInsensitive);
            combo_->setCompleter(completer);
        } else {
            combo_->setCompleter(nullptr);
        }
    } else if (k == "TabStop") SetTabStop(*combo_, BoolOf(entry));
    else if (k == "UseFocusRing") SetFocusRing(*combo_, BoolOf(entry));
    // DataSource and DataField are kept and mean nothing more here.
    else RectControl::ApplyEntry(entry);
}

void ComboBox::resizeEvent(QResizeEvent* event) {
    RectControl::resizeEvent(event);
    combo_->setGeometry(rect());
}

} // namespace fw
