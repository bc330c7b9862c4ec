#pragma once
// Styled multi-line text.

#include "framework/Control.h"
#include "framework/ControlSupport.h"

#include <QPalette>

class QTextEdit;
class QTextDocument;

namespace fw {

// Styled multi-line text. Text() gives back exactly the text that was set, CR LF included;
// selection positions count characters of that text from 0. The text shows in the design's
// font, at the toolkit's default size in it where no size is set.
class TextArea : public RectControl {
    Q_OBJECT
public:
    explicit TextArea(Window* window);

    QString Text() const { return text_; }
    void SetText(const QString& text);
    int SelStart() const { return selStart_; }
    void SetSelStart(int start);
    int SelLength() const { return selLength_; }
    void SetSelLength(int length);
    // Styling of the selection.
    void SetSelBold(bool bold);
    void SetSelAlignment(int alignment); // 0 default, 1 left, 2 centre, 3 right
    void SetSelTextSize(double size);
    double TextSize() const { return font_.size; }
    void SetTextSize(double size);
    int TextUnit() const { return textUnit_; }
    void SetTextUnit(int unit) { textUnit_ = unit; }
    double LineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(double spacing) { lineSpacing_ = spacing; }
    Color TextColor() const { return textColor_; }
    void SetTextColor(Color color);
    QString TextFont() const { return font_.family; }

    // The styled document, as shown and as printed.
    QTextDocument* Document() const;
    QTextEdit* Widget() const { return edit_; }

protected:
    void ApplyEntry(const PropertyEntry& entry) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int DocumentPosition(int textPosition) const;
    void SetColour(QPalette::ColorGroup group, QPalette::ColorRole role, const QColor& color);

    QTextEdit* edit_;
    QString text_;
    int selStart_ = 0;
    int selLength_ = 0;
    FontDesign font_;
    int textUnit_ = 0;
    double lineSpacing_ = 1.0;
    Color textColor_{0, 0, 0};
};

} // namespace fw
