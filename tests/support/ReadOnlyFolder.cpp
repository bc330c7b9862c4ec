/*
 * Clears the folder's write bits and drops the calling thread's effective capabilities that would
 * bypass them, then undoes both on destruction. Construction and destruction belong on one thread,
 * because capset changes only the caller's set.
 */
#include "support/ReadOnlyFolder.h"

#include <QFile>
#include <fcntl.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// The thread's own capabilities (the kernel keeps them per thread).
struct Capabilities {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
};

// Both capability numbers are below 32, so their bits (1 and 2, mask 6) lie in data[0].
constexpr __u32 kFolderOverrides = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);

bool SetFolderOverrides(bool on) {
    Capabilities caps;
    if (::syscall(SYS_capget, &caps.header, caps.data) != 0) return false;
    const __u32 before = caps.data[0].effective;
    // Dropping leaves the permitted set alone, which is what lets the destructor raise the bits
    // again.
    caps.data[0].effective = on ? before | (caps.data[0].permitted & kFolderOverrides) : before & ~kFolderOverrides;
    // No change also returns false, so an ordinary user's destructor restores nothing.
    if (caps.data[0].effective == before) return false;
    return ::syscall(SYS_capset, &caps.header, caps.data) == 0;
}

} // namespace

ReadOnlyFolder::ReadOnlyFolder(QString path) : path_(std::move(path)) {
    ::chmod(QFile::encodeName(path_).constData(), 0555);
    capabilitiesDropped_ = SetFolderOverrides(false);
}

ReadOnlyFolder::~ReadOnlyFolder() {
    if (capabilitiesDropped_) SetFolderOverrides(true);
    ::chmod(QFile::encodeName(path_).constData(), 0755);
}

bool ReadOnlyFolder::Refuses() const {
    const QByteArray probe = QFile::encodeName(path_ + QStringLiteral("/.probe"));
    const int fd = ::open(probe.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0) return true;
    ::close(fd);
    ::unlink(probe.constData());
    return false;
}
