#pragma once
// The scrolling view of a window that the screen cannot hold, moved as a user moves it: by
// clicks on its scroll bars through the window system.

#include <QCoreApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>
#include <QWindow>

#include "framework/Application.h"
#include "framework/Window.h"

// The window's scrolling view; nullptr where the window shows its controls without one.
inline QScrollArea* ScrollView(const fw::Window& window) { return window.findChild<QScrollArea*>(); }

// Clicks the far end of a scroll bar's track until the view has scrolled to that end; false
// when the clicks do not get it there.
inline bool ScrollBarToEnd(fw::Window& window, QScrollBar& bar) {
    const bool vertical = bar.orientation() == Qt::Vertical;
    // Within the track, short of the arrow button at its end.
    const QPoint nearEnd = vertical ? QPoint(bar.width() / 2, bar.height() - bar.width() - 2)
                                    : QPoint(bar.width() - bar.height() - 2, bar.height() / 2);
    for (int click = 0; click < 50 && bar.value() < bar.maximum(); ++click) {
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, bar.mapTo(&window, nearEnd));
        QCoreApplication::processEvents();
    }
    return bar.value() == bar.maximum();
}

// Scrolls the window's view to its bottom right corner, on each side that has a scroll bar.
inline bool ScrollToEnd(fw::Window& window) {
    QScrollArea* view = ScrollView(window);
    if (!view) return false;
    for (QScrollBar* bar : {view->verticalScrollBar(), view->horizontalScrollBar()})
        if (bar->isVisible() && !ScrollBarToEnd(window, *bar)) return false;
    return true;
}

// One notch of the mouse wheel, towards the user, over a point of the window, through the
// window system.
inline void TurnWheel(fw::Window& window, QPoint point) {
    QWheelEvent wheel(point, window.mapToGlobal(point), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    // As the window system hands it over: it goes up from the control under the pointer.
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    QCoreApplication::instance()->notify(window.windowHandle(), &wheel);
}

// Where a point of the window's controls (window coordinates, as Left and Top give them) shows
// in the window now.
inline QPoint ShownAt(const fw::Window& window, QPoint point) { return window.Content()->mapTo(&window, point); }

// The main screen of the given size while it lives (Width 0: the real one); the real one again
// after it.
class ScreenOfSize {
public:
    explicit ScreenOfSize(fw::ScreenSize size) { fw::SetScreenSize(size); }
    ScreenOfSize(int width, int height) : ScreenOfSize(fw::ScreenSize{width, height}) {}
    ~ScreenOfSize() { fw::SetScreenSize({}); }
    ScreenOfSize(const ScreenOfSize&) = delete;
    ScreenOfSize& operator=(const ScreenOfSize&) = delete;
};
