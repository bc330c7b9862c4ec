#pragma once
// Makes a folder read-only for its owner while it lives, as a managed desktop leaves Documents:
// no file can be made in it, while the files already there stay the owner's to write. A test
// that runs as root has the override of folder permissions dropped meanwhile on its own thread,
// so that the folder refuses it as it refuses a user.

#include <QString>

class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(QString path);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    // Whether a new file in the folder is refused now.
    bool Refuses() const;

private:
    QString path_;
    bool capabilitiesDropped_ = false;
};
