#pragma once
// Single-line text entry.

#include <functional>

#include "framework/Control.h"

class QLineEdit;

namespace fw {

// Single-line text field. KeyDown returns true to swallow the key.
class TextField : public RectControl {
    Q_OBJECT
public:
    explicit TextField(Window* window);

    QString Text() const;
    void SetText(const QString& text);
    double TextSize() const { return textSize_; }
    void SetTextSize(double size);
    int TextUnit() const { return textUnit_; }
    void SetTextUnit(int unit) { textUnit_ = unit; }
    int SelStart() const;
    void SetSelStart(int start);
    int LimitText() const;
    void SetFocus();

    std::function<bool(TextField&, const QString& key)> KeyDown;
    std::function<void(TextField&, const QString& key)> KeyUp;
    std::function<void(TextField&)> LostFocus;
    std::function<void(TextField&)> TextChange;

    QLineEdit* Widget() const { return edit_; }

protected:
    void ApplyEntry(const PropertyEntry& entry) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* edit_;
    double textSize_ = 0;
    int textUnit_ = 0;
};

} // namespace fw
