#include "framework/TcpSocket.h"

#include <chrono>
#include <thread>

#include "framework/Application.h"
#include "framework/Date.h"
#include "framework/Modules.h"

namespace fw {

TCPSocket::TCPSocket(Window* window) { (void)window; }

// Defined here because the header only declares SocketConnection, and unique_ptr needs the
// complete type to delete it.
TCPSocket::~TCPSocket() = default;

SocketConnection& TCPSocket::Connection() {
    if (!connection_) connection_ = Network().NewConnection();
    return *connection_;
}

// Until the first Connect or Write there is no connection, and nothing to ask it.
void TCPSocket::Connect() { Connection().Connect(address_, port_); }
int32_t TCPSocket::LastErrorCode() const { return connection_ ? connection_->LastErrorCode() : 0; }
bool TCPSocket::IsConnected() const { return connection_ && connection_->IsConnected(); }
void TCPSocket::Poll() {
    if (connection_) connection_->Poll();
}
void TCPSocket::WaitForActivity() {
    const int rest = MillisecondsToNextTick();
    if (rest <= 0) return;
    if (connection_) connection_->WaitForActivity(rest);
    else std::this_thread::sleep_for(std::chrono::milliseconds(rest));
    YieldAfterRest();
}
void TCPSocket::Write(const QByteArray& bytes) { Connection().Write(bytes); }
int32_t TCPSocket::BytesLeftToSend() const { return connection_ ? connection_->BytesLeftToSend() : 0; }
QByteArray TCPSocket::ReadAll() { return connection_ ? connection_->ReadAll() : QByteArray(); }
void TCPSocket::Close() {
    if (connection_) connection_->Close();
}

void TCPSocket::ApplyEntry(const PropertyEntry& entry) {
    if (entry.key == "Address") SetAddress(std::get<QString>(entry.value));
    else if (entry.key == "Port") SetPort(std::get<int32_t>(entry.value));
    else Control::ApplyEntry(entry);
}

} // namespace fw
