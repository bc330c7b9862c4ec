// The analysis of a full test whose answers give the longest report.

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "analysis/Analysis.h"
#include "bank/Module1.h"
#include "bench/QuestionnaireBench.h"
#include "framework/Application.h"
#include "framework/Controls.h"
#include "framework/Files.h"
#include "framework/MsgBox.h"
#include "questionnaire/TestWindow.h"

namespace {

// Answers every question with the option that carries the longest paragraph.
void AnswerForTheLongestReport() {
    for (int q = 1; q <= Module1::NumQuestions; ++q) {
        int longest = 1;
        for (int i = 2; i <= 5; ++i)
            if (Module1::ParagraphText(q, i).size() > Module1::ParagraphText(q, longest).size()) longest = i;
        Module1::Questions(q, Module1::ChosenOption) = QString::number(longest);
    }
}

void BM_ShowAnalysis(benchmark::State& state) {
    AnswerForTheLongestReport();
    // As the Next handler runs it: a program handler that no other handler interrupts.
    for (auto _ : state) fw::RunHandler([] { Module1::Show_Analysis(); });
    state.counters["report_chars"] = double(Test().AnalysisText1().Text().size());
}
BENCHMARK(BM_ShowAnalysis)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return RunQuestionnaireBenchmarks(argc, argv); }
