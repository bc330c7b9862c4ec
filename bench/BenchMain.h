#pragma once
// A benchmark program's main on the offscreen platform: `setUp` runs once the application is
// there and before any timing, `tearDown` once the benchmarks are done.

#include <QApplication>
#include <QDir>
#include <benchmark/benchmark.h>
#include <functional>

#include "framework/Files.h"
#include "tests/support/DisplayEnvironment.h"

inline int RunBenchmarks(int argc, char** argv, const std::function<void()>& setUp = {},
                         const std::function<void()>& tearDown = {}) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ClearDisplayEnvironment();
    QApplication app(argc, argv);
    if (setUp) setUp();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (tearDown) tearDown();
    return 0;
}

// The program's bundle beside the benchmarks, for its pictures and modules.
inline void UseTheBuiltBundle() {
    fw::SetExecutablePath(QDir(QCoreApplication::applicationDirPath() + "/../bundle").absolutePath() +
                          "/bin/OrvanelRelationshipTest");
}
