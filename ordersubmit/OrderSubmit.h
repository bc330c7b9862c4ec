#pragma once
// The order submission's routines.

#include <QByteArray>

namespace fw {
class TCPSocket;
}

// --- The order exchange with the order server ------------------------------------------------

namespace Module1 {

// Sends the enciphered order record to the order server at the setting OrderServerAddress,
// trying the ports 6900 to 6919 in turn, and waits for a reply that holds "ACK". True only when
// the reply held "ACK" and the whole frame went out; the caller reports either outcome.
bool OrderExchange(fw::TCPSocket& socket, const QByteArray& encipheredRecord);

} // namespace Module1
