#pragma once
// Runs one disabled test of the running test program in a process of its own, for what ends a
// process: the child's test is named DISABLED_... so that it runs only when asked for here.

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>

struct ChildEnd {
    bool finished = false; // within the time given; otherwise the child was killed
    bool crashed = false;  // ended by a signal
    int status = -1;       // the exit status when it was not
    QByteArray output;     // its standard output and error, merged
};

// `test` is the child's full name ("Suite.DISABLED_Name"); `environment` is added to this
// process's own.
ChildEnd RunChildTest(const QString& test, const QMap<QString, QString>& environment = {}, int timeoutMs = 60000);

// How many times `line` stands as a whole line of `output`.
int LinesOf(const QByteArray& output, const QByteArray& line);

// Writes a line to standard output at once, for the test that reads the child's output: a child
// that ends its process leaves nothing in a buffer.
void SayToParent(const char* line);

// Whether the child ended as the end at a box ends it: the box came up, the process then ended
// with `status`, and it said none of `never` nor that the box held the end.
::testing::AssertionResult EndedAtTheBox(const ChildEnd& end, int status, std::initializer_list<const char*> never);

// In a child: runs `end` once a modal box or dialog is on screen, after saying "the box is up".
// A box still there 20 s later says "the box held the end" and ends the process with status 3.
class WhenABoxIsUp {
public:
    explicit WhenABoxIsUp(std::function<void()> end);

private:
    QTimer look_;
    QTimer lastResort_;
};

// The folders of a program's run in a child: fresh ones, made by the test that starts the child
// and named in its environment together with the signal that the child is to send.
class ChildFolders {
public:
    bool Valid() const { return documents_.isValid() && defaults_.isValid(); }
    QString DocumentsPath() const { return documents_.path(); }
    QString DefaultsPath() const { return defaults_.path(); }
    QMap<QString, QString> Environment(int signal) const;
    // In the child: the program's folders and its place in the bundle as the parent gave them;
    // gives the signal.
    static int TakeUp();

private:
    QTemporaryDir documents_;
    QTemporaryDir defaults_;
};
