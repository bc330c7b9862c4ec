// The questionnaire window as start-up makes it: built from its design through its accessor,
// its Open event run (the bank filled), shown, on the screen and drawn once. The fonts and the
// picture readers are loaded by the window that the benchmark run opens first; each iteration
// closes the window before the next one is made.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWindow>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

#include "bench/QuestionnaireBench.h"
#include "questionnaire/TestWindow.h"

namespace {

void BM_QuestionnaireOpen(benchmark::State& state) {
    std::vector<double> samples;
    for (auto _ : state) {
        Test().Close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        QElapsedTimer timer;
        timer.start();
        TestWindow& w = Test();
        while (!w.isVisible() || !w.windowHandle() || !w.windowHandle()->isExposed())
            QCoreApplication::processEvents();
        w.repaint();
        const double seconds = timer.nsecsElapsed() / 1e9;
        state.SetIterationTime(seconds);
        samples.push_back(seconds);
    }
    std::sort(samples.begin(), samples.end());
    if (!samples.empty()) state.counters["median_ms"] = samples[samples.size() / 2] * 1000;
}
BENCHMARK(BM_QuestionnaireOpen)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv) { return RunQuestionnaireBenchmarks(argc, argv); }
