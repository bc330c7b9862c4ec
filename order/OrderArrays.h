#pragma once
// The order form's own control classes: one class per control array, whose members get their
// index when the window builds them, and the socket class.

#include "framework/Controls.h"
#include "framework/TcpSocket.h"

// The captions OrderLabel(0) to OrderLabel(17) and OrderLabel(20) to OrderLabel(28).
class OrderOrderLabel : public fw::Label {
    Q_OBJECT
public:
    OrderOrderLabel(fw::Window* window, int32_t index);
};

// The submission notice Label1(28), the array's one member.
class OrderLabel1 : public fw::Label {
    Q_OBJECT
public:
    OrderLabel1(fw::Window* window, int32_t index);
};

// The socket that carries an order; it adds nothing to the framework's.
class OrderOrderSocket : public fw::TCPSocket {
    Q_OBJECT
public:
    explicit OrderOrderSocket(fw::Window* window) : fw::TCPSocket(window) {}
};
