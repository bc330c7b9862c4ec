#pragma once
// A line drawn between its two ends.

#include "framework/Control.h"

namespace fw {

class Line : public RectControl {
    Q_OBJECT
public:
    explicit Line(Window* window);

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
    int borderWidth_ = 1;
    Color lineColor_{0, 0, 0};
};

} // namespace fw
