#include "framework/Canvas.h"

#include <QMouseEvent>
#include <QPainter>

#include "framework/Application.h"
#include "framework/ControlSupport.h"
#include "framework/InputGuard.h"

namespace fw {

Graphics::Graphics(QPainter& painter, int width, int height)
    : painter_(painter), width_(width), height_(height) {}

void Graphics::DrawRect(int x, int y, int w, int h) {
    if (w <= 0 || h <= 0) return;
    // The outermost pixels of the area, as four filled bands: a pen's line between pixels lands
    // on one side or the other of its place once the device's pixels are not the window's (a
    // scale factor of 1.25), and a side went missing.
    const QColor color = ToQColor(foreColor_);
    painter_.fillRect(x, y, w, 1, color);
    painter_.fillRect(x, y + h - 1, w, 1, color);
    painter_.fillRect(x, y, 1, h, color);
    painter_.fillRect(x + w - 1, y, 1, h, color);
}

void Graphics::FillRect(int x, int y, int w, int h) {
    if (w <= 0 || h <= 0) return;
    painter_.fillRect(x, y, w, h, ToQColor(foreColor_));
}

void Graphics::DrawLine(int x1, int y1, int x2, int y2) {
    painter_.setPen(QPen(ToQColor(foreColor_), 1));
    painter_.drawLine(x1, y1, x2, y2);
}

Canvas::Canvas(Window* window) : RectControl(window) {}

void Canvas::SetBackdrop(PicturePtr picture) {
    backdrop_ = std::move(picture);
    update();
}

void Canvas::ApplyEntry(const PropertyEntry& entry) {
    if (entry.key == "AcceptFocus") acceptFocus_ = BoolOf(entry);
    else if (entry.key == "TabStop") tabStop_ = BoolOf(entry);
    // UseFocusRing, AcceptTabs, DoubleBuffer and EraseBackground are kept and mean nothing
    // more here.
    else {
        RectControl::ApplyEntry(entry);
        return;
    }
    // Worked out from both flags after either changes, so the order of the entries does not
    // matter.
    setFocusPolicy(!acceptFocus_ ? Qt::NoFocus : tabStop_ ? Qt::StrongFocus : Qt::ClickFocus);
}

void Canvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Where the device's pixels are not the window's (a scale factor of 1.25 or 1.5), the
    // picture is scaled with smoothing, so that its lettering shows no stair steps; at a ratio
    // of 1 it lands pixel for pixel as before.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (backdrop_) painter.drawImage(0, 0, backdrop_->Image());
    if (Paint) {
        Graphics g(painter, width(), height());
        // A paint that falls while a handler runs draws the backdrop only; the program's own
        // drawing follows once that handler has returned.
        if (!RunHandler([&] { Paint(*this, g); }) && HandlerRunning())
            AfterHandler<static_cast<void (QWidget::*)()>(&QWidget::update)>(this);
    }
}

// Without a callback the base class decides what becomes of the press.
void Canvas::mousePressEvent(QMouseEvent* event) {
    if (!MouseDown) {
        QWidget::mousePressEvent(event);
        return;
    }
    const QPoint p = event->position().toPoint();
    RunHandler([&] { MouseDown(*this, p.x(), p.y()); });
    event->accept();
}

} // namespace fw
