#pragma once
// A TCP client socket control, driven by polling: no events reach the program. It carries
// bytes, never text through an encoding, and uses no proxy.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <cstdint>
#include <memory>

#include "framework/Control.h"

namespace fw {

class SocketConnection;

class TCPSocket : public QObject, public Control {
    Q_OBJECT
public:
    explicit TCPSocket(Window* window);
    ~TCPSocket() override;

    QString Address() const { return address_; }
    void SetAddress(const QString& address) { address_ = address; }
    int32_t Port() const { return port_; }
    void SetPort(int32_t port) { port_ = port; }

    // Starts a fresh attempt to Address and Port and returns at once; whatever the socket was
    // doing before is ended, what it had received is dropped, and LastErrorCode goes back to 0.
    // A host name is looked up in the background; its answer comes with the next DoEvents.
    void Connect();
    // 0 while the attempt in hand has not failed; non-zero once it has ended without a
    // connection: Qt's socket error counted from 1 (refused is 1), -1 for an unknown error
    // or a port outside 1 to 65535.
    int32_t LastErrorCode() const;
    // True once the attempt in hand has connected, until Close or the next Connect. A peer
    // that hangs up leaves what it sent readable.
    bool IsConnected() const;
    // Advances pending work (connecting, sending, receiving) without waiting for the network
    // and without processing any other event.
    void Poll();
    // Rests until the socket has something for Poll or the tick counter moves on, whichever
    // comes first (one tick at the most, about 16 ms), so that a polling wait does not spin.
    // Processes no event.
    void WaitForActivity();
    // Queues the bytes for sending, unchanged.
    void Write(const QByteArray& bytes);
    // The bytes written since Connect that have not gone out; bytes that can no longer go
    // (the connection is gone) stay counted.
    int32_t BytesLeftToSend() const;
    // The bytes received and not read before, also those that came before the peer closed.
    QByteArray ReadAll();
    // Ends the connection at once; unsent bytes are dropped.
    void Close();

protected:
    void ApplyEntry(const PropertyEntry& entry) override;

private:
    // The connection, made at the first Connect or Write: the network module is loaded then.
    SocketConnection& Connection();

    QString address_;
    int32_t port_ = 0;
    std::unique_ptr<SocketConnection> connection_;
};

} // namespace fw
