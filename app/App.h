#pragma once
// The application object and the program's start-up and shutdown.

#include <functional>

#include "framework/Application.h"

// The one application object; it adds nothing to the framework's.
class App : public fw::Application {
public:
    App() { Constructor(); }
    void Constructor() {}
};

namespace app {

// The registered application object (nullptr outside a run).
App* TheApp();

// One run of the program, in a process whose QApplication exists: allocates Module1's
// tables, creates the application object, runs `makeDefaultView` (which creates the first
// window), then the event loop; afterwards releases the tables. Gives the exit status.
int RunProgram(const std::function<void()>& makeDefaultView);

// Creates the questionnaire window; the window's design shows it.
void MakeDefaultView();

// The entry routine: brings the framework up, runs the program, gives the exit status.
int Main(int argc, char** argv);

} // namespace app
