/*
 * Redirects two framework folders to subpaths of one temporary directory, creating the default
 * folder on request.
 */
#include "support/TempFolders.h"

#include <QDir>
#include <gtest/gtest.h>

TempFolders::TempFolders() {
    EXPECT_TRUE(root_.isValid()) << "no temporary folder could be made";
    fw::SetDocumentsFolder(DocumentsPath());
    fw::SetDefaultFolder(DefaultFolderPath());
}

TempFolders::~TempFolders() {
    // Runs before root_ is destroyed, so neither override still points into the directory when it
    // is deleted.
    fw::SetDocumentsFolder(QString());
    fw::SetDefaultFolder(QString());
}

QString TempFolders::DocumentsPath() const { return root_.filePath(QStringLiteral("Documents")); }

QString TempFolders::DefaultFolderPath() const { return root_.filePath(QStringLiteral("AppData")); }

fw::FolderItemPtr TempFolders::Documents() const { return fw::SpecialFolder::Documents(); }

fw::FolderItemPtr TempFolders::DefaultFolder() const {
    // Succeeds as well when the folder already exists, so repeated calls work.
    QDir().mkpath(DefaultFolderPath());
    return std::make_shared<fw::FolderItem>(DefaultFolderPath());
}
