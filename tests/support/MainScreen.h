#pragma once
// The offscreen platform's main screen moved and sized while a test needs it, as a screen whose
// free area starts below a panel or beside another screen; and the window system's news handed
// to Qt without a turn of the event loop.

#include <QJsonObject>
#include <QRect>

// The main screen at `geometry` while it lives; as the platform was configured after it.
class MainScreenAt {
public:
    explicit MainScreenAt(QRect geometry);
    ~MainScreenAt();
    MainScreenAt(const MainScreenAt&) = delete;
    MainScreenAt& operator=(const MainScreenAt&) = delete;

private:
    QJsonObject configured_;
};

// Delivers what the window system has queued so far (a window's exposure, a screen's change),
// user input left waiting; no timer and no posted event runs.
void DeliverWindowSystemEvents();
