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
// Set by the unhandled-exception routine; sticky, so that no later quit reports success.
bool gUnhandled = false;
bool gRunActive = false;   // from the run's start-up to the end of its closing
bool gLoopRunning = false; // the run's own loop
// The run's end has been asked for; the signal that asked, 0 when none did.
bool gEndAsked = false;
int gEndSignal = 0;
// The end at a box closes the windows, and then ends the process.
bool gClosingAtABox = false;
ScreenSize gScreenOverride;
} // namespace

bool RunEnding() { return gRunActive && gEndAsked; }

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
    if (handler) RunGuarded(handler);
}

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
    // Outside any handler the yield counts as one, so that nothing it processes starts one.
    const HandlerScope handler;
    // User input is taken into the handler guard's queue, in the order it came, and handled once
    // the handler has returned. The events are handled in a loop of the yield's own, which runs
    // no deletion asked for outside it: the object may still be in use further up the stack (a
    // menu that closes in its own mouse handling, then runs the handler that yields).
    QEventLoop loop;
    QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    loop.exec();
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
    if (gLoopRunning) QCoreApplication::exit(1);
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

int EndStatus() { return gEndSignal ? 128 + gEndSignal : gUnhandled ? 1 : 0; }

// The run's orderly end: once no handler runs, the loop ends; the run then closes every window
// with its Close event. A box or dialog of the running handler does not hold it.
void EndTheRun() {
    if (!gRunActive) return;
    gEndAsked = true;
    if (gClosingAtABox) return;
    if (HandlerBoxOnScreen()) EndTheRunAtABox();
    if (!gLoopRunning) return;
    if (HandlerRunning()) {
        AfterHandler(QCoreApplication::instance(), Deferred::EndTheRun, EndTheRun);
        return;
    }
    QCoreApplication::exit(EndStatus());
}

void EndTheRunIfNoneVisible() {
    if (!gLoopRunning) return;
    if (HandlerRunning()) {
        AfterHandler(QCoreApplication::instance(), Deferred::EndIfNoneVisible, EndTheRunIfNoneVisible);
        return;
    }
    if (!AnyWindowVisible()) EndTheRun();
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
        if (event->type() != QEvent::Quit || receiver != QCoreApplication::instance() || !gLoopRunning) return false;
        EndTheRun();
        event->accept();
        return true;
    }
};

#if defined(Q_OS_UNIX)
// The signals that end a session: a logout or a shutdown (SIGTERM, SIGHUP) and Ctrl+C (SIGINT).
constexpr int kEndSignals[] = {SIGTERM, SIGHUP, SIGINT};
int gSignalSockets[2] = {-1, -1};
std::atomic<int> gSignalsSeen{0};

// Does only what a signal handler may: hands the first signal to the event loop; a second one,
// while the run ends, ends the program at once.
extern "C" void OnEndSignal(int signal) {
    const int savedErrno = errno;
    if (gSignalsSeen.fetch_add(1) > 0) {
        ::signal(signal, SIG_DFL);
        ::raise(signal);
    } else {
        const char byte = char(signal);
        [[maybe_unused]] const ssize_t written = ::write(gSignalSockets[0], &byte, 1);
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
        if (!MakeSignalSockets()) return;
        gSignalsSeen = 0;
        notifier_ = std::make_unique<QSocketNotifier>(gSignalSockets[1], QSocketNotifier::Read);
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, [] {
            char byte = 0;
            if (::read(gSignalSockets[1], &byte, 1) == 1 && !gEndSignal) gEndSignal = byte;
            EndTheRun();
        });
        struct sigaction action = {};
        action.sa_handler = OnEndSignal;
        sigemptyset(&action.sa_mask);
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

} // namespace

void WindowHidden() {
    // After the event that hid it: a window hidden and another shown at once leaves one on view.
    if (gLoopRunning) QTimer::singleShot(0, QCoreApplication::instance(), EndTheRunIfNoneVisible);
}

void LastWindowClosed() { EndTheRun(); }

void EndTheRunAtABox() {
    // The handler under the box is never gone back into: its next step would take the box's
    // answer, which nobody gave. A box that a Close event brings up here ends this one's closing
    // and closes the rest itself.
    gClosingAtABox = true;
    CloseEveryWindowNow();
    std::fflush(nullptr);
    std::_Exit(EndStatus());
}

namespace {
// Marks the run as running while it lives, and clears what the last run left.
class ActiveRun {
public:
    ActiveRun() {
        gRunActive = true;
        gUnhandled = false;
        gEndSignal = 0;
        gEndAsked = false;
    }
    ~ActiveRun() {
        gRunActive = false;
        gEndAsked = false;
    }
    ActiveRun(const ActiveRun&) = delete;
    ActiveRun& operator=(const ActiveRun&) = delete;
};
} // namespace

int RunEventLoop(const std::function<void()>& startup) {
    static QuitRequests* quitRequests = nullptr;
    if (!quitRequests && QCoreApplication::instance()) {
        quitRequests = new QuitRequests(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(quitRequests);
    }
    int status = 0;
    const ActiveRun run;
    const EndSignals endSignals;
    try {
        startup();
    } catch (...) {
        UnhandledException(std::current_exception());
    }
    if (!gUnhandled) {
        // Windows end the run themselves when the last visible one closes or is hidden.
        QApplication::setQuitOnLastWindowClosed(false);
        if (!AllWindows().empty()) {
            if (gEndAsked) QTimer::singleShot(0, QCoreApplication::instance(), EndTheRun);
            gLoopRunning = true;
            status = QApplication::exec();
            gLoopRunning = false;
        }
    }
    // Every window left, hidden ones too, is closed and its Close event runs once.
    for (Window* window : AllWindows()) window->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ImplicitWindows::Clear();
    return gUnhandled && status == 0 ? 1 : status;
}

} // namespace fw
