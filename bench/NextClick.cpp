// One click on Next over a full run of pages: the handler, the page laid out, the stored
// answer ticked again, the progress bar, the progress file rewritten and the window repainted.

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

#include "bank/Module1.h"
#include "bench/QuestionnaireBench.h"
#include "bench/Samples.h"
#include "framework/Application.h"
#include "framework/Controls.h"
#include "framework/Files.h"
#include "framework/MsgBox.h"
#include "framework/Text.h"
#include "questionnaire/PageFlow.h"
#include "questionnaire/TestWindow.h"

namespace {

void BackToPageOne(TestWindow& w) {
    w.PageNum().SetText(QStringLiteral("1"));
    Module1::ShowPage(1);
}

void BM_NextClick(benchmark::State& state) {
    TestWindow& w = Test();
    fw::RunHandler([&] { w.Start_Button_MouseDown(w.Start_Button(), 0, 0); });
    Samples samples;
    for (auto _ : state) {
        // The last page would finish the test: start the run of pages again instead.
        if (fw::Val(w.PageNum().Text()) >= Module1::NumQuestions) BackToPageOne(w);
        fw::RunHandler([&] { w.OptionTick_MouseDown(w.OptionTick(0), 0, 0); });

        QElapsedTimer timer;
        timer.start();
        fw::RunHandler([&] { w.NextButton_MouseDown(w.NextButton(), 0, 0); });
        w.repaint();
        const double seconds = timer.nsecsElapsed() / 1e9;
        samples.Add(state, seconds);
    }
    samples.Report(state);
}
BENCHMARK(BM_NextClick)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv) { return RunQuestionnaireBenchmarks(argc, argv); }
