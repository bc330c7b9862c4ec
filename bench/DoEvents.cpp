// The background-task yield as the row loops call it: once per row of a table search. A
// hundred thousand calls must cost well under a millisecond, while events are still processed
// every few milliseconds.

#include <benchmark/benchmark.h>

#include "bench/BenchMain.h"
#include "framework/Application.h"

namespace {

void BM_DoEventsPerRow(benchmark::State& state) {
    fw::HandlerScope handler; // as in a handler's loop
    for (auto _ : state) {
        for (int row = 0; row < 100000; ++row) fw::DoEvents();
    }
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_DoEventsPerRow)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) { return RunBenchmarks(argc, argv); }
