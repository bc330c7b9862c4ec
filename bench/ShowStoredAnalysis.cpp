// The view of a stored analysis at the first activation, with a foreign "Analysis.dat" of
// 3 MB in 200,000 short lines: from the activation to the report in the results panel.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <benchmark/benchmark.h>

#include "bench/QuestionnaireBench.h"
#include "bench/Samples.h"
#include "framework/Controls.h"
#include "framework/Files.h"
#include "framework/MsgBox.h"
#include "questionnaire/TestWindow.h"

namespace {

constexpr int kLines = 200000;

// Each numbered line has 15 bytes: "Lines ", six digits padded with zeros, the full stop and CR
// LF. So 200,000 of them make 3,000,000 bytes, after the two heading lines. `file` closes on
// return, before any activation reads it.
bool WriteLargeAnalysisFile() {
    QByteArray bytes = "57% - Problematic relationship\r\nOrvanel relationship Analysis - Thursday, 7 March 2024\r\n";
    for (int i = 1; i <= kLines; ++i) bytes += QStringLiteral("Lines %1.\r\n").arg(i, 6, 10, QChar('0')).toLatin1();
    QFile file(fw::SpecialFolder::Documents()->Path() + "/Analysis.dat");
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

void BM_ShowStoredAnalysis(benchmark::State& state) {
    if (!WriteLargeAnalysisFile()) {
        state.SkipWithError("the analysis file could not be written");
        return;
    }
    // Yes to every box, where the handler set for the whole run answers No to Yes/No questions.
    const fw::MessageBoxHandler previous =
        fw::SetMessageBoxHandler([](const QString&, int, const QString&) { return fw::kMsgBoxYes; });
    Samples samples;
    for (auto _ : state) {
        Test().Close();
        // The old window must be gone before Test() is called again, so that the activation timed
        // below is the first of a new window. Building that window stays outside the time.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        TestWindow& w = Test();

        QElapsedTimer timer;
        timer.start();
        w.Activate();
        const double seconds = timer.nsecsElapsed() / 1e9;
        if (!w.ResultsPanel().Visible()) state.SkipWithError("the stored analysis was not shown");
        samples.Add(state, seconds);
        state.counters["report_chars"] = double(w.AnalysisText1().Text().size());
    }
    samples.Report(state);
    fw::SetMessageBoxHandler(previous);
    // Removed so that no later activation in this run finds a stored analysis.
    QFile::remove(fw::SpecialFolder::Documents()->Path() + "/Analysis.dat");
}
// A fixed count instead of a minimum time: of three sorted samples, the median is the one at index
// 3 / 2 = 1.
BENCHMARK(BM_ShowStoredAnalysis)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) { return RunQuestionnaireBenchmarks(argc, argv); }
