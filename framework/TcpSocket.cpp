#include "framework/TcpSocket.h"

#include <QTcpSocket>

namespace fw {

TCPSocket::TCPSocket(Window* window) { (void)window; }

TCPSocket::~TCPSocket() = default;

void TCPSocket::ApplyEntry(const PropertyEntry& entry) {
    if (entry.key == "Address") SetAddress(std::get<QString>(entry.value));
    else if (entry.key == "Port") SetPort(std::get<int32_t>(entry.value));
    else Control::ApplyEntry(entry);
}

} // namespace fw
