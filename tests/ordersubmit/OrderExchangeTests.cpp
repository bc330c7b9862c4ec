/*
 * Runs Module1::OrderExchange against local servers and checks its outcome, the ticks it takes and
 * the bytes that arrive. A record made by RecordOf goes through the fixture's socket to the run of
 * ports that OrderPorts picked, where a test has set an OrderServer to answer, to stay silent or
 * to leave a port refusing. Tests that measure waits go through ExchangeOnFastTicks, the others
 * call the exchange directly. A server has to be set up before the exchange starts, and the
 * received bytes are compared only after a wait for the server's side.
 */
#include <gtest/gtest.h>

#include <QSettings>

#include "framework/TcpSocket.h"
#include "ordersubmit/OrderSubmit.h"
#include "OrderPorts.h"
#include "support/FastTicks.h"
#include "support/OrderServer.h"
#include "support/TempSettings.h"

using namespace std::chrono_literals;

namespace {

// Shaped like an enciphered record: a tag "b" to "k" and a substitute per character, the
// substitutes running over every code from 1 to 127 but 10 and 13, control codes and "*" too.
QByteArray RecordOf(int characters) {
    // Leaving out two of the 127 codes gives 125 substitutes. Character i gets tag 'b' + i % 10
    // and substitute i % 125, so a record of 200 characters holds each code at least once.
    QByteArray substitutes;
    for (int code = 1; code <= 127; ++code)
        if (code != 10 && code != 13) substitutes += char(code);
    QByteArray record;
    record.reserve(2 * qsizetype(characters));
    for (int i = 0; i < characters; ++i) {
        // A tag stands between any two substitutes, so the closing "**" cannot appear early: the
        // "*" (code 42) of character 39 is followed by the tag "b" of character 40.
        record += char('b' + i % 10);
        record += substitutes[i % substitutes.size()];
    }
    return record;
}

// Five bytes go before the record and two after it: 200 characters make 400 bytes and a frame of
// 407.
QByteArray FrameOf(const QByteArray& record) { return "KTE-*" + record + "**"; }

class OrderExchangeTest : public ::testing::Test {
protected:
    // Runs one exchange, the only one with this server, on fast ticks that stand still while the
    // socket is connected and the server has yet to take the connection and answer it. Gives
    // the outcome and the ticks it took.
    std::pair<bool, int64_t> ExchangeOnFastTicks(const OrderServer& server, const QByteArray& record) {
        // Without the standstill, a server thread or process that the machine schedules late would
        // use up the fast reply wait, and the outcome would depend on the load.
        FastTicks ticks([&] { return socket.IsConnected() && !server.Settled(1); });
        const int64_t start = ticks.Now();
        const bool result = Module1::OrderExchange(socket, record);
        return {result, ticks.Now() - start};
    }

