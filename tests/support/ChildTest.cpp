#include "support/ChildTest.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <cstdio>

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
    if (!child.waitForStarted(30000)) return end;
    end.finished = child.waitForFinished(timeoutMs);
    if (!end.finished) {
        child.kill();
        child.waitForFinished();
    }
    end.crashed = child.exitStatus() == QProcess::CrashExit;
    end.status = end.crashed ? -1 : child.exitCode();
    end.output = child.readAll();
    return end;
}

int LinesOf(const QByteArray& output, const QByteArray& line) {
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
