#pragma once
// Input as the window system hands it over: queued for the window's next turn of the event loop,
// stamped with the time it was made, against an input clock that the test moves by hand.

#include <QPoint>
#include <QString>
#include <QWidget>
#include <QWindow>
#include <cstdint>

// Replaces the program's input clock while it lives; `now` is its reading.
class ManualInputClock {
public:
    ManualInputClock();
    ~ManualInputClock();
    ManualInputClock(const ManualInputClock&) = delete;
    ManualInputClock& operator=(const ManualInputClock&) = delete;

    // The program learns the window system's clock from an event delivered as it is made.
    void Calibrate(const QWidget& window) const;

    int64_t now = 1000;
};

QPoint CentreInWindow(const QWidget& control);

// Queue input for the window of `control` (or the window itself), made at `made` on the input
// clock.
void PostPress(const QWidget& control, int64_t made);
void PostRelease(const QWidget& control, int64_t made);
void PostClick(const QWidget& control, int64_t made);
void PostWheel(const QWidget& control, int64_t made);
void PostKey(const QWidget& window, Qt::Key code, const QString& text, int64_t made);
// The same for a window's handle, from any thread, as the window system's own thread hands input over.
void PostKey(QWindow* handle, Qt::Key code, const QString& text, int64_t made);
void PostLetter(const QWidget& window, char letter, int64_t made);
// Hands everything queued above to the program now, as an event loop's turn would.
void DeliverMadeInput();
// The window system's close request, as the close box sends it.
void PostCloseRequest(const QWidget& window);
