#pragma once
// Looks at a folder at every background-task yield while it lives, and notes what differs from
// the folder as it was when the watch began: a file that has come, a file that has gone, a file
// whose bytes are others, and a file in the folder that the process holds open (also one not
// linked into the folder yet, as a save file is on Linux). Each yield then processes events,
// however soon after the last one it comes, so that no yield goes unseen on a fast machine.
// Events processed elsewhere while it lives are looked at too.

#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

class FolderAtEveryYield {
public:
    explicit FolderAtEveryYield(QString path);
    FolderAtEveryYield(const FolderAtEveryYield&) = delete;
    FolderAtEveryYield& operator=(const FolderAtEveryYield&) = delete;

    // How many times the folder was looked at.
    int Looks() const { return looks_; }
    // What the looks found, each difference once, in the order found.
    const QStringList& Differences() const { return differences_; }

private:
    void LookLater();
    void Look();

    QString path_;
    QString canonicalPath_;
    QMap<QString, QByteArray> files_;
    QStringList differences_;
    int looks_ = 0;
    QObject context_; // the pending look goes with the watch
};
