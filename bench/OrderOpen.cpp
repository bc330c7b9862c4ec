// From the buy-now click to the order form on view: the handler (the form built from its
// design, its Open event run and the form shown), the events that follow until the form is on
// the screen, and its first drawing; the form is closed again between iterations.

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QWindow>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

#include "bank/Module1.h"
#include "bench/QuestionnaireBench.h"
#include "framework/Application.h"
#include "framework/Date.h"
#include "order/OrderWindow.h"
#include "questionnaire/PageFlow.h"
#include "questionnaire/TestWindow.h"

namespace {

void BM_OrderOpen(benchmark::State& state) {
    // Day 219: no pre-order note.
    fw::SetClock([] { return QDateTime(QDate(2011, 8, 7), QTime(12, 0)); });
    TestWindow& w = Test();
    fw::RunHandler([&] { w.Start_Button_MouseDown(w.Start_Button(), 0, 0); });
    std::vector<double> samples;
    for (auto _ : state) {
        fw::RunHandler([&] { w.InfoButton_MouseDown(w.InfoButton(), 0, 0); });
        if (!w.InfoPanel().Visible()) state.SkipWithError("the info panel did not open");

        QElapsedTimer timer;
        timer.start();
        fw::RunHandler([&] { w.Image3_MouseDown(w.Image3(), 0, 0); });
        OrderWindow& form = Order();
        while (!form.isVisible() || !form.windowHandle() || !form.windowHandle()->isExposed())
            QCoreApplication::processEvents();
        // Drawn once in full, as the screen shows it.
        form.repaint();
        const double seconds = timer.nsecsElapsed() / 1e9;
        state.SetIterationTime(seconds);
        samples.push_back(seconds);

        form.Close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    std::sort(samples.begin(), samples.end());
    if (!samples.empty()) state.counters["median_ms"] = samples[samples.size() / 2] * 1000;
    fw::SetClock({});
}
BENCHMARK(BM_OrderOpen)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv) { return RunQuestionnaireBenchmarks(argc, argv); }
