#pragma once
// The input side of the handler guard; not for use outside the framework.
//
// User input meant for the program's windows (their controls and the popups of their controls)
// never reaches them while a handler runs: it is delivered after the handler, in the order it
// was made. Pointer input (clicks, wheel, moves) made once a handler had run for a second or
// more is discarded, and a button's release goes as its press went. Input to a message box or a
// dialog goes through as usual. This is the one place that decides.

namespace fw {

// Installs the guard's event filter on the application, once; cheap to call again.
void InstallInputGuard();

// The outermost handler begins and ends; the guard keeps the times in between.
void HandlerBegins();
void HandlerEnds();

// The running handler yields: what the window system holds back during it is fetched as soon as
// the handler has returned.
void HandlerYields();

} // namespace fw
