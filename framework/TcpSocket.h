#pragma once
// A TCP client socket control, driven by polling: no events reach the program. It carries
// bytes, never text through an encoding, and uses no proxy.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <cstdint>
#include <memory>

#include "framework/Control.h"

class QTcpSocket;

namespace fw {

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
    // doing before is ended, and LastErrorCode goes back to 0.
    void Connect();
    // 0 while the attempt in hand has not failed; non-zero once it has.
    int32_t LastErrorCode() const;
    bool IsConnected() const;
    // Advances pending work (connecting, sending, receiving).
    void Poll();
    // Queues the bytes for sending, unchanged.
    void Write(const QByteArray& bytes);
    int32_t BytesLeftToSend() const;
    // The bytes received and not read before (also those that came before the peer closed).
    QByteArray ReadAll();
    void Close();

protected:
    void ApplyEntry(const PropertyEntry& entry) override;

private:
    QString address_;
    int32_t port_ = 0;
    std::unique_ptr<QTcpSocket> socket_;
    int32_t lastError_ = 0;
    QByteArray received_;
};

} // namespace fw
