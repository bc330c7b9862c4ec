/*
 * Holds the fill, border width and two edge colours of a plain box that paints itself and handles
 * no mouse input.
 */
#pragma once
// A filled rectangle with a border.

#include "framework/Control.h"

namespace fw {

class Rectangle : public RectControl {
    Q_OBJECT
public:
    explicit Rectangle(Window* window);

    Color FillColor() const { return fillColor_; }
    void SetFillColor(Color color);
    int BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(int width);
    Color TopLeftColor() const { return topLeftColor_; }
    Color BottomRightColor() const { return bottomRightColor_; }

protected:
    // Takes the four keys this class stores and passes any other entry to RectControl.
    void ApplyEntry(const PropertyEntry& entry) override;
    void paintEvent(QPaintEvent* event) override;

private:
    Color fillColor_{255, 255, 255};
    int borderWidth_ = 1;
    // Colours the top and left edges; a different bottom and right colour gives a raised or sunken
    // look.
    Color topLeftColor_{0, 0, 0};
    Color bottomRightColor_{0, 0, 0};
};

} // namespace fw
