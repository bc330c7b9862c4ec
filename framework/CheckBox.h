#pragma once
// A tick box with a caption.

#include <functional>

#include "framework/Control.h"

class QCheckBox;

namespace fw {

class CheckBox : public RectControl {
    Q_OBJECT
public:
    explicit CheckBox(Window* window);

    bool Value() const;
    void SetValue(bool value);
    QString Caption() const;
    void SetCaption(const QString& caption);
    double TextSize() const { return textSize_; }
    void SetTextSize(double size);
    int TextUnit() const { return textUnit_; }
    void SetTextUnit(int unit) { textUnit_ = unit; }

    std::function<void(CheckBox&)> Action;

    QCheckBox* Widget() const { return box_; }

protected:
    void ApplyEntry(const PropertyEntry& entry) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QCheckBox* box_;
    double textSize_ = 0;
    int textUnit_ = 0;
};

} // namespace fw
