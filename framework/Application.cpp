#include "framework/Application.h"

#include <QApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <vector>
#if defined(Q_OS_LINUX)
#include <time.h>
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
bool gLoopRunning = false; // the run's own loop
ScreenSize gScreenOverride;
} // namespace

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

bool RunHandler(const std::function<void()>& handler) {
    if (gHandlerDepth > 0 || !handler) return false;
    EnterHandler();
    try {
        handler();
    } catch (...) {
        LeaveHandler();
        UnhandledException(std::current_exception());
        return true;
    }
    LeaveHandler();
    return true;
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

void DoEvents() {
    // Processing events is dear, so every few ms at most. Even the coarse clock costs a few ns:
    // while calls come faster than it moves, it is read only every few calls.
    static int stride = 1;
    static int countdown = 0;
    static int64_t lastRead = INT64_MIN;
    static int64_t lastProcessed = INT64_MIN;
    if (--countdown > 0) return;
    const int64_t now = CoarseMilliseconds();
    stride = now == lastRead ? std::min(stride * 2, 16) : 1;
    countdown = stride;
    lastRead = now;
    if (lastProcessed != INT64_MIN && now - lastProcessed < 5) return;
    lastProcessed = now;
    if (!QCoreApplication::instance()) return;
    // Outside any handler the yield counts as one, so that nothing it processes starts one.
    const HandlerScope handler;
    HandlerYields();
    // User input stays queued until the handler has returned. The events are handled in a loop
    // of the yield's own, which runs no deletion asked for outside it: the object may still be in
    // use further up the stack (a menu that closes in its own mouse handling, then runs the
    // handler that yields).
    QEventLoop loop;
    QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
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
// A quit asked for while windows are on view (the session ending, a quit command of the
// system) closes every window the program's way, each with its Close event; the last one's
// close ends the run. Qt's own handling would stop at the first window, since a window closes
// itself. The quit that the last window's close asks for finds none on view and goes on.
class PlatformQuit final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (event->type() != QEvent::Quit || !event->spontaneous() || receiver != QCoreApplication::instance())
            return false;
        const std::vector<Window*> windows = AllWindows();
        if (std::none_of(windows.begin(), windows.end(), [](Window* w) { return w->isVisible(); })) return false;
        for (Window* window : windows) window->Close();
        event->accept();
        return true;
    }
};
} // namespace

int RunEventLoop(const std::function<void()>& startup) {
    static PlatformQuit* platformQuit = nullptr;
    if (!platformQuit && QCoreApplication::instance()) {
        platformQuit = new PlatformQuit(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(platformQuit);
    }
    int status = 0;
    gUnhandled = false;
    try {
        startup();
    } catch (...) {
        UnhandledException(std::current_exception());
    }
    if (!gUnhandled) {
        // Windows end the run themselves when the last visible one closes.
        QApplication::setQuitOnLastWindowClosed(false);
        if (!AllWindows().empty()) {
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
