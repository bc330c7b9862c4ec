#include "app/App.h"

#include <QApplication>
#include <cstdio>
#include <memory>

#include "bank/Module1.h"
#include "questionnaire/TestWindow.h"

namespace app {

namespace {
std::unique_ptr<App> gApp;
} // namespace

App* TheApp() { return gApp.get(); }

void MakeDefaultView() { Test(); }

int RunProgram(const std::function<void()>& makeDefaultView) {
    // The shared tables exist before any window and are released after the event loop.
    Module1::AllocateTables();
    const int status = fw::RunEventLoop([&] {
        gApp = std::make_unique<App>();
        makeDefaultView();
    });
    Module1::ReleaseTables();
    gApp.reset();
    return status;
}

namespace {
// Whether there is a display to show windows on: Qt's own message for a missing one speaks of
// reinstalling the program.
bool DisplayKnown() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        if (!qEnvironmentVariableIsEmpty(name)) return true;
    return false;
#else
    return true;
#endif
}
} // namespace

int Main(int argc, char** argv) {
    if (!DisplayKnown()) {
        std::fputs("The Orvanel Relationship Test needs a graphical display, and neither DISPLAY nor WAYLAND_DISPLAY "
                   "is set.\n",
                   stderr);
        return 1;
    }
    // The program reads no arguments: Qt is given the program's name alone.
    int qtArgc = argc > 0 ? 1 : 0;
    char* qtArgv[] = {argc > 0 ? argv[0] : nullptr, nullptr};
    QApplication application(qtArgc, qtArgv);
    QApplication::setApplicationName(QStringLiteral("Orvanel Relationship Test"));
    QApplication::setOrganizationName(QStringLiteral("Orvanel"));
    return RunProgram(MakeDefaultView);
}

} // namespace app
