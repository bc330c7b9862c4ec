#pragma once
// The input side of the handler guard; not for use outside the framework.
//
// User input meant for the program's windows (their controls and the popups of their controls)
// never reaches them while a handler runs: it waits in the guard's queue and is delivered after
// the handler, in the order it was made. Keys and input-method text go to the focus of the
// moment they are delivered, never to a control hidden or disabled since; a close request waits
// with them. Pointer input (clicks, wheel, moves) made once a handler had run for a second or
// more is discarded, and so is pointer input made before a box or dialog of the handler closed;
// a button's release goes as its press went. The program's message boxes block its windows
// through the guard rather than through Qt, so that nothing made before a box appeared is lost
// to the box. Input to a box or a dialog goes through as usual. Nothing reaches a window that is
// hidden or closed, or a control hidden since, whether it waited here or was still with the
// window system when the handler returned; once the run's end is asked for, user input for the
// windows is discarded. This is the one place that decides.

#include <QObject>
#include <cstddef>
#include <functional>

namespace fw {

// Installs the guard's event filter on the application, once; cheap to call again.
void InstallInputGuard();

// The outermost handler begins and ends; the guard keeps the times in between.
void HandlerBegins();
void HandlerEnds();

// The kinds of work deferred until the running handler has returned; each is kept once for
// one context, however often it is asked for meanwhile.
enum class Deferred { Close, Activate, SettleFocus, Repaint, EndTheRun, EndIfNoneVisible };

// Runs `action` once the running handler has returned, in turn with the input that waits for
// it; not at all once `context` is gone. While the same work for `context` still waits, the
// call adds nothing.
void AfterHandler(const QObject* context, Deferred work, std::function<void()> action);

// How many entries wait for the running handler: input, close requests and deferred work.
size_t WaitingForHandler();

// Whether a modal box or dialog of the running handler is on screen.
bool HandlerBoxOnScreen();

} // namespace fw
