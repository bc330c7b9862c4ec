/*
 * Starts this same test program again as a child process, limited to one test, and judges how it
 * ended. The parent passes folders and a signal number through environment variables, which the
 * child reads back before its test runs. Inside the child, timers wait for a modal box and report
 * on standard output. The parent then checks those lines together with the exit status.
 */
#include "support/ChildTest.h"

#include <QApplication>
#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

#include "framework/Files.h"
#include "support/Bundle.h"

ChildEnd RunChildTest(const QString& test, const QMap<QString, QString>& environment, int timeoutMs) {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (auto it = environment.begin(); it != environment.end(); ++it) env.insert(it.key(), it.value());
    child.setProcessEnvironment(env);
    child.setProgram(QCoreApplication::applicationFilePath());
    child.setArguments({QStringLiteral("--gtest_also_run_disabled_tests"), QStringLiteral("--gtest_filter=") + test});
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start();
    ChildEnd end;
    // A child that could not start gives the defaults: not finished, status -1, empty output.
    if (!child.waitForStarted(30000)) return end;
    end.finished = child.waitForFinished(timeoutMs);
    if (!end.finished) {
        child.kill();
        // Waiting again after the kill lets the exit status and the last output arrive before they
        // are read.
        child.waitForFinished();
    }
    end.crashed = child.exitStatus() == QProcess::CrashExit;
    end.status = end.crashed ? -1 : child.exitCode();
    end.output = child.readAll();
    return end;
}

int LinesOf(const QByteArray& output, const QByteArray& line) {
    // Output ending in a newline splits into one extra empty piece, so "a\n" counts one empty
    // line.
    int count = 0;
    for (const QByteArray& each : output.split('\n'))
        if (each == line) ++count;
    return count;
}

void SayToParent(const char* line) {
    std::fputs(line, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

WhenABoxIsUp::WhenABoxIsUp(std::function<void()> end) {
    QObject::connect(&look_, &QTimer::timeout, &look_, [this, end = std::move(end)] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box || !box->isVisible()) return;
        // Stopped before the callback, which may run an event loop of its own; another tick would
        // call it twice.
        look_.stop();
        SayToParent("the box is up");
        end();
    });
    look_.start(5);
    lastResort_.setSingleShot(true);
    QObject::connect(&lastResort_, &QTimer::timeout, &lastResort_, [] {
        SayToParent("the box held the end");
        // Leaves without destructors or exit handlers, so a stuck box cannot delay it.
        std::_Exit(3);
    });
    lastResort_.start(20000);
}

QMap<QString, QString> ChildFolders::Environment(int signal) const {
    return {{QStringLiteral("ORT_CHILD_DOCUMENTS"), documents_.path()},
            {QStringLiteral("ORT_CHILD_DEFAULTS"), defaults_.path()},
            {QStringLiteral("ORT_CHILD_SIGNAL"), QString::number(signal)}};
}

int ChildFolders::TakeUp() {
    fw::SetDocumentsFolder(qEnvironmentVariable("ORT_CHILD_DOCUMENTS"));
    fw::SetDefaultFolder(qEnvironmentVariable("ORT_CHILD_DEFAULTS"));
    fw::SetExecutablePath(BundleExecutable());
    return qEnvironmentVariableIntValue("ORT_CHILD_SIGNAL");
}

::testing::AssertionResult EndedAtTheBox(const ChildEnd& end, int status, std::initializer_list<const char*> never) {
    const auto failure = [&end](const char* what) {
        return ::testing::AssertionFailure() << what << "; the child said:\n" << end.output.toStdString();
    };
    if (!end.finished) return failure("the child did not end");
    if (!end.output.contains("the box is up")) return failure("no box came up");
    if (end.crashed || end.status != status)
        return failure(("it ended with " + (end.crashed ? std::string("a crash") : std::to_string(end.status)) +
                        ", not " + std::to_string(status)).c_str());
    // Reached by a held box only when the expected status is itself 3; otherwise the status check
    // above has already failed.
    if (end.output.contains("the box held the end")) return failure("the box held the end");
    for (const char* line : never)
        if (end.output.contains(line)) return failure(line);
    return ::testing::AssertionSuccess();
}
