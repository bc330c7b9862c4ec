#pragma once
// The questionnaire window on the offscreen platform for a benchmark: temporary folders,
// pictures from the bundle, every offer answered No, and the first activation done before
// any timing starts.

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "bank/Module1.h"
#include "framework/Files.h"
#include "framework/MsgBox.h"
#include "framework/Window.h"
#include "questionnaire/TestWindow.h"

inline int RunQuestionnaireBenchmarks(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir documents, defaults;
    fw::SetDocumentsFolder(documents.path());
    fw::SetDefaultFolder(defaults.path());
    fw::SetExecutablePath(QDir(QCoreApplication::applicationDirPath() + "/../bundle").absolutePath() +
                          "/bin/OrvanelRelationshipTest");
    fw::SetMessageBoxHandler([](const QString&, int buttons, const QString&) {
        return buttons == fw::kMsgBoxYesNoQuestion ? fw::kMsgBoxNo : fw::kMsgBoxOK;
    });
    Module1::AllocateTables();
    Test().Show();
    Test().Activate();
    QCoreApplication::processEvents();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    Test().Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Module1::ReleaseTables();
    return 0;
}
