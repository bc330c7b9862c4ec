#include "framework/Application.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <stdexcept>

#include "framework/MsgBox.h"
#include "framework/Window.h"

namespace fw {

namespace {
Application* gApplication = nullptr;
int gHandlerDepth = 0;
// Set by the unhandled-exception routine; sticky, so that no later quit reports success.
bool gUnhandled = false;
ScreenSize gScreenOverride;
} // namespace

Application::Application() { gApplication = this; }

Application::~Application() {
    if (gApplication == this) gApplication = nullptr;
}

Application* Application::Instance() { return gApplication; }

bool HandlerRunning() { return gHandlerDepth > 0; }

HandlerScope::HandlerScope() { ++gHandlerDepth; }
HandlerScope::~HandlerScope() { --gHandlerDepth; }

bool RunHandler(const std::function<void()>& handler) {
    if (gHandlerDepth > 0 || !handler) return false;
    ++gHandlerDepth;
    try {
        handler();
    } catch (...) {
        --gHandlerDepth;
        UnhandledException(std::current_exception());
        return true;
    }
    --gHandlerDepth;
    return true;
}

void DoEvents() {
    // Checking the clock is cheap; processing events is not, so do it every few ms at most.
    static QElapsedTimer since;
    if (since.isValid() && since.elapsed() < 5) return;
    since.start();
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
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
    if (QCoreApplication::instance()) QCoreApplication::exit(1);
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

int RunEventLoop(const std::function<void()>& startup) {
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
        if (!AllWindows().empty()) status = QApplication::exec();
    }
    // Every window left, hidden ones too, is closed and its Close event runs once.
    for (Window* window : AllWindows()) window->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ImplicitWindows::Clear();
    return gUnhandled && status == 0 ? 1 : status;
}

} // namespace fw
