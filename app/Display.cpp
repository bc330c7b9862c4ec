#include "app/Display.h"

#include <QByteArray>
#include <QList>
#include <QtGlobal>

#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <netdb.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#endif

namespace app {

#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
namespace {

// A connected stream socket, or -1.
int Connect(int family, const sockaddr* address, socklen_t length) {
    const int fd = ::socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0 || ::connect(fd, address, length) == 0) return fd;
    ::close(fd);
    return -1;
}

// A socket by its path, or by the same name in Linux's abstract namespace.
int ConnectUnix(const QByteArray& path, bool abstract) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const qsizetype start = abstract ? 1 : 0;
    if (start + path.size() >= qsizetype(sizeof address.sun_path)) return -1;
    std::memcpy(address.sun_path + start, path.constData(), size_t(path.size()));
    const auto length = socklen_t(offsetof(sockaddr_un, sun_path) + start + path.size());
    return Connect(AF_UNIX, reinterpret_cast<const sockaddr*>(&address), length);
}

int ConnectLocal(const QByteArray& path) {
#if defined(Q_OS_LINUX)
    if (const int fd = ConnectUnix(path, true); fd >= 0) return fd;
#endif
    return ConnectUnix(path, false);
}

// Any address of the host on the port; an empty host is this machine, "[...]" an IPv6 address.
int ConnectTcp(QByteArray host, quint16 port) {
    addrinfo hints{};
    hints.ai_flags = AI_NUMERICSERV;
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    if (host.isEmpty()) host = "localhost";
    if (host.size() > 1 && host.startsWith('[') && host.endsWith(']')) {
        host = host.mid(1, host.size() - 2);
        hints.ai_flags |= AI_NUMERICHOST;
        hints.ai_family = AF_INET6;
    }
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.constData(), QByteArray::number(port).constData(), &hints, &found) != 0) return -1;
    int fd = -1;
    for (const addrinfo* a = found; a && fd < 0; a = a->ai_next) fd = Connect(a->ai_family, a->ai_addr, a->ai_addrlen);
    ::freeaddrinfo(found);
    return fd;
}

// A connection to the X server of the display name, or -1, tried where libxcb tries it:
// [protocol/][host]:display[.screen], where a display on this machine is its socket
// /tmp/.X11-unix/X<display>, in the abstract namespace first, and without a host or a protocol
// TCP on localhost after that, and a display on a host is TCP on port 6000 + display. A path
// to the server's socket, perhaps with ".screen" after it, is tried too, as some libxcb
// builds take one.
int ConnectX(const QByteArray& name) {
    if (name.startsWith('/')) {
        if (const int fd = ConnectLocal(name); fd >= 0) return fd;
        const qsizetype dot = name.lastIndexOf('.');
        const QByteArray screen = name.mid(dot + 1);
        bool isNumber = false;
        screen.toUInt(&isNumber);
        const bool screenNamed = dot > 0 && isNumber && screen.at(0) >= '1' && screen.at(0) <= '9';
        return screenNamed ? ConnectLocal(name.left(dot)) : -1;
    }
    QByteArray rest = name;
    QByteArray protocol;
    const bool hasProtocol = rest.contains('/');
    if (hasProtocol) {
        const qsizetype slash = rest.lastIndexOf('/');
        protocol = rest.left(slash);
        rest = rest.mid(slash + 1);
    }
    const qsizetype colon = rest.lastIndexOf(':');
    if (colon < 0) return -1;
    const QByteArray host = rest.left(colon);
    // The display and screen numbers are read as libxcb reads them.
    const char* number = rest.constData() + colon + 1;
    char* end = nullptr;
    const auto display = int(std::strtoul(number, &end, 10));
    if (end == number) return -1;
    if (*end != '\0') {
        if (*end != '.') return -1;
        const char* screen = end + 1;
        std::strtoul(screen, &end, 10);
        if (end == screen || *end != '\0') return -1;
    }
    const auto port = quint16(6000 + display);
    const bool saysUnix = hasProtocol && protocol == "unix";
    if (!saysUnix && !host.isEmpty() && host != "unix") {
        const bool tcp = !hasProtocol || protocol == "tcp" || protocol == "inet" || protocol == "inet6";
        return tcp ? ConnectTcp(host, port) : -1;
    }
    if (!hasProtocol || saysUnix)
        if (const int fd = ConnectLocal("/tmp/.X11-unix/X" + QByteArray::number(display)); fd >= 0) return fd;
    return !hasProtocol && host.isEmpty() ? ConnectTcp(host, port) : -1;
}

// Whether Qt tries the xcb platform alone: QT_QPA_PLATFORM names Qt's platforms, separated
// by ";", each perhaps with ":arguments" after it.
bool XcbAlone(const QByteArray& platforms) {
    bool any = false;
    for (const QByteArray& entry : platforms.split(';')) {
        if (entry.isEmpty()) continue;
        if (entry.split(':').first().toLower() != "xcb") return false;
        any = true;
    }
    return any;
}

// A display name as one line of text.
QByteArray Printable(QByteArray name) {
    for (char& c : name)
        if (uchar(c) < 0x20 || uchar(c) == 0x7f) c = '?';
    return name;
}

} // namespace
#endif

DisplayCheck::DisplayCheck() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    const QByteArray display = qgetenv("DISPLAY");
    const bool waylandNamed = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    const std::string needs = "The Orvanel Relationship Test needs a graphical display, and ";
    if (platform.isEmpty()) {
        if (display.isEmpty() && !waylandNamed) {
            problem_ = needs + "neither DISPLAY nor WAYLAND_DISPLAY is set.";
            return;
        }
        // Qt tries Wayland first then, and its default display where none is named.
        if (waylandNamed || qgetenv("XDG_SESSION_TYPE") == "wayland") return;
    } else if (!XcbAlone(platform)) {
        return;
    } else if (display.isEmpty()) {
        problem_ = needs + (waylandNamed ? "DISPLAY is not set." : "neither DISPLAY nor WAYLAND_DISPLAY is set.");
        return;
    }
    connection_ = ConnectX(display);
    if (connection_ < 0) problem_ = needs + "the display \"" + Printable(display).toStdString() + "\" does not answer.";
#endif
}

DisplayCheck::~DisplayCheck() { Close(); }

void DisplayCheck::Close() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    if (connection_ >= 0) ::close(connection_);
#endif
    connection_ = -1;
}

} // namespace app
