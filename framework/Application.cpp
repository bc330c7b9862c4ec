#include "framework/Application.h"

#include <QApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <vector>
#if defined(Q_OS_LINUX)
#include <time.h>
#endif
#if defined(Q_OS_UNIX)
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

#include "framework/InputGuard.h"
#include "framework/MsgBox.h"
#include "framework/Window.h"

namespace fw {

namespace {
Application* gApplication = nullptr;
int gHandlerDepth = 0;
// Close events among the running handlers: a yield inside one is the closing's own.
int gCloseEvents = 0;
// Set by the unhandled-exception routine; sticky, so that no later quit reports success.
bool gUnhandled = false;

// Where the run stands: the one place that says which end is under way.
enum class RunState {
    Idle,             // no run
    Running,          // start-up and the loop
    EndAsked,         // a signal or the session's quit asked for the end: no handler starts; the
                      // loop ends once the running handler returns, and a box of that handler, or
                      // a yield of it, ends the run from there
    NoneOnView,       // no window is on view any more: no handler starts; the loop ends once the
                      // running handler returns
    Closing,          // after the loop, no end asked for: each window closes; a Close event's box
                      // is shown and answered
    ClosingOnRequest, // after the loop, the end asked for: each window closes; a Close event's box
                      // ends the run from there
    ClosingAtABox,    // every window closes from a box or a yield, and then the process ends
};
RunState gState = RunState::Idle;
// The run's own loop, not its start-up nor its closing, is running.
bool gInLoop = false;
// The loop's own status, as it ended.
int gLoopStatus = 0;
// The run's first end signal and when it came: the milliseconds of the monotonic clock, shifted
// past the signal's number in the low byte; 0 while none has come. Set by the signal handler, in
// one word, since two signals can be handled at once on two threads.
std::atomic<int64_t> gFirstSignal{0};
int64_t FirstSignalWord(int64_t at, int signal) { return at << 8 | signal; }
int64_t FirstSignalAt(int64_t word) { return word >> 8; }
int SignalOf(int64_t word) { return int(word & 0xff); }
// Typed input is being handed to its fields at the end; a field's key filter runs for it.
int gHandingOver = 0;
bool gInKeyFilter = false;
ScreenSize gScreenOverride;

bool EndedOnRequest() {
    return gState == RunState::EndAsked || gState == RunState::ClosingOnRequest || gState == RunState::ClosingAtABox;
}

[[noreturn]] void EndTheRunHere();
} // namespace

bool RunEnding() { return gState != RunState::Idle && gState != RunState::Running; }

Application::Application() { gApplication = this; }

Application::~Application() {
    if (gApplication == this) gApplication = nullptr;
}

Application* Application::Instance() { return gApplication; }

bool HandlerRunning() { return gHandlerDepth > 0; }

namespace {
void EnterHandler() {
    InstallInputGuard();
    if (gHandlerDepth++ == 0) HandlerBegins();
}
void LeaveHandler() {
    if (--gHandlerDepth == 0) HandlerEnds();
}
} // namespace

HandlerScope::HandlerScope() { EnterHandler(); }
HandlerScope::~HandlerScope() { LeaveHandler(); }

namespace {
void RunGuarded(const std::function<void()>& handler) {
    EnterHandler();
    try {
        handler();
    } catch (...) {
        LeaveHandler();
        UnhandledException(std::current_exception());
        return;
    }
    LeaveHandler();
}
} // namespace

bool RunHandler(const std::function<void()>& handler) {
    if (gHandlerDepth > 0 || !handler || RunEnding()) return false;
    RunGuarded(handler);
    return true;
}

void RunCloseEvent(const std::function<void()>& handler) {
    if (!handler) return;
    ++gCloseEvents;
    RunGuarded(handler);
    --gCloseEvents;
}

HandingOverTypedInput::HandingOverTypedInput() { ++gHandingOver; }
HandingOverTypedInput::~HandingOverTypedInput() { --gHandingOver; }

bool RunKeyFilter(const std::function<void()>& filter) {
    if (!gHandingOver || gInKeyFilter) return RunHandler(filter);
    if (!filter) return false;
    // Also inside the handler under the end, which is never gone back into.
    gInKeyFilter = true;
    RunGuarded(filter);
    gInKeyFilter = false;
    return true;
}

bool RaisedEventsRun() { return HandlerRunning() && (!gHandingOver || gInKeyFilter); }

namespace {
// Milliseconds from an arbitrary start, from a clock that is cheap to read.
int64_t CoarseMilliseconds() {
#if defined(Q_OS_LINUX)
    timespec now;
    clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    return int64_t(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
#else
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
#endif
}
} // namespace

namespace {
// The yield's count of calls until it next reads the clock, and whether its caller has rested
// since it last processed events.
int gYieldCountdown = 0;
bool gRested = false;
} // namespace

void DoEvents() {
    // Processing events is dear, so every few ms at most. Even the coarse clock costs a few ns:
    // while calls come faster than it moves, it is read only every few calls.
    static int stride = 1;
    static int64_t lastRead = INT64_MIN;
    static int64_t lastProcessed = INT64_MIN;
    if (--gYieldCountdown > 0) return;
    const int64_t now = CoarseMilliseconds();
    stride = now == lastRead ? std::min(stride * 2, 16) : 1;
    gYieldCountdown = stride;
    lastRead = now;
    if (!gRested && lastProcessed != INT64_MIN && now - lastProcessed < 5) return;
    lastProcessed = now;
    gRested = false;
    if (!QCoreApplication::instance()) return;
    // A program handler waits here, unless the yield is a Close event's, the closing's own.
    const bool handlerWaits = gHandlerDepth > 0 && gCloseEvents == 0;
    {
        // Outside any handler the yield counts as one, so that nothing it processes starts one.
        const HandlerScope handler;
        // User input is taken into the handler guard's queue, in the order it came, and handled
        // once the handler has returned. The events are handled in a loop of the yield's own,
        // which runs no deletion asked for outside it: the object may still be in use further up
        // the stack (a menu that closes in its own mouse handling, then runs the handler that
        // yields).
        QEventLoop loop;
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
        loop.exec();
    }
    // Once a signal or the session has asked for the end, a waiting handler does not get control
    // back: a network wait would hold the end for as long as it lasts.
    if (handlerWaits && gState == RunState::EndAsked) EndTheRunHere();
}

void YieldAfterRest() {
    gYieldCountdown = 0;
    gRested = true;
}

void UnhandledException(const std::exception_ptr& error) {
    QString text = QStringLiteral("An unexpected error occurred and the program must close.");
    try {
        if (error) std::rethrow_exception(error);
    } catch (const std::exception& e) {
        text += QStringLiteral("\n\n") + QString::fromUtf8(e.what());
    } catch (...) {
    }
    gUnhandled = true;
    MsgBox(text);
    // Only a running loop is ended: asked for without one (at start-up, or in the closing after
    // the loop), the exit would end every later loop, a message box's too, as soon as it began.
    if (gInLoop) QCoreApplication::exit(1);
}

ScreenSize Screen(int) {
    if (gScreenOverride.Width > 0) return gScreenOverride;
    if (auto* screen = QGuiApplication::primaryScreen()) {
        const QSize size = screen->size();
        return ScreenSize{size.width(), size.height()};
    }
    return ScreenSize{};
}

void SetScreenSize(ScreenSize size) { gScreenOverride = size; }

QString PlatformName() {
#if defined(Q_OS_MACOS)
    return QStringLiteral("Mac");
#elif defined(Q_OS_WIN)
    return QStringLiteral("Windows");
#else
    return QStringLiteral("Linux");
#endif
}

namespace {

bool AnyWindowVisible() {
    const std::vector<Window*> windows = AllWindows();
    return std::any_of(windows.begin(), windows.end(), [](Window* w) { return w->isVisible(); });
}

// The one place that gives the run's exit status: 128 and the number of the first end signal
// after one came; 1 after an unhandled exception; otherwise the loop's own.
int ExitStatus() {
    if (const int signal = SignalOf(gFirstSignal.load())) return 128 + signal;
    return gUnhandled ? 1 : gLoopStatus;
}

// The end from a box or a yield of the running handler: every window closes from there, and the
// process ends.
void EndTheRunHere() {
    // The handler under the box or the yield is never gone back into: its next step would take
    // the box's answer, which nobody gave, or act after the end. A box that a Close event brings
    // up here ends this one's closing and closes the rest itself.
    gState = RunState::ClosingAtABox;
    HandOverTypedInput();
    CloseEveryWindowNow();
    std::fflush(nullptr);
    // _Exit, not exit: exit would run the atexit handlers and the destructors of static objects,
    // Qt's among them, while the handler under the box, the box's own loop and the application
    // object are still on the stack and in use. _Exit skips those, the destructors of the whole
    // stack and the flush of C streams (done above). That loses nothing: every Close event has
    // run, every file the program writes is whole once its stream's Close has returned, no file
    // is open across a box or a yield, and the system frees what the process held.
    std::_Exit(ExitStatus());
}

// The run leaves its running state for an end: what is typed from now on reaches no window.
void LeaveRunning(RunState next) {
    if (gState == RunState::Running) NoteTheEnd();
    gState = next;
}

// Ends the run's loop once no handler runs, for the end under way; a loop that does not run is
// left alone.
void LeaveTheLoop() {
    if (gState != RunState::EndAsked && gState != RunState::NoneOnView) return;
    if (HandlerRunning()) {
        AfterHandler<&LeaveTheLoop>(QCoreApplication::instance());
        return;
    }
    if (gInLoop) QCoreApplication::exit(0);
}

// A signal or the session's quit asks for the end: once no handler runs, the loop ends, and the
// run closes every window with its Close event. A box or dialog of the running handler, or its
// wait in the yield, does not hold the end.
void AskForTheEnd() {
    switch (gState) {
    case RunState::Running:
        LeaveRunning(RunState::EndAsked);
        LeaveTheLoop();
        break;
    case RunState::NoneOnView: LeaveRunning(RunState::EndAsked); break;
    case RunState::Closing: LeaveRunning(RunState::ClosingOnRequest); break;
    default: return;
    }
    if (HandlerBoxOnScreen()) EndTheRunHere();
}

void EndTheRunIfNoneVisible() {
    if (gState != RunState::Running || !gInLoop) return;
    if (HandlerRunning()) {
        AfterHandler<&EndTheRunIfNoneVisible>(QCoreApplication::instance());
        return;
    }
    if (AnyWindowVisible()) return;
    LeaveRunning(RunState::NoneOnView);
    LeaveTheLoop();
}

// A quit asked for during the run (the session ending, a quit command of the system) ends the run
// the orderly way: every window closes the program's way, each with its Close event, once no
// handler runs. Qt's own handling would stop at the first window, since a window closes itself,
// and would close windows inside a running handler.
class QuitRequests final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (event->type() != QEvent::Quit || receiver != QCoreApplication::instance() || gState == RunState::Idle)
            return false;
        AskForTheEnd();
        event->accept();
        return true;
    }
};

#if defined(Q_OS_UNIX)
// The signals that end a session: a logout or a shutdown (SIGTERM, SIGHUP) and Ctrl+C (SIGINT).
constexpr int kEndSignals[] = {SIGTERM, SIGHUP, SIGINT};
// A later signal ends the process at once only when the orderly end has not finished this long
// after the first: a way out of an end that hangs.
constexpr int64_t kHungEnd = 5000;
// Signals that wait together are handed over lowest number first, SIGHUP before SIGTERM, whatever
// order they were sent in; a SIGTERM handled this soon after the first signal counts as the first,
// as a logout sends it before SIGHUP.
constexpr int64_t kTogether = 100;
int gSignalSockets[2] = {-1, -1};
static_assert(std::atomic<int64_t>::is_always_lock_free, "the signal handler uses it");

int64_t MonotonicMilliseconds() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return int64_t(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// Does only what a signal handler may: hands the first signal to the event loop. A later one is
// left to the end under way (a logout sends SIGHUP right behind SIGTERM), unless that end has
// not finished in time.
extern "C" void OnEndSignal(int signal) {
    const int savedErrno = errno;
    const int64_t now = MonotonicMilliseconds();
    int64_t first = 0;
    if (gFirstSignal.compare_exchange_strong(first, FirstSignalWord(now, signal))) {
        const char byte = char(signal);
        [[maybe_unused]] const ssize_t written = ::write(gSignalSockets[0], &byte, 1);
    } else if (now - FirstSignalAt(first) >= kHungEnd) {
        ::signal(signal, SIG_DFL);
        ::raise(signal);
    } else if (signal == SIGTERM) {
        while (now - FirstSignalAt(first) < kTogether && SignalOf(first) != SIGTERM &&
               !gFirstSignal.compare_exchange_weak(first, FirstSignalWord(FirstSignalAt(first), SIGTERM))) {
        }
    }
    errno = savedErrno;
}

// Both ends of the pair stay out of programs that the run starts; the handler never waits on a
// full pair.
bool MakeSignalSockets() {
#if defined(SOCK_CLOEXEC) && defined(SOCK_NONBLOCK)
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, gSignalSockets) != 0) return false;
#else
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, gSignalSockets) != 0) return false;
    for (const int socket : gSignalSockets) ::fcntl(socket, F_SETFD, FD_CLOEXEC);
