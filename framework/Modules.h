#pragma once
// The framework's parts that need a Qt library which a run uses late if at all (the network
// for the order's submission, the printer support for the report) are modules of their own,
// loaded at their first use, so that the program starts without those libraries. A module
// lies in the bundle's lib folder, <bundle>/lib beside <bundle>/bin; one that the program
// already holds, or that the system's library path gives, serves as well.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

class QPrinter;

namespace fw {

class PrinterGraphics;

// The TCP connection behind a socket control; its operations are the control's own.
class SocketConnection {
public:
    virtual ~SocketConnection() = default;
    virtual void Connect(const QString& address, int32_t port) = 0;
    virtual int32_t LastErrorCode() const = 0;
    virtual bool IsConnected() const = 0;
    virtual void Poll() = 0;
    // Waits up to `milliseconds` for the socket to have something for Poll.
    virtual void WaitForActivity(int milliseconds) = 0;
    virtual void Write(const QByteArray& bytes) = 0;
    virtual int32_t BytesLeftToSend() const = 0;
    virtual QByteArray ReadAll() = 0;
    virtual void Close() = 0;
};

class NetworkModule {
public:
    virtual ~NetworkModule() = default;
    virtual std::unique_ptr<SocketConnection> NewConnection() const = 0;
};

class PrintModule {
public:
    virtual ~PrintModule() = default;
    virtual std::unique_ptr<PrinterGraphics> StartPrinting(QPrinter& printer) const = 0;
    // `dialog` is the replacement of the printer dialog, or empty for the real one.
    virtual std::unique_ptr<PrinterGraphics> OpenPrinterDialog(const std::function<bool(QPrinter&)>& dialog) const = 0;
};

// The modules, loaded at the first call; each throws std::runtime_error when its module
// cannot be loaded.
const NetworkModule& Network();
const PrintModule& Printing();

} // namespace fw

// The modules' entry points: each gives its module's one object.
#define ORT_NETWORK_MODULE_ENTRY OrvanelNetworkModule
#define ORT_PRINT_MODULE_ENTRY OrvanelPrintModule
