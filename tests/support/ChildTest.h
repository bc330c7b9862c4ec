#pragma once
// Runs one disabled test of the running test program in a process of its own, for what ends a
// process: the child's test is named DISABLED_... so that it runs only when asked for here.

#include <QByteArray>
#include <QMap>
#include <QString>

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