#endif
    ::fcntl(gSignalSockets[0], F_SETFL, ::fcntl(gSignalSockets[0], F_GETFL) | O_NONBLOCK);
    return true;
}

// While the run lasts, the end signals end it the orderly way (Qt's pattern for Unix signals: the
// handler writes to a socket pair, whose reading end a notifier watches). Only a signal whose
// handling is the default when the run begins: one ignored then (nohup, trap '' HUP) stays
// ignored, and one that has a handler keeps it.
class EndSignals {
public:
    EndSignals() {
        gFirstSignal = 0;
        if (!MakeSignalSockets()) return;
        notifier_ = std::make_unique<QSocketNotifier>(gSignalSockets[1], QSocketNotifier::Read);
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, [] {
            char byte = 0;
            [[maybe_unused]] const ssize_t read = ::read(gSignalSockets[1], &byte, 1);
            AskForTheEnd();
        });
        struct sigaction action = {};
        action.sa_handler = OnEndSignal;
        // On one thread, a signal that comes during the handler waits for it.
        sigemptyset(&action.sa_mask);
        for (const int signal : kEndSignals) sigaddset(&action.sa_mask, signal);
        action.sa_flags = SA_RESTART;
        for (size_t i = 0; i < std::size(kEndSignals); ++i) {
            struct sigaction current = {};
            if (::sigaction(kEndSignals[i], nullptr, &current) != 0) continue;
            if ((current.sa_flags & SA_SIGINFO) || current.sa_handler != SIG_DFL) continue;
            installed_[i] = ::sigaction(kEndSignals[i], &action, &previous_[i]) == 0;
        }
    }
    ~EndSignals() {
        for (size_t i = 0; i < std::size(kEndSignals); ++i)
            if (installed_[i]) ::sigaction(kEndSignals[i], &previous_[i], nullptr);
        notifier_.reset();
        for (int& socket : gSignalSockets) {
            if (socket >= 0) ::close(socket);
            socket = -1;
        }
    }
    EndSignals(const EndSignals&) = delete;
    EndSignals& operator=(const EndSignals&) = delete;

