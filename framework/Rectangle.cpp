/*
 * Paints a filled box with a border built from one-pixel rings. Design entries and program code go
 * through the same setters, which store a value and schedule a repaint, and the paint event draws
 * from the fields alone.
 */
#include "framework/Rectangle.h"

#include <QPainter>

#include "framework/ControlSupport.h"

namespace fw {

Rectangle::Rectangle(Window* window) : RectControl(window) {
    // Mouse events go to whatever lies beneath, as if this widget were not there.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Rectangle::SetFillColor(Color color) {
    fillColor_ = color;
    update();
}

void Rectangle::SetBorderWidth(int w) {
    borderWidth_ = w;
    update();
}

void Rectangle::ApplyEntry(const PropertyEntry& entry) {
    const QByteArray& k = entry.key;
    if (k == "FillColor") SetFillColor(ColorOf(entry));
    else if (k == "BorderWidth") SetBorderWidth(IntOf(entry));
    else if (k == "TopLeftColor") topLeftColor_ = ColorOf(entry);
    else if (k == "BottomRightColor") bottomRightColor_ = ColorOf(entry);
    else RectControl::ApplyEntry(entry);
}

void Rectangle::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), ToQColor(fillColor_));
    // Ring i lies i pixels inside the edge: at width 10 and border 2 the right edges are x = 9,
    // then 8. A border of 0 or less draws none.
    for (int i = 0; i < borderWidth_; ++i) {
        const int r = width() - 1 - i, b = height() - 1 - i;
        painter.setPen(ToQColor(topLeftColor_));
        painter.drawLine(i, i, r, i);
        painter.drawLine(i, i, i, b);
        // Drawn after the top and left lines, so the shared corner pixels at bottom left and top
        // right take this colour.
        painter.setPen(ToQColor(bottomRightColor_));
        painter.drawLine(i, b, r, b);
        painter.drawLine(r, i, r, b);
    }
}

} // namespace fw
