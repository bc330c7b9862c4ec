#pragma once
// A tick box with a caption.

#include <functional>

#include "framework/Control.h"
#include "framework/ControlSupport.h"

class QCheckBox;

namespace fw {

// Action follows the user's click alone, never the program's SetValue. A caption that does not
// fit beside the box is not drawn (Caption() still gives it), and the box stands centred in
// the control.
class CheckBox : public RectControl {
    Q_OBJECT
public:
    explicit CheckBox(Window* window);

    bool Value() const;
    void SetValue(bool value);
    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    double TextSize() const { return font_.size; }
    void SetTextSize(double size);
    int TextUnit() const { return textUnit_; }
    void SetTextUnit(int unit) { textUnit_ = unit; }
    QString TextFont() const { return font_.family; }
    // Whether the caption is drawn beside the box.
    bool CaptionShown() const;

    std::function<void(CheckBox&)> Action;

    QCheckBox* Widget() const { return box_; }

protected:
    void ApplyEntry(const PropertyEntry& entry) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Arrange();

    QCheckBox* box_;
    QString caption_;
    FontDesign font_;
    int textUnit_ = 0;
};

} // namespace fw
