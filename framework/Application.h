#pragma once
// The application object, the handler guard, the background-task yield and the unhandled-
// exception routine.

#include <QString>
#include <exception>
#include <functional>

namespace fw {

class Application {
public:
    Application();
    virtual ~Application();
    // The registered application object; nullptr before one exists.
    static Application* Instance();
};

// Runs a program handler: not inside another handler (the call is dropped and false given),
// and with any exception caught and handed to the unhandled-exception routine. While it runs,
// mouse, key and wheel input meant for the program's windows is dropped, and so is such input
// still queued when it returns; message boxes and dialogs get their input as usual.
bool RunHandler(const std::function<void()>& handler);
bool HandlerRunning();

// Marks a program handler as running while it lives, for a handler whose exceptions go to its
// caller (a window's Open event): nothing runs inside it, and nothing is caught.
class HandlerScope {
public:
    HandlerScope();
    ~HandlerScope();
    HandlerScope(const HandlerScope&) = delete;
    HandlerScope& operator=(const HandlerScope&) = delete;
};

// Processes pending events at most once every few milliseconds, so it is cheap to call in a
// loop: timers' handlers are dropped while a handler runs, and user input meant for the
// program's windows is dropped; a message box or dialog gets its own.
void DoEvents();

// Shows the exception in a message box and ends the run with a non-zero exit status.
void UnhandledException(const std::exception_ptr& error);

// The main screen's size; tests can replace it (Width 0 restores the real one).
struct ScreenSize {
    int Width = 0;
    int Height = 0;
};
ScreenSize Screen(int index);
void SetScreenSize(ScreenSize size);

// The platform the program was built for: "Linux", "Mac" or "Windows".
QString PlatformName();

// The framework's run: runs `startup` (which creates the first window), then the event loop
// until the last visible window closes or the run is ended; then closes every remaining
// window (its Close event runs once). An exception from `startup` goes to the unhandled-
// exception routine and the loop is skipped. Gives the exit status.
int RunEventLoop(const std::function<void()>& startup);

} // namespace fw
