#pragma once
// The input side of the handler guard; not for use outside the framework.
//
// Input meant for the program's windows (their controls and the popups of their controls) is
// judged by when it was made, from the time each input event carries: input made while a
// handler ran is discarded, whenever it is delivered; input made before a handler began is
// delivered after it, in order. Input to a message box or dialog goes through as usual. The
// guard is a filter only: it never processes events itself.

#include <functional>

namespace fw {

// Installs the guard's event filter on the application, once; cheap to call again.
void InstallInputGuard();

// The outermost handler begins and ends; the guard keeps the times in between.
void HandlerBegins();
void HandlerEnds();

// Runs `work`, the yield's event processing, so that no deletion that was asked for before it
// (a menu that closes in its own mouse handling, then runs the handler that yields) runs inside
// it: the object may still be in use further up the stack.
void RunBeyondPendingDeletes(const std::function<void()>& work);

} // namespace fw
