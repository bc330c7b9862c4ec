#pragma once
// A line drawn between its two ends.

#include "framework/Control.h"

namespace fw {

// Left and Top are the first end, Width and Height the nominal size of the design (they play
// no part in the drawing); the widget itself covers the segment between the two ends.
class Line : public RectControl {
    Q_OBJECT
public:
    explicit Line(Window* window);

    int Left() const { return X1(); }
    int Top() const { return Y1(); }
    int Width() const { return nominalWidth_; }
    int Height() const { return nominalHeight_; }

    // The two ends, in window coordinates.
    int X1() const;
    int Y1() const;
    int X2() const;
    int Y2() const;
    void SetEnds(int x1, int y1, int x2, int y2);
    int BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(int width);
    Color LineColor() const { return lineColor_; }
    void SetLineColor(Color color);

protected:
    void ApplyEntry(const PropertyEntry& entry) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void Place();
    // Ends relative to the parent's window origin, so that they move with the parent.
    QPoint end1_, end2_;
    bool placed_ = false;
    int nominalWidth_ = 0;
    int nominalHeight_ = 0;
    int borderWidth_ = 1;
    Color lineColor_{0, 0, 0};
};

} // namespace fw
