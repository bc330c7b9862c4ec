#pragma once
// An order server on this machine for the benchmarks, and their run.

#include <QHostAddress>
#include <QObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <benchmark/benchmark.h>

#include "bench/BenchMain.h"

// Listens on 127.0.0.1:6900 in a thread of its own; answers every connection with "ACK" (or,
// silent, with nothing) and reads it until the client closes.
class AckServer {
public:
    explicit AckServer(bool answers = true) : host_(new QObject()) {
        host_->moveToThread(&thread_);
        thread_.start();
        QMetaObject::invokeMethod(
            host_,
            [this, answers] {
                auto* server = new QTcpServer(host_);
                listening_ = server->listen(QHostAddress::LocalHost, 6900);
                QObject::connect(server, &QTcpServer::newConnection, server, [server, answers] {
                    while (QTcpSocket* socket = server->nextPendingConnection()) {
                        QObject::connect(socket, &QIODevice::readyRead, socket, [socket] { socket->readAll(); });
                        QObject::connect(socket, &QAbstractSocket::disconnected, socket, &QObject::deleteLater);
                        if (answers) socket->write("ACK");
                    }
                });
            },
            Qt::BlockingQueuedConnection);
    }
    ~AckServer() {
        QMetaObject::invokeMethod(host_, [this] { delete host_; }, Qt::BlockingQueuedConnection);
        thread_.quit();
        thread_.wait();
    }
    bool Listening() const { return listening_; }

private:
    QThread thread_;
    QObject* host_;
    bool listening_ = false;
};

// The benchmarks' run on the offscreen platform, with the bundle's settings file, which names the
// order server.
inline int RunExchangeBenchmarks(int argc, char** argv) { return RunBenchmarks(argc, argv, UseTheBuiltBundle); }
