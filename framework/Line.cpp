/*
 * Keeps a segment as two points and draws it in a widget sized to enclose them. Callers give
 * window coordinates; SetEnds makes them relative, Place derives the widget's geometry, and
 * painting shifts the points by the widget's position.
 */
#include "framework/Line.h"

#include <QPainter>

#include "framework/ControlSupport.h"

namespace fw {

Line::Line(Window* window) : RectControl(window) {
    // A slanted line's bounding box would otherwise take clicks meant for controls beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

int Line::X1() const { return end1_.x() + (ParentControl() ? ParentControl()->Left() : 0); }
int Line::Y1() const { return end1_.y() + (ParentControl() ? ParentControl()->Top() : 0); }
int Line::X2() const { return end2_.x() + (ParentControl() ? ParentControl()->Left() : 0); }
int Line::Y2() const { return end2_.y() + (ParentControl() ? ParentControl()->Top() : 0); }

void Line::SetEnds(int x1, int y1, int x2, int y2) {
    // With a parent at (100, 50), x1 = 120 is stored as 20, and X1 adds the 100 back.
    const QPoint origin = ParentControl() ? QPoint(ParentControl()->Left(), ParentControl()->Top()) : QPoint();
    end1_ = QPoint(x1, y1) - origin;
    end2_ = QPoint(x2, y2) - origin;
    placed_ = true;
    Place();
}

void Line::Place() {
    // The widget covers the segment with room for its width.
    const int pad = std::max(1, borderWidth_);
    const QRect box = QRect(end1_, end2_).normalized().adjusted(-pad, -pad, pad, pad);
    setGeometry(box);
    update();
}

void Line::SetBorderWidth(int w) {
    borderWidth_ = w;
    // Before the first SetEnds the width is only stored; Place picks it up then.
    if (placed_) Place();
}

void Line::SetLineColor(Color color) {
    lineColor_ = color;
    update();
}

void Line::ApplyEntry(const PropertyEntry& entry) {
    const QByteArray& k = entry.key;
    // The nominal Left, Top, Width and Height play no part in the drawing: the ends do; Left
    // and Top are read back from the first end.
    if (k == "X1" || k == "X2" || k == "Y1" || k == "Y2") {
        int x1 = X1(), y1 = Y1(), x2 = X2(), y2 = Y2();
        const int v = IntOf(entry);
        if (k == "X1") x1 = v;
        else if (k == "X2") x2 = v;
        else if (k == "Y1") y1 = v;
        else y2 = v;
        SetEnds(x1, y1, x2, y2);
    } else if (k == "Width") {
        nominalWidth_ = IntOf(entry);
    } else if (k == "Height") {
        nominalHeight_ = IntOf(entry);
    } else if (k == "Left" || k == "Top") {
        return;
    } else if (k == "BorderWidth") SetBorderWidth(IntOf(entry));
    else if (k == "LineColor") SetLineColor(ColorOf(entry));
    else if (k == "InitialParent") {
        // Read before the base class handles the entry: under another parent's origin the stored
        // points would mean a different place in the window.
        const int x1 = X1(), y1 = Y1(), x2 = X2(), y2 = Y2();
        RectControl::ApplyEntry(entry);
        SetEnds(x1, y1, x2, y2);
    } else RectControl::ApplyEntry(entry);
}

void Line::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(QPen(ToQColor(lineColor_), std::max(1, borderWidth_), Qt::SolidLine, Qt::FlatCap));
    // For ends (10, 20) and (50, 20) with width 1, the widget sits at (9, 19) and the line runs
    // from (1, 1) to (41, 1).
    const QPoint offset = -pos();
    painter.drawLine(end1_ + offset, end2_ + offset);
}

} // namespace fw
