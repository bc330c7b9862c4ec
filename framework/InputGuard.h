#pragma once
// The input side of the handler guard; not for use outside the framework. While a handler runs,
// and while the guard drops input on purpose, mouse, key, wheel and touch input aimed at the
// program's windows (their controls and the popups of their controls) is discarded. Input to a
// message box or dialog goes through as usual.

namespace fw {

// Installs the guard's event filter on the application, once; cheap to call again.
void InstallInputGuard();

// Whether input meant for the program's windows is being discarded now.
bool DroppingInput();

// Discards input meant for the program's windows while it lives, also outside any handler.
class InputDropScope {
public:
    InputDropScope();
    ~InputDropScope();
    InputDropScope(const InputDropScope&) = delete;
    InputDropScope& operator=(const InputDropScope&) = delete;
};

// Marks a paint in progress: nothing drains the event queue from inside a paint event.
class PaintScope {
public:
    PaintScope();
    ~PaintScope();
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;
};

// Processes what is still queued when the outermost handler has returned, discarding the input
// among it, so that no click or key made during the handler is delivered late. Does nothing
// while a handler runs or a drain is already under way; inside a paint event it leaves the
// drain to the event loop right after, and input keeps being discarded until then.
void DrainQueuedInput();

} // namespace fw