private:
    std::unique_ptr<QSocketNotifier> notifier_;
    struct sigaction previous_[std::size(kEndSignals)] = {};
    bool installed_[std::size(kEndSignals)] = {};
};
#else
class EndSignals {};
#endif

// The run's state while it lives; what the last run left is cleared.
class ActiveRun {
public:
    ActiveRun() {
        gState = RunState::Running;
        gUnhandled = false;
        gLoopStatus = 0;
    }
    ~ActiveRun() { gState = RunState::Idle; }
    ActiveRun(const ActiveRun&) = delete;
    ActiveRun& operator=(const ActiveRun&) = delete;
};

} // namespace

void WindowHidden() {
    // After the event that hid it: a window hidden and another shown at once leaves one on view.
    if (gInLoop) QTimer::singleShot(0, QCoreApplication::instance(), EndTheRunIfNoneVisible);
}

void LastWindowClosed() {
    if (gState != RunState::Running) return;
    LeaveRunning(RunState::NoneOnView);
    LeaveTheLoop();
}

void HandlerBoxShown() {
    // Once a signal or the session has asked for the end, no box waits for an answer: the run
    // ends from here.
    if (EndedOnRequest()) EndTheRunHere();
}

int RunEventLoop(const std::function<void()>& startup) {
    static QuitRequests* quitRequests = nullptr;
    if (!quitRequests && QCoreApplication::instance()) {
        quitRequests = new QuitRequests(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(quitRequests);
    }
    const ActiveRun run;
    const EndSignals endSignals;
    // Windows end the run themselves when the last visible one closes or is hidden.
    QApplication::setQuitOnLastWindowClosed(false);
    try {
        startup();
    } catch (...) {
        UnhandledException(std::current_exception());
    }
    if (!gUnhandled && !AllWindows().empty()) {
        gInLoop = true;
        // An end asked for during start-up ends the loop once it runs.
        if (gState != RunState::Running) QTimer::singleShot(0, QCoreApplication::instance(), LeaveTheLoop);
        gLoopStatus = QApplication::exec();
        gInLoop = false;
    }
    LeaveRunning(EndedOnRequest() ? RunState::ClosingOnRequest : RunState::Closing);
    // Every window left, hidden ones too, is closed and its Close event runs once.
    CloseEveryWindowNow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ImplicitWindows::Clear();
    return ExitStatus();
}

} // namespace fw
