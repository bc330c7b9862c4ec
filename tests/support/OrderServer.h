#pragma once
// A stand-in for the order server: it listens on the ports a test names, in a thread of its own,
// answers each connection as the test chose and keeps the bytes it received. Ports it does not
// listen on refuse; a silenced port takes the attempt and never completes it. Decoding the
// frame is left to the tests.

#include <QByteArray>
#include <QHostAddress>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

class OrderServer {
public:
    struct Answer {
        std::vector<QByteArray> pieces;           // written one after another
        std::chrono::milliseconds pieceGap{0};    // between two pieces
        bool afterFrame = false;                  // answer once the whole frame is in, not at once
        bool hangUp = false;                      // close after the last piece
        bool neverRead = false;                   // leave the frame unread
        int readChunk = 0;                        // read at most this many bytes at a time (0: all)
        std::chrono::milliseconds readPause{0};   // between two reads of readChunk bytes
        bool held = false;                        // answer only once Release() has been called
    };
    // Named answers of the common cases.
    static Answer Reply(QByteArray text); // at once
    static Answer ReplyAfterFrame(QByteArray text);
    static Answer Pieces(std::vector<QByteArray> pieces, std::chrono::milliseconds gap);
    static Answer NoAnswer(); // reads, never answers
    static Answer HangUp(QByteArray text = {}); // the text (if any), then closes at once

    struct Connection {
        quint16 port = 0;
        QByteArray received;
        bool settled = false;      // has written all it will write (and hung up, if it does)
        bool closedByPeer = false; // the client ended the connection
    };

    explicit OrderServer(QHostAddress address = QHostAddress::LocalHost);
    ~OrderServer();
    OrderServer(const OrderServer&) = delete;
    OrderServer& operator=(const OrderServer&) = delete;

    // Listens on `port` (0: any free port); gives the port, or 0 when it cannot listen there.
    quint16 Listen(quint16 port, Answer answer);
    // A listener whose queue is full: an attempt to connect neither fails nor completes.
    bool Silence(quint16 port);
    // Lets the held answers go, those waiting now and those of later connections.
    void Release();

    // The connections accepted so far, in order, with what each received until now.
    std::vector<Connection> Connections() const;
    int ConnectionsOn(quint16 port) const;
    // True once `count` connections have been accepted and each has written all it will write.
    bool Settled(int count) const;
    // Waits (at most `timeout`) until `holds` is true of the connections.
    bool WaitUntil(const std::function<bool(const std::vector<Connection>&)>& holds,
                   std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;
    bool WaitUntilAccepted(int count) const;
    bool WaitUntilClosedByPeer(int count) const;

    QHostAddress Address() const { return address_; }

    // A frame ends with "**" at a pair boundary after "KTE-*" (a tag is never "*").
    static bool FrameComplete(const QByteArray& bytes);

private:
    struct Shared;
    class Handler;
    class Worker;
    QHostAddress address_;
    std::shared_ptr<Shared> shared_;
    std::unique_ptr<Worker> worker_;
};
