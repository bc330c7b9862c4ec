/*
 * Records a folder's files with their bytes, then compares the folder with that record each time a
 * queued look runs. A look ends by queuing the next one, so the watch goes on as long as the
 * thread's events are processed. The comparison is with the first record, not with the previous
 * look, and repeated findings are dropped.
 */
#include "support/FolderAtEveryYield.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "framework/Application.h"

namespace {

QMap<QString, QByteArray> FilesIn(const QString& path) {
    QMap<QString, QByteArray> files;
    const QDir folder(path);
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        QFile file(folder.filePath(name));
        // A file that cannot be opened gets placeholder bytes, so that losing access to it later
        // shows as a change.
        files.insert(name, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)"));
    }
    return files;
}

// The files inside `folder` that the process holds open, as the kernel names them.
QStringList OpenFilesIn(const QString& folder) {
    QStringList open;
    if (folder.isEmpty()) return open; // no such folder, no file in it
    const QDir descriptors(QStringLiteral("/proc/self/fd"));
    for (const QString& fd : descriptors.entryList(QDir::Files | QDir::System)) {
        const QString target = QFile::symLinkTarget(descriptors.filePath(fd));
        // The slash keeps out neighbours: for a folder /tmp/a, /tmp/a/x gives "x" while /tmp/ab/x
        // does not match.
        if (target.startsWith(folder + u'/')) open << target.mid(folder.size() + 1);
    }
    return open;
}

} // namespace

FolderAtEveryYield::FolderAtEveryYield(QString path)
    : path_(std::move(path)), canonicalPath_(QFileInfo(path_).canonicalFilePath()), files_(FilesIn(path_)) {
    LookLater();
}

void FolderAtEveryYield::LookLater() {
    // The next yield processes events, and the look waits among them.
    fw::YieldAfterRest();
    // Queued, as a direct call would make Look() and LookLater() call each other without end.
    QMetaObject::invokeMethod(&context_, [this] { Look(); }, Qt::QueuedConnection);
}

void FolderAtEveryYield::Look() {
    ++looks_;
    const QMap<QString, QByteArray> now = FilesIn(path_);
    QStringList found;
    for (auto file = now.cbegin(); file != now.cend(); ++file) {
        if (!files_.contains(file.key()))
            found << file.key() + " has come";
        else if (files_.value(file.key()) != file.value())
            found << file.key() + " has other bytes";
    }
    for (auto file = files_.cbegin(); file != files_.cend(); ++file)
        if (!now.contains(file.key())) found << file.key() + " has gone";
    for (const QString& open : OpenFilesIn(canonicalPath_)) found << open + " is open";
    for (const QString& difference : found)
        if (!differences_.contains(difference)) differences_ << difference;
    LookLater();
}
