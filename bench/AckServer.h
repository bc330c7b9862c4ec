#pragma once
// An order server on this machine for the benchmarks, and their run.

#include <QHostAddress>
#include <QObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <benchmark/benchmark.h>

#include "bench/BenchMain.h"
#include "ordersubmit/OrderSubmit.h"

// Listens on a free port of 127.0.0.1 in a thread of its own, which the order exchange tries
// first while this lives; answers every connection with "ACK" (or, silent, with nothing) and
// reads it until the client closes.
class AckServer {
public:
    explicit AckServer(bool answers = true) : host_(new QObject()) {
        host_->moveToThread(&thread_);
        thread_.start();
        QMetaObject::invokeMethod(
            host_,
            [this, answers] {
                auto* server = new QTcpServer(host_);
                if (server->listen(QHostAddress::LocalHost)) port_ = server->serverPort();
                QObject::connect(server, &QTcpServer::newConnection, server, [server, answers] {
                    while (QTcpSocket* socket = server->nextPendingConnection()) {
                        QObject::connect(socket, &QIODevice::readyRead, socket, [socket] { socket->readAll(); });
                        QObject::connect(socket, &QAbstractSocket::disconnected, socket, &QObject::deleteLater);
                        if (answers) socket->write("ACK");
                    }
                });
            },
            Qt::BlockingQueuedConnection);
        if (port_) Module1::SetOrderPortsForTests(port_);
    }
    ~AckServer() {
        Module1::SetOrderPortsForTests(0);
        QMetaObject::invokeMethod(host_, [this] { delete host_; }, Qt::BlockingQueuedConnection);
        thread_.quit();
        thread_.wait();
    }
    bool Listening() const { return port_ != 0; }

private:
    QThread thread_;
    QObject* host_;
    quint16 port_ = 0;
};

// The benchmarks' run on the offscreen platform, with the bundle's settings file, which names the
// order server.
inline int RunExchangeBenchmarks(int argc, char** argv) { return RunBenchmarks(argc, argv, UseTheBuiltBundle); }
