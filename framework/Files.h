#pragma once
// Folder items and text streams. Every write replaces the old file atomically, except in a folder
// that refuses a new file while the old one may be written, where the new text waits in memory
// and is written over the old file at Close; no failure ends the program: a missing or unreadable
// file reads as absent, a failed write is skipped.

#include <QImage>
#include <QSaveFile>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <memory>

// The stream's EOF member shares its name with the C library's macro; the macro is not used
// in this program. <cstdio> comes first so that a later include cannot define it again.
#undef EOF

namespace fw {

class Picture;
using PicturePtr = std::shared_ptr<Picture>;

class FolderItem;
using FolderItemPtr = std::shared_ptr<FolderItem>;

class FolderItem {
public:
    explicit FolderItem(QString path);

    const QString& Path() const { return path_; }
    QString Name() const;
    bool Exists() const;
    bool Directory() const;
    // The item of `name` inside this folder (it need not exist); nullptr for a name that
    // cannot be a plain child (empty, "." or "..", or holding a path separator).
    FolderItemPtr Child(const QString& name) const;
    FolderItemPtr Parent() const;
    // Removes the file; false when it could not be removed.
    bool Delete() const;
    // The picture in the file, or nullptr when absent or unreadable.
    PicturePtr OpenAsPicture() const;

private:
    QString path_;
};

namespace SpecialFolder {
// The user's Documents folder, created when missing; nullptr when it cannot be had.
FolderItemPtr Documents();
// Where the Documents folder is, or would be made: the path that Documents() tries.
QString DocumentsPath();
} // namespace SpecialFolder

// The item for a bare name in the default folder (the per-user application data folder,
// created on first use); nullptr for a name that is not a plain file name.
FolderItemPtr GetFolderItem(const QString& name);

// The running program's executable.
FolderItemPtr ExecutableFile();

// Seams for tests: point a folder elsewhere (an empty path restores the real one).
void SetDocumentsFolder(const QString& path);
void SetDefaultFolder(const QString& path);
void SetExecutablePath(const QString& path);

// Who may read a file that a stream writes.
enum class FileAccess {
    Usual,     // as the user's other files (a replaced file keeps its own permissions)
    OwnerOnly, // its owner only (0600), also when it replaces a file open to others
};

class TextOutputStream {
public:
    // Starts a new file that replaces `item` when closed; nullptr when it cannot be started.
    // In a folder that refuses the new file, an existing file that may be written is written
    // over in place at Close instead (with FileAccess::OwnerOnly it is closed to others here,
    // its contents kept). A file that holds a customer's details is made with
    // FileAccess::OwnerOnly.
    static std::unique_ptr<TextOutputStream> Create(const FolderItemPtr& item,
                                                    FileAccess access = FileAccess::Usual);
    ~TextOutputStream();

    void Write(const QString& text);
    void WriteLine(const QString& text);
    // Writes a line given as bytes (enciphered text), unchanged, then the line end. The bytes
    // hold no line end of their own.
    void WriteLineBytes(const QByteArray& bytes);
    // Commits the file when every write and the final flush succeeded; otherwise the old
    // file stays and the result is false. A stream dropped without Close keeps the old file.
    // In place, Close writes the new text over the old file and cuts it to the new length only
    // once the text is all written; when that fails it writes the old contents back. An end of
    // the process inside Close, or a disk that takes the old contents back no more, can leave
    // such a file part-written.
    bool Close();

    // The line end that WriteLine appends.
    static QString LineEnd();

    explicit TextOutputStream(std::unique_ptr<QIODevice> device);

private:
    void WriteBytes(const QByteArray& bytes);

    std::unique_ptr<QIODevice> device_;
    // The file written over at Close, the text held in device_ until then; empty otherwise.
    QString inPlace_;
    bool failed_ = false;
    bool closed_ = false;
};

class TextInputStream {
public:
    // nullptr when the file is absent or unreadable.
    static std::unique_ptr<TextInputStream> Open(const FolderItemPtr& item);

    // The next line without its end (CR LF, LF or a lone CR); empty past the end.
    QString ReadLine();
    QString ReadAll();
    bool EOF() const;
    void Close();

    explicit TextInputStream(QString contents);

private:
    QString text_;
    qsizetype pos_ = 0;
};

// A file's lines as the bytes stored, nothing decoded: for enciphered text, whose bytes must
// come back as they were, a damaged file's bytes above 127 too.
class ByteInputStream {
public:
    // nullptr when the file is absent or unreadable. With a limit, only the file's first
    // `maxBytes` bytes are read: the stream ends there, a line running past it cut short.
    static std::unique_ptr<ByteInputStream> Open(const FolderItemPtr& item, qint64 maxBytes = -1);

    // The next line without its end (CR LF, LF or a lone CR); empty past the end.
    QByteArray ReadLine();
    bool EOF() const;
    void Close();

    explicit ByteInputStream(QByteArray contents);

private:
    QByteArray bytes_;
    qsizetype pos_ = 0;
};

} // namespace fw
