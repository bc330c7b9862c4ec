/*
 * Declares a rounded box whose look comes from its fields and whose mouse input reaches the
 * program through three assignable callbacks.
 */
#pragma once
// A filled rectangle with rounded corners, which takes mouse input.

#include <functional>

#include "framework/Control.h"

namespace fw {

class RoundRectangle : public RectControl {
    Q_OBJECT
public:
    explicit RoundRectangle(Window* window);

    Color FillColor() const { return fillColor_; }
    void SetFillColor(Color color);
    int BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(int width);
    Color BorderColor() const { return borderColor_; }
    void SetBorderColor(Color color);

    // An empty handler is skipped. The coordinates are whole pixels from the control's top left
    // corner, and can lie outside it while a button is held during a drag.
    std::function<bool(RoundRectangle&, int x, int y)> MouseDown;
    std::function<void(RoundRectangle&, int x, int y)> MouseMove;
    std::function<void(RoundRectangle&, int x, int y)> MouseUp;

protected:
    void ApplyEntry(const PropertyEntry& entry) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Color fillColor_{255, 255, 255};
    int borderWidth_ = 1;
    Color borderColor_{0, 0, 0};
    // Full width of the oval that shapes each corner, not its radius; only a design entry changes
    // it.
    int ovalWidth_ = 16;
    int ovalHeight_ = 16;
};

} // namespace fw
