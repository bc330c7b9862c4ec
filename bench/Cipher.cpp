// Enciphering and deciphering a text of every character code in turn, which makes the
// deciphering search stop on average halfway down its column.

#include <benchmark/benchmark.h>

#include "bank/Module1.h"
#include "bench/BenchMain.h"
#include "framework/Application.h"
#include "ordersubmit/OrderSubmit.h"

namespace {

QString TextOf(int64_t length) {
    QString text;
    for (int64_t i = 0; i < length; ++i) text += QChar(char16_t(1 + i % 127));
    return text;
}

void BM_EncryptData(benchmark::State& state) {
    const QString text = TextOf(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(Module1::EncryptData(text));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EncryptData)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_DecryptData(benchmark::State& state) {
    const QString text = TextOf(state.range(0));
    const QByteArray enciphered = Module1::EncryptData(text);
    if (Module1::DecryptData(enciphered) != text) state.SkipWithError("the text did not come back");
    for (auto _ : state) benchmark::DoNotOptimize(Module1::DecryptData(enciphered));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DecryptData)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The yield alone, as often as deciphering 1,000 characters calls it (about 64 per pair).
void BM_DoEventsAsOftenAsDecrypt1000(benchmark::State& state) {
    for (auto _ : state)
        for (int i = 0; i < 64000; ++i) fw::DoEvents();
}
BENCHMARK(BM_DoEventsAsOftenAsDecrypt1000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarks(
        argc, argv,
        [] {
            Module1::AllocateTables();
            Module1::Load_Encryption_Fonts();
        },
        [] { Module1::ReleaseTables(); });
}
