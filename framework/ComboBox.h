#pragma once
// A list of rows with a text.

#include <functional>

#include "framework/Control.h"

class QComboBox;

namespace fw {

class ComboBox : public RectControl {
    Q_OBJECT
public:
    explicit ComboBox(Window* window);

    void AddRow(const QString& text);
    void DeleteAllRows();
    int ListCount() const;
    int ListIndex() const;
    void SetListIndex(int index);
    QString Text() const;
    QString List(int index) const;
    double TextSize() const { return textSize_; }
    void SetTextSize(double size);
    int TextUnit() const { return textUnit_; }
    void SetTextUnit(int unit) { textUnit_ = unit; }

    std::function<void(ComboBox&)> Change;

    QComboBox* Widget() const { return combo_; }

protected:
    void ApplyEntry(const PropertyEntry& entry) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QComboBox* combo_;
    double textSize_ = 0;
    int textUnit_ = 0;
};

} // namespace fw
