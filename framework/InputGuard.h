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
// window system when the handler returned. Once the run's end is asked for, only keys and text
// typed before it reach the windows, and only text fields take them. This is the one place that
// decides.

#include <QObject>
#include <cstddef>
#include <functional>
#include <type_traits>

namespace fw {

// Installs the guard's event filter on the application, once; cheap to call again.
void InstallInputGuard();

// The outermost handler begins and ends; the guard keeps the times in between.
void HandlerBegins();
void HandlerEnds();

// Defers `action` until the running handler has returned, in turn with the input that waits for
// it; not at all once `context` is gone (without a context, it always runs). `work` names what
// it does: while the same work for the same context waits, the call adds nothing. Use
// AfterHandler.
void DeferUntilHandlerReturns(const QObject* context, const void* work, std::function<void()> action);

// What names a deferred work: one object for each function.
template <auto Work>
const void* DeferredWork() {
    static const char work = 0;
    return &work;
}

// Runs `Work` once the running handler has returned: a member function of the context's class,
// called on `context`, or a function of no arguments that `context` stands for. The same work for
// the same context waits once, however often it is asked for meanwhile.
template <auto Work, class Context>
void AfterHandler(Context* context) {
    DeferUntilHandlerReturns(context, DeferredWork<Work>(), [context] {
        if constexpr (std::is_member_function_pointer_v<decltype(Work)>) (context->*Work)();
        else {
            (void)context;
            Work();
        }
    });
}

// How many entries wait for the running handler: input, close requests and deferred work.
size_t WaitingForHandler();

// Whether a modal box or dialog of the running handler is on screen.
bool HandlerBoxOnScreen();

// The run's end has been asked for: input typed before now still reaches its field, nothing
// made later reaches the windows.
void NoteTheEnd();
// At the run's end from a box or a yield: hands what was typed before the end, and waits still,
// to its fields, and drops the rest of what waits.
void HandOverTypedInput();

} // namespace fw
