// The program's CPU time while the order exchange waits for a server that takes the order and
// never answers: the reply wait runs its full 600 ticks (10 s) of polling.

#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <ctime>

#include "bench/AckServer.h"
#include "framework/TcpSocket.h"
#include "ordersubmit/OrderSubmit.h"

namespace {

double ProcessCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + now.tv_nsec / 1e9;
}

void BM_SilentServerWait(benchmark::State& state) {
    AckServer server(false);
    if (!server.Listening()) {
        state.SkipWithError("no port to listen on");
        return;
    }
    fw::TCPSocket socket(nullptr);
    for (auto _ : state) {
        QElapsedTimer wall;
        wall.start();
        const double cpuBefore = ProcessCpuSeconds();
        const bool acknowledged = Module1::OrderExchange(socket, QByteArrayLiteral("bcdefg"));
        const double cpu = ProcessCpuSeconds() - cpuBefore;
        if (acknowledged) {
            state.SkipWithError("the silent server was taken for an answer");
            return;
        }
        state.SetIterationTime(cpu);
        state.counters["cpu_s"] = cpu;
        state.counters["wait_s"] = wall.nsecsElapsed() / 1e9;
    }
}
BENCHMARK(BM_SilentServerWait)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) { return RunExchangeBenchmarks(argc, argv); }
