#pragma once
// The display the program's windows go to, judged before Qt is started: where Qt cannot reach
// it, its own message speaks of reinstalling the program and it aborts.

#include <string>

namespace app {

class DisplayCheck {
public:
    // Judges the display that the environment names for Qt; an X display is tried by
    // connecting to it.
    DisplayCheck();
    ~DisplayCheck();
    DisplayCheck(const DisplayCheck&) = delete;
    DisplayCheck& operator=(const DisplayCheck&) = delete;

    // The one line that says why no window can be shown, or empty when Qt is to start: it is
    // empty wherever the display might work, and on every platform but X11.
    const std::string& Problem() const { return problem_; }

    // Ends the check's connection. It is kept until Qt has made its own: an X server that sees
    // its last client leave resets, and one started with -terminate ends.
    void Close();

private:
    std::string problem_;
    int connection_ = -1;
};

} // namespace app
