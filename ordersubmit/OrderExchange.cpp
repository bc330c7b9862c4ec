#include "ordersubmit/OrderSubmit.h"

#include <cstdint>

#include "framework/Application.h"
#include "framework/Date.h"
#include "framework/Settings.h"
#include "framework/TcpSocket.h"

namespace Module1 {

namespace {

constexpr int32_t kFirstPort = 6900;
constexpr int32_t kPortCount = 20;
constexpr int64_t kConnectWait = 400; // ticks per port
constexpr int64_t kSendWait = 600;
constexpr int64_t kReplyWait = 600;

// Waits on one port; true once connected, false when the attempt failed or the wait ran out.
bool AwaitConnection(fw::TCPSocket& socket) {
    const int64_t deadline = fw::Ticks() + kConnectWait;
    while (fw::Ticks() <= deadline) {
        if (socket.LastErrorCode() != 0) return false;
        if (socket.IsConnected()) return true;
        socket.Poll();
        fw::DoEvents();
        socket.WaitForActivity();
    }
    return false;
}

bool AwaitSent(fw::TCPSocket& socket) {
    const int64_t deadline = fw::Ticks() + kSendWait;
    while (socket.BytesLeftToSend() > 0) {
        if (fw::Ticks() > deadline) return false;
        socket.Poll();
        fw::DoEvents();
        socket.WaitForActivity();
    }
    return true;
}

bool AwaitAcknowledgement(fw::TCPSocket& socket) {
    static const QByteArray kAck = QByteArrayLiteral("ACK");
    // Only "ACK" counts: the last two bytes are kept, as the start of one split over two reads.
    QByteArray reply;
    const int64_t deadline = fw::Ticks() + kReplyWait;
    while (fw::Ticks() <= deadline) {
        reply += socket.ReadAll();
        if (reply.contains(kAck)) return true;
        reply = reply.right(kAck.size() - 1);
        socket.Poll();
        fw::DoEvents();
        socket.WaitForActivity();
    }
    return false;
}

int32_t& FirstPort() {
    static int32_t first = kFirstPort;
    return first;
}

} // namespace

void SetOrderPortsForTests(int32_t firstPort) { FirstPort() = firstPort > 0 ? firstPort : kFirstPort; }

bool OrderExchange(fw::TCPSocket& socket, const QByteArray& encipheredRecord) {
    socket.SetAddress(fw::Settings::OrderServerAddress());
    const int32_t first = FirstPort();
    for (int32_t port = first; port < first + kPortCount; ++port) {
        socket.SetPort(port);
        socket.Connect();
        if (AwaitConnection(socket)) break;
        fw::DoEvents();
    }
    // The last attempt is left as it is.
    if (!socket.IsConnected()) return false;

    socket.Write(QByteArrayLiteral("KTE-*") + encipheredRecord + QByteArrayLiteral("**"));
    // A frame that has not gone out in time fails the exchange, whatever the server answers.
    const bool acknowledged = AwaitSent(socket) && AwaitAcknowledgement(socket);
    socket.Close();
    return acknowledged;
}

} // namespace Module1
