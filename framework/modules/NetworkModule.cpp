// The network module: the socket control's connection over Qt's TCP socket.

#include <QCoreApplication>
#include <QNetworkProxy>
#include <QPointer>
#include <QSocketNotifier>
#include <QTcpSocket>
#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

#ifdef Q_OS_WIN
#include <winsock2.h>
#else
#include <cerrno>
#include <poll.h>
#endif

#include "framework/Modules.h"

namespace fw {

namespace {

// Waits up to `milliseconds` (0: not at all) for any of the entries to be ready.
int PollEntries(std::vector<pollfd>& entries, int milliseconds) {
#ifdef Q_OS_WIN
    if (entries.empty()) {
        Sleep(DWORD(milliseconds));
        return 0;
    }
    return WSAPoll(entries.data(), ULONG(entries.size()), milliseconds);
#else
    int ready;
    do {
        ready = ::poll(entries.data(), nfds_t(entries.size()), milliseconds);
    } while (ready < 0 && errno == EINTR);
    return ready;
#endif
}

// The poll events of `descriptor` that are ready now, without waiting.
short ReadyNow(qintptr descriptor, short events) {
    std::vector<pollfd> entry{pollfd{static_cast<decltype(pollfd::fd)>(descriptor), events, 0}};
    return PollEntries(entry, 0) > 0 ? entry[0].revents : 0;
}

short PollEvents(QSocketNotifier::Type type) {
    switch (type) {
    case QSocketNotifier::Read: return POLLIN;
    case QSocketNotifier::Write: return POLLOUT;
    case QSocketNotifier::Exception: return POLLPRI;
    }
    return 0;
}

int32_t ErrorCode(QAbstractSocket::SocketError error) {
    return error == QAbstractSocket::UnknownSocketError ? -1 : int32_t(error) + 1;
}

class TcpConnection final : public QObject, public SocketConnection {
public:
    TcpConnection() {
        socket_.setProxy(QNetworkProxy::NoProxy);
        // The framework's own bookkeeping; no program handler is reached from here.
        connect(&socket_, &QAbstractSocket::connected, this, [this] { connected_ = true; });
        connect(&socket_, &QAbstractSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
            // Only an attempt that has ended without a connection counts.
            if (!connected_ && lastError_ == 0 && socket_.state() == QAbstractSocket::UnconnectedState)
                lastError_ = ErrorCode(error);
        });
        connect(&socket_, &QIODevice::bytesWritten, this, [this](qint64 bytes) {
            sent_ += bytes;
            moved_ = true;
        });
        connect(&socket_, &QAbstractSocket::stateChanged, this, [this] { moved_ = true; });
        // Taken out of Qt's buffer at once, so that nothing Qt drops on a later error is lost.
        connect(&socket_, &QIODevice::readyRead, this, [this] { Drain(); });
    }

    ~TcpConnection() override {
        // The socket's last signals must not reach members that are already gone.
        socket_.disconnect(this);
        socket_.abort();
    }

    void Connect(const QString& address, int32_t port) override {
        // Qt refuses a new connection on a socket that is still connecting: end that one first.
        Reset();
        if (port < 1 || port > 65535) {
            lastError_ = -1;
            return;
        }
        socket_.setProxy(QNetworkProxy::NoProxy);
        socket_.connectToHost(address, quint16(port));
    }

    int32_t LastErrorCode() const override { return lastError_; }
    bool IsConnected() const override { return connected_; }

    void Poll() override {
        const auto state = socket_.state();
        if (state == QAbstractSocket::UnconnectedState || state == QAbstractSocket::HostLookupState) return;
        // Qt watches the socket through notifiers that the event loop activates. Each one that
        // is enabled and ready now gets that activation here, so Qt's own handling of this
        // socket runs (connecting, sending, receiving) and no other event does. Nothing waits.
        // An activation can delete or switch off the others, so each is checked again first.
        for (const QPointer<QSocketNotifier>& notifier : WatchingNotifiers()) {
            if (!notifier || !notifier->isEnabled()) continue;
            const short events = PollEvents(notifier->type());
            if (ReadyNow(notifier->socket(), events) & (events | POLLERR | POLLHUP)) {
                QEvent activation(QEvent::SockAct);
                QCoreApplication::sendEvent(notifier, &activation);
            }
        }
        Drain();
    }

    void WaitForActivity(int milliseconds) override {
        // A pass that moved the socket on goes round again at once.
        if (std::exchange(moved_, false)) return;
        std::vector<pollfd> entries;
        const auto state = socket_.state();
        if (state == QAbstractSocket::HostLookupState) {
            // The lookup's answer, and the start of connecting, come through the event loop,
            // which the next pass's yield runs: a short rest only.
            milliseconds = std::min(milliseconds, 1);
        } else if (state != QAbstractSocket::UnconnectedState) {
            for (const QPointer<QSocketNotifier>& notifier : WatchingNotifiers())
                entries.push_back({static_cast<decltype(pollfd::fd)>(notifier->socket()), PollEvents(notifier->type()), 0});
        }
        PollEntries(entries, milliseconds);
    }

    void Write(const QByteArray& bytes) override {
        queued_ += bytes.size();
        // Bytes that a socket without a connection cannot take stay counted as unsent.
        if (socket_.state() != QAbstractSocket::ConnectedState) return;
        socket_.write(bytes);
        socket_.flush();
    }

    int32_t BytesLeftToSend() const override {
        const int64_t left = queued_ - sent_;
        return int32_t(std::min<int64_t>(left, std::numeric_limits<int32_t>::max()));
    }

    QByteArray ReadAll() override {
        Drain();
        QByteArray bytes;
        bytes.swap(received_);
        return bytes;
    }

    void Close() override { Reset(); }

private:
    // Qt's notifiers of the socket that are watching it now.
    std::vector<QPointer<QSocketNotifier>> WatchingNotifiers() const {
        std::vector<QPointer<QSocketNotifier>> watching;
        for (QSocketNotifier* notifier : socket_.findChildren<QSocketNotifier*>())
            if (notifier->isEnabled()) watching.emplace_back(notifier);
        return watching;
    }

    void Drain() {
        if (socket_.bytesAvailable() <= 0) return;
        received_ += socket_.readAll();
        moved_ = true;
    }

    void Reset() {
        socket_.abort();
        lastError_ = 0;
        connected_ = false;
        queued_ = 0;
        sent_ = 0;
        received_.clear();
    }

    QTcpSocket socket_;
    int32_t lastError_ = 0;
    bool connected_ = false;
    int64_t queued_ = 0;
    int64_t sent_ = 0;
    QByteArray received_;
    // Whether anything has happened since the last rest.
    bool moved_ = false;
};

class QtNetworkModule final : public NetworkModule {
public:
    std::unique_ptr<SocketConnection> NewConnection() const override { return std::make_unique<TcpConnection>(); }
};

} // namespace

} // namespace fw

extern "C" Q_DECL_EXPORT const fw::NetworkModule* ORT_NETWORK_MODULE_ENTRY() {
    static const fw::QtNetworkModule module;
    return &module;
}
