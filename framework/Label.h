#pragma once
// A caption of plain text.

#include "framework/Control.h"
#include "framework/ControlSupport.h"

class QLabel;

namespace fw {

// Plain-text label; Caption and Text are the same. A caption that does not fit its box shows
// the lines that fit, wrapped at blanks, never half a line: whole words, and only a word that
// alone is wider than the box cut short with an ellipsis.
class Label : public RectControl {
    Q_OBJECT
public:
    explicit Label(Window* window);

    QString Text() const;
    void SetText(const QString& text);
    QString Caption() const { return Text(); }
    void SetCaption(const QString& text) { SetText(text); }
    double TextSize() const { return font_.size; }
    void SetTextSize(double size);
    int TextUnit() const { return textUnit_; }
    void SetTextUnit(int unit) { textUnit_ = unit; }
    Color TextColor() const { return textColor_; }
    void SetTextColor(Color color);
    bool Bold() const;
    void SetBold(bool bold);
    int TextAlign() const { return textAlign_; } // 0 left, 1 centre, 2 right
    void SetTextAlign(int align);
    bool Multiline() const;
    void SetMultiline(bool multiline);
    QString TextFont() const { return font_.family; }
    void SetTextFont(const QString& family);

    QLabel* Widget() const { return label_; }

protected:
    void ApplyEntry(const PropertyEntry& entry) override;
    void BeginRecord() override { inRecord_ = true; }
    void EndRecord() override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // Puts the part of the caption that fits on the label.
    void Fit();
    void ApplyFont();

    QLabel* label_;
    QString text_;
    FontDesign font_;
    int textUnit_ = 0;
    Color textColor_{0, 0, 0};
    int textAlign_ = 0;
    // While a record is applied, the font and the fitting wait for its end: each caption is
    // measured once, in its final font, instead of once per entry.
    bool inRecord_ = false;
    bool recordChanged_ = false;
};

} // namespace fw
