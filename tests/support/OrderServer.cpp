/*
 * Runs TCP listeners in a thread of their own and plays a chosen answer on each accepted
 * connection, while the test's thread watches a shared record. Requests from the test run in the
 * server's thread through blocking calls, so sockets and timers are touched there alone. What
 * happens on a connection goes into its entry of the record, under a mutex. Entries are never
 * removed, so the index given at acceptance stays valid.
 */
#include "support/OrderServer.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include <condition_variable>
#include <mutex>

namespace {

constexpr QByteArrayView kPrefix = "KTE-*";

// Where the pairs after the prefix end: the offset of the suffix's first "*", from `from` on;
// -1 when the bytes hold no complete frame yet. `from` moves on over the pairs seen.
qsizetype SuffixAt(const QByteArray& bytes, qsizetype& from) {
    if (!bytes.startsWith(kPrefix)) return -1;
    if (from < kPrefix.size()) from = kPrefix.size();
    // Steps by pairs, so a "*" in the second place of a pair is not taken for the suffix.
    // "KTE-*AB**" gives 7. "KTE-*AB*" gives -1 and leaves `from` at 7, where the next call goes on
    // once more bytes are in.
    for (; from + 1 < bytes.size(); from += 2)
        if (bytes[from] == '*') return bytes[from + 1] == '*' ? from : -1;
    return -1;
}

} // namespace

struct OrderServer::Shared {
    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    std::vector<Connection> connections;
    bool released = false; // held answers may go; read and written in the server's thread only

    // `f` runs with the mutex held and must not lock it again. Waiters are notified after the lock
    // is released, so that they can take it at once.
    template <class F>
    void Change(int index, F f) {
        {
            std::lock_guard lock(mutex);
            f(connections[size_t(index)]);
        }
        changed.notify_all();
    }
    int Add(quint16 port) {
        std::lock_guard lock(mutex);
        connections.push_back(Connection{port, {}, false, false});
        return int(connections.size()) - 1;
    }
};

// One accepted connection, living in the server's thread.
class OrderServer::Handler : public QObject {
public:
    Handler(QTcpSocket* socket, int index, Answer answer, std::shared_ptr<Shared> state, QObject* parent)
        : QObject(parent), socket_(socket), index_(index), answer_(std::move(answer)), state_(std::move(state)) {
        socket_->setParent(this);
        // Connected before Respond() can hang up. `hungUp_` tells the server's own closing from
        // the client's, and only the client's is recorded.
        connect(socket_, &QAbstractSocket::disconnected, this, [this] {
            if (!hungUp_) state_->Change(index_, [](Connection& c) { c.closedByPeer = true; });
        });
        if (answer_.neverRead || answer_.readChunk > 0) {
            // A small window, so that the client's bytes wait for this reader, not in the kernel.
            socket_->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 64 * 1024);
        }
        // No reader is connected in this case, so Take() never runs and an answer set to wait for
        // the frame would never be given.
        if (answer_.neverRead) {
            socket_->setReadBufferSize(1);
        } else if (answer_.readChunk > 0) {
            // With the buffer full Qt stops reading from the kernel, so the client feels the slow
            // pace of the timer.
            socket_->setReadBufferSize(answer_.readChunk);
            auto* reader = new QTimer(this);
            connect(reader, &QTimer::timeout, this, [this] { Take(socket_->read(answer_.readChunk)); });
            reader->start(answer_.readPause);
        } else {
            connect(socket_, &QIODevice::readyRead, this, [this] { Take(socket_->readAll()); });
        }
        if (!answer_.afterFrame) Respond();
    }
    // The socket is a child and is destroyed after this body, when the members are gone; its
    // `disconnected` signal must no longer reach the lambda.
    ~Handler() override { socket_->disconnect(this); }

    // Gives the answer that waits for the release, if any.
    void Release() {
        if (!waiting_) return;
        waiting_ = false;
        WritePiece(0);
    }

private:
    void Take(const QByteArray& bytes) {
        // The timed reader also fires when nothing has come.
        if (bytes.isEmpty()) return;
        received_ += bytes;
        state_->Change(index_, [&](Connection& c) { c.received += bytes; });
        // `scanned_` keeps the place reached, so long frames are not searched from the start at
        // each arrival. `answered_` keeps bytes after the frame from starting a second answer.
        if (answer_.afterFrame && !answered_ && SuffixAt(received_, scanned_) >= 0) Respond();
    }

    void Respond() {
        answered_ = true;
        if (answer_.held && !state_->released) {
            waiting_ = true;
            return;
        }
        WritePiece(0);
    }

    // Writes one piece and schedules the next. With three pieces, 0 and 1 return early and 2 goes
    // on to hang up and settle. With no pieces the connection settles at once, though nothing was
    // written.
    void WritePiece(size_t piece) {
        if (piece < answer_.pieces.size()) {
            socket_->write(answer_.pieces[piece]);
            socket_->flush();
            if (piece + 1 < answer_.pieces.size()) {
                QTimer::singleShot(answer_.pieceGap, this, [this, piece] { WritePiece(piece + 1); });
                return;
            }
        }
        if (answer_.hangUp) {
            // Set before the disconnect, which may emit `disconnected` on the spot.
            hungUp_ = true;
            socket_->disconnectFromHost();
        }
        state_->Change(index_, [](Connection& c) { c.settled = true; });
    }

    QTcpSocket* socket_;
    int index_;
    Answer answer_;
    std::shared_ptr<Shared> state_;
    QByteArray received_;
    qsizetype scanned_ = 0;
    bool answered_ = false;
    bool waiting_ = false; // for the release
    bool hungUp_ = false;
};

