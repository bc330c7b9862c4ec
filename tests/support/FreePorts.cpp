#include "support/FreePorts.h"

namespace {

// Where the system's outgoing ports begin on Linux, by default.
constexpr int kOutgoingPorts = 32768;

// Listening on every address of the machine fails where anything listens on the port, on any
// address.
bool Listen(QTcpServer& server, int port) { return server.listen(QHostAddress::AnyIPv4, quint16(port)); }

} // namespace

FreePortRun::FreePortRun(quint16 from, int count) : count_(count) {
    // Runs lie side by side, each with its held port after it, so that two never overlap. The
    // held port is taken first: the ports of a run that another holds are never probed.
    for (int first = from; first + count < kOutgoingPorts; first += count + 1) {
        if (!Listen(held_, first + count)) continue;
        bool free = true;
        for (int port = first; port < first + count && free; ++port) {
            QTcpServer probe;
            free = Listen(probe, port);
        }
        if (free) {
            first_ = quint16(first);
            return;
        }
        held_.close();
    }
}
