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
#include "bench/Samples.h"
#include "questionnaire/TestWindow.h"

namespace {

void BM_QuestionnaireOpen(benchmark::State& state) {
    Samples samples;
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
        samples.Add(state, seconds);
    }
    samples.Report(state);
}
BENCHMARK(BM_QuestionnaireOpen)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv) { return RunQuestionnaireBenchmarks(argc, argv); }
