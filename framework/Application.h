#pragma once
// The application object, the handler guard, the background-task yield and the unhandled-
// exception routine.

#include <QString>
#include <cstdint>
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

// Runs a program handler: not inside another handler, nor once the run's end has been asked for
// (the call is dropped and false given), and with any exception caught and handed to the
// unhandled-exception routine. User input meant for the program's windows waits until it has
// returned and then comes in the order it was made, keys to the focus of that moment; only
// pointer input made once it had run for a second or more, or before a message box of its own
// had gone, is discarded. Message boxes and dialogs get their input as usual.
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

// The background-task yield: processes pending events, at most once every few milliseconds, so
// it is cheap to call in a loop. It never starts a handler: timers' handlers are dropped while a
// handler runs, and user input is only taken into the queue where it waits until the handler
// returns.
void DoEvents();
// Tells the yield that its caller has rested (a wait for a socket or for the next tick): the
// next yield processes events, however soon after the last time it did.
void YieldAfterRest();

// Shows the exception in a message box and ends the run with a non-zero exit status.
void UnhandledException(const std::exception_ptr& error);

// The main screen's size; tests can replace it (Width 0 restores the real one).
struct ScreenSize {
    int Width = 0;
    int Height = 0;
};
ScreenSize Screen(int index);
void SetScreenSize(ScreenSize size);

// The clock, in milliseconds, that handlers are timed by and input events' times are set
// against; nullptr restores the steady clock. Setting it forgets the handlers' times and what
// was learnt of the window system's clock, which is found from the events' own times.
void SetInputClock(std::function<int64_t()> clock);

// The platform the program was built for: "Linux", "Mac" or "Windows".
QString PlatformName();

// The framework's run: runs `startup` (which creates the first window), then the event loop
// until no window of the program is visible any more (the last one closed or hidden) or the run
// is ended (a quit of the system or the session, SIGTERM, SIGHUP, SIGINT); then closes every
// remaining window (its Close event runs once). Once the end is asked for, no handler starts and
// what the person does goes nowhere, but for the keys and text typed before, which still reach
// their fields through the fields' key filters. A handler that is running may finish; but where a
// box or dialog of it is up, or comes up, or where it waits in the yield, the end of a signal or
// of the session goes on from there: every window closes, each with its Close event, and the
// process ends without going back into the handler. When the person closed the last window, a
// Close event's box is shown and answered. A later signal never cuts the end short, unless the
// end has not finished 5 s after the first; a signal that was ignored when the run began (nohup)
// stays ignored. An exception from `startup` goes to the unhandled-exception routine and the loop is
// skipped. Gives the exit status: 128 and the first signal's number after a signal.
int RunEventLoop(const std::function<void()>& startup);

// Whether the end of the running run has been asked for.
bool RunEnding();

// For the framework's windows: a window was hidden, or the last one on view closed; the run ends
// once none is visible.
void WindowHidden();
void LastWindowClosed();
// For the framework's windows: runs a Close event as a handler, also once the run ends and at
// the end from a box, inside the handler under it.
void RunCloseEvent(const std::function<void()>& handler);
// For the handler guard: a box or dialog of the running handler has come up.
void HandlerBoxShown();

// For the handler guard: while one lives, the keys and text typed before the run's end are being
// handed to their fields, and no handler runs but a field's key filter.
class HandingOverTypedInput {
public:
    HandingOverTypedInput();
    ~HandingOverTypedInput();
    HandingOverTypedInput(const HandingOverTypedInput&) = delete;
    HandingOverTypedInput& operator=(const HandingOverTypedInput&) = delete;
};
// Runs a text field's key filter as RunHandler runs a handler, and also while the typed input is
// handed over at the run's end. Gives false when it did not run.
bool RunKeyFilter(const std::function<void()>& filter);
// Whether an event that the program's own call raises runs now, inside the running handler:
// not while the typed input is handed over at the run's end.
bool RaisedEventsRun();

} // namespace fw
