/*
 * Paints an antialiased box with rounded corners and forwards mouse events to handlers the program
 * may assign. Design entries fill the fields, and painting reads them afresh each time. Handlers
 * run through RunHandler and get positions relative to the control.
 */
#include "framework/RoundRectangle.h"

#include <QMouseEvent>
#include <QPainter>

#include "framework/Application.h"
#include "framework/ControlSupport.h"

namespace fw {

RoundRectangle::RoundRectangle(Window* window) : RectControl(window) {}

void RoundRectangle::SetFillColor(Color color) {
    fillColor_ = color;
    update();
}

void RoundRectangle::SetBorderWidth(int w) {
    borderWidth_ = w;
    update();
}

void RoundRectangle::SetBorderColor(Color color) {
    borderColor_ = color;
    update();
}

void RoundRectangle::ApplyEntry(const PropertyEntry& entry) {
    const QByteArray& k = entry.key;
    if (k == "FillColor") SetFillColor(ColorOf(entry));
    else if (k == "BorderWidth") SetBorderWidth(IntOf(entry));
    else if (k == "BorderColor") SetBorderColor(ColorOf(entry));
    else if (k == "OvalWidth") ovalWidth_ = IntOf(entry);
    else if (k == "OvalHeight") ovalHeight_ = IntOf(entry);
    else RectControl::ApplyEntry(entry);
}

void RoundRectangle::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal half = borderWidth_ / 2.0;
    // The pen is centred on the outline, so the box shrinks by half the border to keep the stroke
    // inside: a border of 4 in a width of 100 runs the outline from x = 2 to 98.
    const QRectF box = QRectF(rect()).adjusted(half, half, -half, -half);
    painter.setBrush(ToQColor(fillColor_));
    if (borderWidth_ > 0) painter.setPen(QPen(ToQColor(borderColor_), borderWidth_));
    else painter.setPen(Qt::NoPen);
    // Qt wants radii while the fields hold full oval sizes, so 16 becomes 8.
    painter.drawRoundedRect(box, ovalWidth_ / 2.0, ovalHeight_ / 2.0);
}

void RoundRectangle::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    if (MouseDown) RunHandler([&] { MouseDown(*this, p.x(), p.y()); });
    // Accepted with or without a handler, so the press does not travel on to the parent widget;
    // the handler's bool result is not used.
    event->accept();
}

void RoundRectangle::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    if (MouseMove) RunHandler([&] { MouseMove(*this, p.x(), p.y()); });
}

void RoundRectangle::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    if (MouseUp) RunHandler([&] { MouseUp(*this, p.x(), p.y()); });
}

} // namespace fw
