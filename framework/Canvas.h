/*
 * Gives a program a widget it paints itself: each repaint draws the backdrop first and then hands
 * Paint a Graphics that wraps the painter of that one repaint. Graphics holds a current colour,
 * black at first, that its drawing calls take, so SetForeColor must come before the shapes it is
 * meant for.
 */
#pragma once
// A drawing surface: a backdrop picture, a paint handler and mouse-down.

#include <functional>

#include "framework/Control.h"

class QPainter;

namespace fw {

class Graphics {
public:
    Graphics(QPainter& painter, int width, int height);
    Color ForeColor() const { return foreColor_; }
    void SetForeColor(Color color) { foreColor_ = color; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void DrawRect(int x, int y, int width, int height);
    void FillRect(int x, int y, int width, int height);
    void DrawLine(int x1, int y1, int x2, int y2);

private:
    // Borrowed, not owned: a Graphics must not be used after its painter is gone, so Paint must
    // not keep the one it gets.
    QPainter& painter_;
    int width_;
    int height_;
    Color foreColor_{0, 0, 0};
};
// Mouse-down handlers return true when they handled the click.
class Canvas : public RectControl {
    Q_OBJECT
public:
    explicit Canvas(Window* window);

    const PicturePtr& Backdrop() const { return backdrop_; }
    void SetBackdrop(PicturePtr picture);

    std::function<bool(Canvas&, int x, int y)> MouseDown;
    std::function<void(Canvas&, Graphics&)> Paint;

protected:
    void ApplyEntry(const PropertyEntry& entry) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    PicturePtr backdrop_;
    bool acceptFocus_ = false;
    bool tabStop_ = true;
};

} // namespace fw
