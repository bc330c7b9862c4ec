#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QNetworkInterface>
#include <QNetworkProxy>
#include <QTcpServer>
#include <QTimer>

#include "framework/Application.h"
#include "framework/TcpSocket.h"
#include "support/OrderServer.h"

using namespace fw;

namespace {

// Polls, and does nothing else, until `done` holds or five seconds have passed.
template <class F>
bool PollUntil(TCPSocket& socket, F done) {
    // `done` is asked before the first Poll and again after each one. It may itself read or write
    // the socket, so its side effects happen once per pass.
    const QDeadlineTimer deadline(5000);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        socket.Poll();
    }
    return true;
}

// A port of this machine that nothing listens on.
quint16 RefusingPort() {
    // listen without a port lets the system choose a free one. The number is read before the
    // probe's destructor stops the listening, which leaves the port without a listener.
    QTcpServer probe;
    EXPECT_TRUE(probe.listen(QHostAddress::LocalHost));
    return probe.serverPort();
}

QByteArray EveryByte() {
    QByteArray bytes;
    // Covers the null byte, line ends and values above 127, so any treatment of the data as text
    // would show in a comparison.
    for (int code = 0; code < 256; ++code) bytes += char(code);
    return bytes;
}

class TcpSocketTest : public ::testing::Test {
protected:
    void ConnectTo(quint16 port) {
        // Address and port must be set before Connect, which only starts the attempt; the caller
        // has to poll for its outcome.
        socket.SetAddress(QStringLiteral("127.0.0.1"));
        socket.SetPort(port);
        socket.Connect();
    }

    // Declared before the socket, so the socket is destroyed first and the server is still there
    // while it goes.
    OrderServer server;
    TCPSocket socket{nullptr};
};

TEST_F(TcpSocketTest, PollAloneCarriesEveryByteBothWaysAndRunsNoOtherEvent) {
    const quint16 port = server.Listen(0, OrderServer::Reply(EveryByte()));
    ASSERT_NE(port, 0);
    bool otherEventRan = false;
    QObject callbacks; // the timer stays pending: it goes with the test
    QTimer::singleShot(0, &callbacks, [&] { otherEventRan = true; });

    ConnectTo(port);
    ASSERT_TRUE(PollUntil(socket, [&] { return socket.IsConnected() || socket.LastErrorCode() != 0; }));
    ASSERT_TRUE(socket.IsConnected());
    EXPECT_EQ(socket.LastErrorCode(), 0);

    const QByteArray sent = EveryByte() + EveryByte();
    socket.Write(sent);
    ASSERT_TRUE(PollUntil(socket, [&] { return socket.BytesLeftToSend() == 0; }));
    QByteArray received;
    ASSERT_TRUE(PollUntil(socket, [&] {
        received += socket.ReadAll();
        return received.size() >= 256;
    }));
    EXPECT_EQ(received, EveryByte());
    EXPECT_TRUE(socket.ReadAll().isEmpty()) << "read once only";

    socket.Close();
    EXPECT_FALSE(socket.IsConnected());
    ASSERT_TRUE(server.WaitUntilClosedByPeer(1));
    EXPECT_EQ(server.Connections().at(0).received, sent);

    EXPECT_FALSE(otherEventRan) << "Poll ran a pending timer";
    QCoreApplication::processEvents();
    EXPECT_TRUE(otherEventRan);
}

TEST_F(TcpSocketTest, ARefusedAttemptFailsAndTheNextConnectStartsAfresh) {
    const quint16 refusing = RefusingPort();
    const quint16 listening = server.Listen(0, OrderServer::NoAnswer());
    ASSERT_NE(listening, 0);

    ConnectTo(refusing);
    ASSERT_TRUE(PollUntil(socket, [&] { return socket.LastErrorCode() != 0; }));
    EXPECT_FALSE(socket.IsConnected());

    ConnectTo(listening);
    // Checked before any Poll, so the error left by the refused attempt must be cleared inside
    // Connect itself.
    EXPECT_EQ(socket.LastErrorCode(), 0) << "Connect resets the error";
    ASSERT_TRUE(PollUntil(socket, [&] { return socket.IsConnected() || socket.LastErrorCode() != 0; }));
    EXPECT_TRUE(socket.IsConnected());
    EXPECT_EQ(socket.LastErrorCode(), 0);
}

TEST_F(TcpSocketTest, ConnectEndsAnAttemptThatIsStillGoingOn) {
    const quint16 silent = RefusingPort();
    ASSERT_TRUE(server.Silence(silent));
    const quint16 listening = server.Listen(0, OrderServer::NoAnswer());
    ASSERT_NE(listening, 0);

    ConnectTo(silent);
    // Nothing marks an attempt that stays pending, so this polls a fixed number of times instead
    // of waiting for a condition.
    for (int pass = 0; pass < 1000; ++pass) socket.Poll();
    EXPECT_FALSE(socket.IsConnected());
    EXPECT_EQ(socket.LastErrorCode(), 0) << "the attempt neither failed nor connected";

    ConnectTo(listening);
    ASSERT_TRUE(PollUntil(socket, [&] { return socket.IsConnected() || socket.LastErrorCode() != 0; }));
    EXPECT_TRUE(socket.IsConnected());
    ASSERT_TRUE(server.WaitUntilAccepted(1));
    // Counted by port, so that the abandoned attempt at the silent port cannot be mistaken for
    // this connection.
    EXPECT_EQ(server.ConnectionsOn(listening), 1);
}

