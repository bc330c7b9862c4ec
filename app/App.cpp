#include "app/App.h"

#include <QApplication>
#include <cstdio>
#include <memory>

#include "app/Display.h"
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

int Main(int argc, char** argv) {
    DisplayCheck display;
    if (!display.Problem().empty()) {
        std::fprintf(stderr, "%s\n", display.Problem().c_str());
        return 1;
    }
    // The program reads no arguments: Qt is given the program's name alone.
    int qtArgc = argc > 0 ? 1 : 0;
    char* qtArgv[] = {argc > 0 ? argv[0] : nullptr, nullptr};
    QApplication application(qtArgc, qtArgv);
    display.Close(); // Qt holds its own connection to the display now
    QApplication::setApplicationName(QStringLiteral("Orvanel Relationship Test"));
    QApplication::setOrganizationName(QStringLiteral("Orvanel"));
    return RunProgram(MakeDefaultView);
}

} // namespace app
