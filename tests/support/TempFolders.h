#pragma once
// Points the Documents and default folders at a fresh temporary folder while it lives, and
// back at the real ones afterwards.

#include <QString>
#include <QTemporaryDir>

#include "framework/Files.h"

class TempFolders {
public:
    TempFolders();
    ~TempFolders();
    TempFolders(const TempFolders&) = delete;
    TempFolders& operator=(const TempFolders&) = delete;

    // The folders as paths; neither exists until the program first asks for it.
    QString DocumentsPath() const;
    QString DefaultFolderPath() const;
    // The folders as items (made on the way, as the program's own look-ups make them).
    fw::FolderItemPtr Documents() const;
    fw::FolderItemPtr DefaultFolder() const;

private:
    QTemporaryDir root_;
};