TEST_F(TcpSocketTest, WhatArrivedBeforeThePeerHungUpStaysReadable) {
    const quint16 port = server.Listen(0, OrderServer::HangUp("ACK"));
    ASSERT_NE(port, 0);
    ConnectTo(port);
    ASSERT_TRUE(PollUntil(socket, [&] { return socket.IsConnected() || socket.LastErrorCode() != 0; }));
    ASSERT_TRUE(server.WaitUntil([](const auto& connections) { return !connections.empty() && connections[0].settled; }));

    // The hang-up is seen once it is polled: from then on nothing written can go out.
    const QByteArray late = "late";
    // Writes again in each pass, because early writes may still be accepted before the socket
    // notices the hang-up. The Poll after the write gives the bytes their chance to go, so a
    // remainder means that they cannot.
    ASSERT_TRUE(PollUntil(socket, [&] {
        socket.Write(late);
        socket.Poll();
        return socket.BytesLeftToSend() > 0;
    }));
    EXPECT_EQ(socket.ReadAll(), QByteArray("ACK"));
    EXPECT_TRUE(socket.IsConnected()) << "connected until Close";
    EXPECT_EQ(socket.LastErrorCode(), 0) << "the attempt did not fail";
}

TEST_F(TcpSocketTest, BytesThatCannotGoStayCountedUntilTheNextConnect) {
    socket.Write("never connected");
    EXPECT_EQ(socket.BytesLeftToSend(), 15);

    const quint16 port = server.Listen(0, OrderServer::NoAnswer());
    ASSERT_NE(port, 0);
    ConnectTo(port);
    // No Poll has run since Connect, so the 15 old bytes were dropped there and do not reach the
    // new peer.
    EXPECT_EQ(socket.BytesLeftToSend(), 0);
    socket.Close();
    EXPECT_EQ(socket.BytesLeftToSend(), 0);
}

TEST_F(TcpSocketTest, PortsOutsideTheRangeFailAtOnce) {
    // The values lie just outside 1 to 65535, and far enough to matter: cut to 16 bits, -1 would
    // become the valid port 65535 and 65536 would become 0. The range must therefore be checked on
    // the full number. No Poll follows, so Connect has to report the error itself.
    for (const int32_t port : {0, -1, 65536}) {
        SCOPED_TRACE(port);
        socket.SetPort(port);
        socket.Connect();
        EXPECT_NE(socket.LastErrorCode(), 0);
        EXPECT_FALSE(socket.IsConnected());
    }
}

// Qt never sends loopback connections through a proxy, so this one goes to an address of this
// machine's network.
TEST_F(TcpSocketTest, ConnectsDirectlyWhateverProxyTheApplicationSets) {
    QHostAddress own;
    for (const QHostAddress& address : QNetworkInterface::allAddresses())
        if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback()) own = address;
    if (own.isNull()) GTEST_SKIP() << "this machine has no network address besides loopback";
    OrderServer remote(own);
    const quint16 port = remote.Listen(0, OrderServer::NoAnswer());
    ASSERT_NE(port, 0);

    // The proxy points at a port that refuses, so a socket that went through it would end with an
    // error instead of connecting.
    QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::Socks5Proxy, "127.0.0.1", RefusingPort()));
    socket.SetAddress(own.toString());
    socket.SetPort(port);
    socket.Connect();
    const bool settled = PollUntil(socket, [&] { return socket.IsConnected() || socket.LastErrorCode() != 0; });
    // Taken back before the ASSERT, since a failed ASSERT leaves the test and would leave the
    // proxy set for the tests after it.
    QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::NoProxy));
    ASSERT_TRUE(settled);
    EXPECT_TRUE(socket.IsConnected());
    EXPECT_EQ(socket.LastErrorCode(), 0);
    ASSERT_TRUE(remote.WaitUntilAccepted(1));
}

} // namespace

namespace {

// After a loop that yields faster than the clock moves (the cipher's), a wait that rests until
// the next tick between its yields has each of them process events: the window is repainted
// while the order waits.
TEST(YieldTest, EveryYieldAfterARestProcessesEvents) {
    const fw::HandlerScope handler; // as in the submission's handler
    for (int i = 0; i < 200000; ++i) fw::DoEvents();
    TCPSocket socket(nullptr);
    QObject context;
    int processed = 0;
    for (int pass = 1; pass <= 20; ++pass) {
        QMetaObject::invokeMethod(&context, [&] { ++processed; }, Qt::QueuedConnection);
        socket.WaitForActivity(); // no connection yet: rests until the next tick
        fw::DoEvents();
        EXPECT_EQ(processed, pass);
    }
}

} // namespace
