// One order exchange with an order server on this machine that answers "ACK" at once:
// connecting on its port, sending the frame of a 200-character record, reading the reply.

#include <QElapsedTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

#include "bench/AckServer.h"
#include "bench/Samples.h"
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
        state.SkipWithError("no port to listen on");
        return;
    }
    fw::TCPSocket socket(nullptr);
    const QByteArray record = RecordOf(200);
    Samples samples;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const bool acknowledged = Module1::OrderExchange(socket, record);
        const double seconds = timer.nsecsElapsed() / 1e9;
        if (!acknowledged) {
            state.SkipWithError("the exchange failed");
            return;
        }
        samples.Add(state, seconds);
    }
    samples.Report(state);
}
BENCHMARK(BM_OrderExchange)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv) { return RunExchangeBenchmarks(argc, argv); }