class OrderServer::Worker {
    // Runs `f` in the server's thread and waits, so `f` may capture the caller's locals by
    // reference. A call from the server's thread itself would deadlock. `f` has to return a value,
    // as `result` cannot be void.
    template <class F>
    auto InThread(F f) {
        decltype(f()) result{};
        QMetaObject::invokeMethod(host_, [&] { result = f(); }, Qt::BlockingQueuedConnection);
        return result;
    }

public:
    explicit Worker(std::shared_ptr<Shared> shared) : shared_(std::move(shared)), host_(new QObject()) {
        // The host has no parent, since Qt moves only parentless objects to another thread.
        host_->moveToThread(&thread_);
        thread_.start();
    }
    ~Worker() {
        // The host goes first, while the event loop still runs to take the call: its listeners,
        // sockets and timers must be destroyed in the thread they live in.
        QMetaObject::invokeMethod(host_, [this] { delete host_; }, Qt::BlockingQueuedConnection);
        thread_.quit();
        thread_.wait();
    }

    quint16 Listen(const QHostAddress& address, quint16 port, const Answer& answer) {
        return InThread([&]() -> quint16 {
            auto* server = new QTcpServer(host_);
            if (!server->listen(address, port)) {
                delete server;
                return 0;
            }
            QObject::connect(server, &QTcpServer::newConnection, server, [this, server, answer] {
                // One signal may stand for several pending connections.
                while (QTcpSocket* socket = server->nextPendingConnection()) {
                    const int index = shared_->Add(server->serverPort());
                    new Handler(socket, index, answer, shared_, host_);
                }
            });
            return server->serverPort();
        });
    }

    bool Silence(const QHostAddress& address, quint16 port) {
        return InThread([&] {
            auto* server = new QTcpServer(host_);
            // A queue of one, filled by one connection that is never taken: the handshakes of
            // later attempts are dropped.
            server->setListenBacklogSize(0);
            if (!server->listen(address, port)) {
                delete server;
                return false;
            }
            server->pauseAccepting();
            auto* filler = new QTcpSocket(server);
            filler->connectToHost(address, port);
            // The filler stays a child of the listener, so its connection goes on filling the
            // queue after this returns.
            return filler->waitForConnected(5000);
        });
    }

    void Release() {
        InThread([this] {
            // Set in the server's thread before the loop, so no connection slips between: those
            // already waiting are released below, later ones see the flag.
            shared_->released = true;
            for (QObject* child : host_->children())
                if (auto* handler = dynamic_cast<Handler*>(child)) handler->Release();
            return true;
        });
    }

private:
    std::shared_ptr<Shared> shared_;
    QThread thread_;
    QObject* host_;
};

OrderServer::Answer OrderServer::Reply(QByteArray text) { return Pieces({std::move(text)}, {}); }

OrderServer::Answer OrderServer::ReplyAfterFrame(QByteArray text) {
    Answer answer = Reply(std::move(text));
    answer.afterFrame = true;
    return answer;
}

OrderServer::Answer OrderServer::Pieces(std::vector<QByteArray> pieces, std::chrono::milliseconds gap) {
    Answer answer;
    answer.pieces = std::move(pieces);
    answer.pieceGap = gap;
    return answer;
}

OrderServer::Answer OrderServer::NoAnswer() { return Answer{}; }

OrderServer::Answer OrderServer::HangUp(QByteArray text) {
    Answer answer;
    if (!text.isEmpty()) answer.pieces = {std::move(text)};
    answer.hangUp = true;
    return answer;
}

OrderServer::OrderServer(QHostAddress address)
    : address_(std::move(address)), shared_(std::make_shared<Shared>()), worker_(std::make_unique<Worker>(shared_)) {}

// Defined here, where Worker is complete, as the unique_ptr needs it to be. The worker is declared
// last and so goes first, ending its thread before the other members go.
OrderServer::~OrderServer() = default;

quint16 OrderServer::Listen(quint16 port, Answer answer) { return worker_->Listen(address_, port, answer); }

bool OrderServer::Silence(quint16 port) { return worker_->Silence(address_, port); }

void OrderServer::Release() { worker_->Release(); }

// Gives a copy made under the lock, which the caller can read while the server goes on.
std::vector<OrderServer::Connection> OrderServer::Connections() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->connections;
}

int OrderServer::ConnectionsOn(quint16 port) const {
    int count = 0;
    for (const Connection& connection : Connections()) count += connection.port == port ? 1 : 0;
    return count;
}

// Looks at all connections, not just the first `count`: with two accepted and one unsettled,
// Settled(1) is false.
bool OrderServer::Settled(int count) const {
    const std::vector<Connection> connections = Connections();
    if (int(connections.size()) < count) return false;
    for (const Connection& connection : connections)
        if (!connection.settled) return false;
    return true;
}

bool OrderServer::WaitUntil(const std::function<bool(const std::vector<Connection>&)>& holds,
                            std::chrono::milliseconds timeout) const {
    // `holds` is called with the mutex held, so it must use the list it is given; calling
    // Connections() from it would deadlock.
    std::unique_lock lock(shared_->mutex);
    return shared_->changed.wait_for(lock, timeout, [&] { return holds(shared_->connections); });
}

bool OrderServer::WaitUntilAccepted(int count) const {
    return WaitUntil([count](const std::vector<Connection>& connections) { return int(connections.size()) >= count; });
}

bool OrderServer::WaitUntilClosedByPeer(int count) const {
    return WaitUntil([count](const std::vector<Connection>& connections) {
        int closed = 0;
        for (const Connection& connection : connections) closed += connection.closedByPeer ? 1 : 0;
        return closed >= count;
    });
}

bool OrderServer::FrameComplete(const QByteArray& bytes) {
    qsizetype from = 0;
    return SuffixAt(bytes, from) >= 0;
}
