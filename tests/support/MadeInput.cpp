/*
 * Feeds input to a window through Qt's window system interface, so that it takes the route of real
 * input and not a direct call to a widget. Mouse, wheel and key events get a stamp from the test's
 * time and wait in Qt's queue until the event loop turns or the queue is flushed. The stamps run
 * on another scale than the input clock, so the program has to see a calibrating event before it
 * can relate the two.
 */
#include "support/MadeInput.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include "framework/Application.h"

namespace {
// The window system's clock runs this far ahead of the program's input clock.
constexpr quint64 kWindowSystemAhead = 5'000'000'000;

// Time 1000 on the input clock becomes the stamp 5000001000.
ulong Stamp(int64_t made) { return ulong(kWindowSystemAhead + quint64(made)); }

using Queued = QWindowSystemInterface::AsynchronousDelivery;

void PostButton(const QWidget& control, QEvent::Type type, int64_t made) {
    const QPointF local = CentreInWindow(control);
    const QPointF global = control.window()->mapToGlobal(local);
    // The buttons held once the event has happened: the left one after a press, none after a
    // release.
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    QWindowSystemInterface::handleMouseEvent<Queued>(control.window()->windowHandle(), Stamp(made), local, global,
                                                     held, Qt::LeftButton, type);
}
} // namespace

// The clock reads `now` through `this` at each call, so a test moves time by assigning to it. The
// destructor has to take the callback out, or it would point at a dead object.
ManualInputClock::ManualInputClock() { fw::SetInputClock([this] { return now; }); }

ManualInputClock::~ManualInputClock() { fw::SetInputClock(nullptr); }

void ManualInputClock::Calibrate(const QWidget& window) const {
    const QPointF away(window.width() - 1, window.height() - 1);
    QMouseEvent move(QEvent::MouseMove, away, away, window.mapToGlobal(away), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    move.setTimestamp(Stamp(now));
    // Sent at once and not queued, so that `now` still has the value in the stamp when the program
    // compares them.
    QCoreApplication::sendEvent(window.windowHandle(), &move);
}

QPoint CentreInWindow(const QWidget& control) {
    return control.isWindow() ? control.rect().center() : control.mapTo(control.window(), control.rect().center());
}

void PostPress(const QWidget& control, int64_t made) { PostButton(control, QEvent::MouseButtonPress, made); }

void PostRelease(const QWidget& control, int64_t made) { PostButton(control, QEvent::MouseButtonRelease, made); }

void PostClick(const QWidget& control, int64_t made) {
    PostPress(control, made);
    PostRelease(control, made);
}

void PostWheel(const QWidget& control, int64_t made) {
    const QPointF local = CentreInWindow(control);
    // Queued as well: the window system's wheel events are never delivered on the spot.
    QWindowSystemInterface::handleWheelEvent(control.window()->windowHandle(), Stamp(made), local,
                                             control.window()->mapToGlobal(local), QPoint(), QPoint(0, -120));
}

// Looks the handle up through the widget, so this overload belongs in the GUI thread.
void PostKey(const QWidget& window, Qt::Key code, const QString& text, int64_t made) {
    PostKey(window.window()->windowHandle(), code, text, made);
}

void PostKey(QWindow* handle, Qt::Key code, const QString& text, int64_t made) {
    QWindowSystemInterface::handleKeyEvent<Queued>(handle, Stamp(made), QEvent::KeyPress, code, Qt::NoModifier, text);
    QWindowSystemInterface::handleKeyEvent<Queued>(handle, Stamp(made), QEvent::KeyRelease, code, Qt::NoModifier, text);
}

// Takes 'a' to 'z' only: 'c' gives Key_A + 2, which is Key_C, with the text "c".
void PostLetter(const QWidget& window, char letter, int64_t made) {
    PostKey(window, Qt::Key(Qt::Key_A + (letter - 'a')), QString(QChar(letter)), made);
}

void PostCloseRequest(const QWidget& window) {
    QWindowSystemInterface::handleCloseEvent<Queued>(window.window()->windowHandle());
}

void DeliverMadeInput() { QWindowSystemInterface::flushWindowSystemEvents(); }
