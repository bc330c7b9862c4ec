/*
 * Builds mouse and key events by hand and stamps each with a chosen time, shifted by a constant
 * offset from the input clock. Calibrate delivers one event at once, stamped with the clock's
 * present reading, and the Post functions queue theirs through PostMade for the event loop to
 * deliver later. The window needs its native handle by then, since events go to the QWindow.
 */
#include "support/MadeInput.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWindow>

#include "framework/Application.h"

namespace {
// The window system's clock runs this far ahead of the program's input clock.
constexpr quint64 kWindowSystemAhead = 5'000'000'000;

void Stamp(QInputEvent* event, int64_t made) { event->setTimestamp(kWindowSystemAhead + quint64(made)); }
} // namespace

ManualInputClock::ManualInputClock() { fw::SetInputClock([this] { return now; }); }

ManualInputClock::~ManualInputClock() { fw::SetInputClock(nullptr); }

// Uses the window's bottom right pixel with no button down, so the move presses nothing.
void ManualInputClock::Calibrate(const QWidget& window) const {
    const QPointF away(window.width() - 1, window.height() - 1);
    QMouseEvent move(QEvent::MouseMove, away, away, window.mapToGlobal(away), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    Stamp(&move, now);
    QCoreApplication::sendEvent(window.windowHandle(), &move);
}

QPoint CentreInWindow(const QWidget& control) { return control.mapTo(control.window(), control.rect().center()); }

// The queue takes ownership of the event, so it must come from new.
void PostMade(const QWidget& window, QInputEvent* event, int64_t made) {
    Stamp(event, made);
    QCoreApplication::postEvent(window.windowHandle(), event);
}

void PostClick(const QWidget& control, int64_t made) {
    const QPointF local = CentreInWindow(control);
    const QPointF global = control.window()->mapToGlobal(local);
    PostMade(*control.window(), new QMouseEvent(QEvent::MouseButtonPress, local, local, global, Qt::LeftButton,
                                                Qt::LeftButton, Qt::NoModifier), made);
    // Qt reports the buttons still down after the event, hence none on release.
    PostMade(*control.window(), new QMouseEvent(QEvent::MouseButtonRelease, local, local, global, Qt::LeftButton,
                                                Qt::NoButton, Qt::NoModifier), made);
}

void PostKey(const QWidget& window, Qt::Key code, const QString& text, int64_t made) {
    PostMade(window, new QKeyEvent(QEvent::KeyPress, code, Qt::NoModifier, text), made);
    PostMade(window, new QKeyEvent(QEvent::KeyRelease, code, Qt::NoModifier, text), made);
}

// Takes 'a' to 'z' only: 'c' gives Key_A + 2, which is Key_C.
void PostLetter(const QWidget& window, char letter, int64_t made) {
    PostKey(window, Qt::Key(Qt::Key_A + (letter - 'a')), QString(QChar(letter)), made);
}