    TempSettings settings{{QStringLiteral("OrderServerAddress"), QStringLiteral("127.0.0.1")}};
    OrderPorts ports;
    // Declared last, so it is destroyed first, before OrderPorts puts the usual ports back.
    fw::TCPSocket socket{nullptr};
};

// The split replies need the exchange to search all the text received so far: "xA" and "CKx" hold
// no "ACK" singly, only joined.
TEST_F(OrderExchangeTest, OnlyAReplyHoldingAckInCapitalsIsSuccess) {
    const QByteArray record = RecordOf(200);
    ASSERT_EQ(FrameOf(record).size(), 407);
    struct Case {
        const char* name;
        OrderServer::Answer answer;
        bool success;
        bool readsFrame; // the server reads until the client closes
    } const cases[] = {
        {"ACK at once", OrderServer::Reply("ACK"), true, true},
        {"ACK inside a longer text", OrderServer::Reply("Order 4711 received: ACK\r\n"), true, true},
        {"AC, then K a moment later", OrderServer::Pieces({"AC", "K"}, 30ms), true, true},
        {"A, then CK a moment later", OrderServer::Pieces({"xA", "CKx"}, 30ms), true, true},
        {"ACK once the whole frame is in", OrderServer::ReplyAfterFrame("ACK"), true, true},
        {"ACK and hanging up at once", OrderServer::HangUp("ACK"), true, false},
        {"ack in small letters", OrderServer::Reply("ack"), false, true},
        {"A reply without ACK", OrderServer::ReplyAfterFrame("NAK: card declined"), false, true},
        {"AC, then hanging up", OrderServer::HangUp("AC"), false, false},
        {"Hanging up without a word", OrderServer::HangUp(), false, false},
        {"Never answering", OrderServer::NoAnswer(), false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new server each round, as the last one has to give up the first port before it can be
        // listened on again.
        OrderServer server;
        ASSERT_EQ(server.Listen(ports.First(), c.answer), ports.First());
        const auto [success, ticks] = ExchangeOnFastTicks(server, record);
        EXPECT_EQ(success, c.success);
        EXPECT_LE(ticks, 700) << "one connection, then at most the reply wait";
        EXPECT_FALSE(socket.IsConnected()) << "closed after the exchange";
        ASSERT_EQ(server.Connections().size(), 1u);
        if (c.readsFrame) {
            // The frame is complete for certain only once the client has closed. The cases that
            // hang up are left out, since their server may stop before it has read everything.
            ASSERT_TRUE(server.WaitUntilClosedByPeer(1));
            EXPECT_EQ(server.Connections()[0].received, FrameOf(record)) << "the frame, byte for byte";
        }
    }
}

// Only the last of the twenty ports listens, so nineteen refusals come first. Fewer than 400 ticks
// in all means that not even one of them cost a full wait.
TEST_F(OrderExchangeTest, RefusingPortsAreLeftAtOnceUpToTheLast) {
    OrderServer server;
    ASSERT_EQ(server.Listen(ports.Last(), OrderServer::Reply("ACK")), ports.Last());
    const auto [success, ticks] = ExchangeOnFastTicks(server, RecordOf(20));
    EXPECT_TRUE(success);
    EXPECT_LT(ticks, 400) << "no refusing port waited out";
    ASSERT_TRUE(server.WaitUntilAccepted(1));
    EXPECT_EQ(server.ConnectionsOn(ports.Last()), 1);
    EXPECT_EQ(server.Connections().size(), 1u);
}

TEST_F(OrderExchangeTest, ASilentPortCostsItsFull400Ticks) {
    {
        SCOPED_TRACE("all twenty silent");
        OrderServer server;
        for (quint16 port = ports.First(); port <= ports.Last(); ++port) ASSERT_TRUE(server.Silence(port));
        const auto [success, ticks] = ExchangeOnFastTicks(server, RecordOf(20));
        EXPECT_FALSE(success);
        EXPECT_GE(ticks, 20 * 400);
        // Between 8000 and 8100 ticks: each port may run over its 400 by 5 at most.
        EXPECT_LE(ticks, 20 * 405);
        EXPECT_TRUE(server.Connections().empty());
    }
    {
        SCOPED_TRACE("two silent, one refusing, then one answering");
        OrderServer server;
        ASSERT_TRUE(server.Silence(ports.First()));
        ASSERT_TRUE(server.Silence(ports.First() + 1));
        // The third port is left without a listener and refuses. Two silent ports cost 800 ticks,
        // and a total below 1200 shows that the refusing one added no third wait.
        ASSERT_EQ(server.Listen(ports.First() + 3, OrderServer::Reply("ACK")), ports.First() + 3);
        const auto [success, ticks] = ExchangeOnFastTicks(server, RecordOf(20));
        EXPECT_TRUE(success);
        EXPECT_GE(ticks, 2 * 400);
        EXPECT_LT(ticks, 3 * 400);
        ASSERT_TRUE(server.WaitUntilAccepted(1));
        EXPECT_EQ(server.ConnectionsOn(ports.First() + 3), 1);
    }
}

TEST_F(OrderExchangeTest, TheServerComesFromTheSettingNotFromTheSocketsDesign) {
    OrderServer elsewhere(QHostAddress(QStringLiteral("127.0.0.2")));
    ASSERT_EQ(elsewhere.Listen(ports.First(), OrderServer::Reply("ACK")), ports.First());
    OrderServer local;
    // Port 0 lets the system choose a free port. The local server listens there and on the first
    // order port, so it would catch an exchange that used the socket's own address, with either
    // port.
    const quint16 designPort = local.Listen(0, OrderServer::Reply("ACK"));
    ASSERT_NE(designPort, 0);
    ASSERT_EQ(local.Listen(ports.First(), OrderServer::Reply("ACK")), ports.First());
    // The temporary QSettings writes the new address to the file as it is destroyed at the end of
    // this statement, before the exchanges run.
    QSettings(settings.Path(), QSettings::IniFormat)
        .setValue(QStringLiteral("OrderServerAddress"), QStringLiteral("127.0.0.2"));
    socket.SetAddress(QStringLiteral("127.0.0.1"));
    socket.SetPort(designPort);

    // Each exchange connects anew, also after a success.
    EXPECT_TRUE(Module1::OrderExchange(socket, RecordOf(10)));
    EXPECT_TRUE(Module1::OrderExchange(socket, RecordOf(10)));
    ASSERT_TRUE(elsewhere.WaitUntilAccepted(2));
    EXPECT_EQ(elsewhere.ConnectionsOn(ports.First()), 2);
    EXPECT_TRUE(local.Connections().empty());
}

// The server takes bytes only as it reads them, so a large frame is sent as it goes.
TEST_F(OrderExchangeTest, ASlowReaderGetsTheWholeFrameBeforeItAnswers) {
    // About four million characters make a frame of 8,388,615 bytes: 128 chunks of 64 KiB and 7
    // bytes more.
    const QByteArray record = RecordOf(4 * 1024 * 1024);
    OrderServer::Answer slow = OrderServer::ReplyAfterFrame("ACK");
    slow.readChunk = 64 * 1024;
    slow.readPause = 1ms;
    OrderServer server;
    ASSERT_EQ(server.Listen(ports.First(), slow), ports.First());
    EXPECT_TRUE(Module1::OrderExchange(socket, record));
    ASSERT_TRUE(server.WaitUntilAccepted(1));
    EXPECT_EQ(server.Connections()[0].received, FrameOf(record));
}

TEST_F(OrderExchangeTest, AFrameThatCannotGoOutInTimeFailsWhateverTheServerSays) {
    OrderServer::Answer stuck = OrderServer::Reply("ACK");
    stuck.neverRead = true;
    OrderServer server;
    ASSERT_EQ(server.Listen(ports.First(), stuck), ports.First());
    // The frame of 16 MiB and 7 bytes has to be larger than what the system's socket buffers take
    // in, or it would count as sent although nobody reads it.
    const auto [success, ticks] = ExchangeOnFastTicks(server, RecordOf(8 * 1024 * 1024));
    EXPECT_FALSE(success);
    EXPECT_GE(ticks, 600) << "the send wait ran out";
    EXPECT_FALSE(socket.IsConnected());
}

} // namespace
