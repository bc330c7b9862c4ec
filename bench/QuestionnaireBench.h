#pragma once
// The questionnaire window on the offscreen platform for a benchmark: temporary folders,
// pictures from the bundle, every offer answered No, and the first activation done before
// any timing starts.

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "bank/Module1.h"
#include "bench/BenchMain.h"
#include "framework/Files.h"
#include "framework/MsgBox.h"
#include "framework/Window.h"
#include "questionnaire/TestWindow.h"

inline int RunQuestionnaireBenchmarks(int argc, char** argv) {
    QTemporaryDir documents, defaults;
    return RunBenchmarks(
        argc, argv,
        [&] {
            fw::SetDocumentsFolder(documents.path());
            fw::SetDefaultFolder(defaults.path());
            UseTheBuiltBundle();
            fw::SetMessageBoxHandler([](const QString&, int buttons, const QString&) {
                return buttons == fw::kMsgBoxYesNoQuestion ? fw::kMsgBoxNo : fw::kMsgBoxOK;
            });
            Module1::AllocateTables();
            Test().Show();
            Test().Activate();
            QCoreApplication::processEvents();
        },
        [] {
            Test().Close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            Module1::ReleaseTables();
        });
}
