#pragma once
// A list of rows with an editable text.

#include <functional>

#include "framework/Control.h"
#include "framework/ControlSupport.h"

class QComboBox;

namespace fw {

class LineEdit;

// The user picks a row or types; the program can set any text, and a text equal to a row
// (ignoring case) selects that row. Change follows every change of the text: the user's, and
// the program's own SetText and SetListIndex, which run it at once within the handler that made
// the change. Refilling the rows (DeleteAllRows, AddRow) selects none, shows the empty text and
// raises no Change.
class ComboBox : public RectControl {
    Q_OBJECT
public:
    explicit ComboBox(Window* window);

    void AddRow(const QString& text);
    void DeleteAllRows();
    int ListCount() const;
    // The selected row: the one whose text is shown; -1 when the text is no row's.
    int ListIndex() const;
    // -1 selects none and shows the empty text; another row outside the list is an error.
    void SetListIndex(int index);
    QString Text() const;
    void SetText(const QString& text);
    QString List(int index) const;
    double TextSize() const { return font_.size; }
    void SetTextSize(double size);
    int TextUnit() const { return textUnit_; }
    void SetTextUnit(int unit) { textUnit_ = unit; }
    QString TextFont() const { return font_.family; }
    // Characters the typed text refuses, in keys and in pasted or dropped text alike.
    QString RefusedCharacters() const { return refused_; }
    void SetRefusedCharacters(const QString& characters) { refused_ = characters; }

    std::function<void(ComboBox&)> Change;

    QComboBox* Widget() const { return combo_; }

protected:
    void ApplyEntry(const PropertyEntry& entry) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Shows `text` with `row` selected, raising nothing.
    void Show(int row, const QString& text);
    int RowOf(const QString& text) const;
    void TextMayHaveChanged();

    QComboBox* combo_;
    LineEdit* edit_;
    FontDesign font_;
    int textUnit_ = 0;
    QString refused_;
    // The text Change last stood for.
    QString shown_;
    bool quiet_ = false;
};

} // namespace fw
