// One order exchange with an order server on this machine that answers "ACK" at once:
// connecting on port 6900, sending the frame of a 200-character record, reading the reply.

#include <QElapsedTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

#include "bench/AckServer.h"
#include "framework/TcpSocket.h"
#include "ordersubmit/OrderSubmit.h"

namespace {

QByteArray RecordOf(int characters) {
    QByteArray record;
    for (int i = 0; i < characters; ++i) {
        record += char('b' + i % 10);
        record += char(32 + i % 90);
    }
    return record;
}

void BM_OrderExchange(benchmark::State& state) {
    AckServer server;
    if (!server.Listening()) {
        state.SkipWithError("port 6900 is taken");
        return;
    }
    fw::TCPSocket socket(nullptr);
    const QByteArray record = RecordOf(200);
    std::vector<double> samples;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const bool acknowledged = Module1::OrderExchange(socket, record);
        const double seconds = timer.nsecsElapsed() / 1e9;
        if (!acknowledged) {
            state.SkipWithError("the exchange failed");
            return;
        }
        state.SetIterationTime(seconds);
        samples.push_back(seconds);
    }
    std::sort(samples.begin(), samples.end());
    if (!samples.empty()) state.counters["median_ms"] = samples[samples.size() / 2] * 1000;
}
BENCHMARK(BM_OrderExchange)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv) { return RunExchangeBenchmarks(argc, argv); }
