#include "framework/Files.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QStandardPaths>
#include <QStringDecoder>
#include <optional>

#include "framework/Controls.h"

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fw {

namespace {

QString& DocumentsOverride() {
    static QString path;
    return path;
}

QString& DefaultFolderOverride() {
    static QString path;
    return path;
}

QString& ExecutableOverride() {
    static QString path;
    return path;
}

// The folder at `path`, made when missing; empty when it cannot be had.
QString MadeFolder(const QString& path) {
    if (path.isEmpty() || !QDir().mkpath(path))
        return QString();
    return path;
}

bool IsPlainName(const QString& name) {
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') && !name.contains(u'\\');
}

// The whole file, or its first `maxBytes` bytes when that is not negative; nothing when it is
// absent or cannot be read.
std::optional<QByteArray> FileBytes(const FolderItemPtr& item, qint64 maxBytes = -1) {
    if (!item)
        return std::nullopt;
    QFile file(item->Path());
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = maxBytes < 0 ? file.readAll() : file.read(maxBytes);
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

// The line of `text` that starts at `pos`, without its end (CR LF, LF or a lone CR); `pos`
// moves past the end. Text and bytes share the rule.
template <typename Text>
Text NextLine(const Text& text, qsizetype& pos) {
    if (pos >= text.size())
        return Text();
    qsizetype end = pos;
    while (end < text.size() && text[end] != '\r' && text[end] != '\n')
        ++end;
    Text line = text.mid(pos, end - pos);
    if (end < text.size()) {
        if (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n')
            end += 2;
        else
            end += 1;
    }
    pos = end;
    return line;
}

#ifdef Q_OS_UNIX

// Whether the folder that holds `path` refuses a new file for want of permission, as it refuses
// the save file's temporary file beside `path`. The probe it makes when it may is removed at once.
bool RefusesNewFiles(const QString& path) {
    QByteArray probe = QFile::encodeName(path) + ".XXXXXX";
    const int fd = ::mkostemp(probe.data(), O_CLOEXEC);
    if (fd < 0)
        return errno == EACCES;
    ::close(fd);
    ::unlink(probe.constData());
    return false;
}

// The existing regular file at `path` open with `flags` (never created, never truncated); -1
// when it cannot be had.
int OpenExisting(const QString& path, int flags) {
    int fd = -1;
    do
        fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC | O_NONBLOCK);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return -1;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// The file's whole contents; nothing when they cannot be read (a file open for writing only).
std::optional<QByteArray> ContentsOf(int fd) {
    QByteArray bytes;
    char chunk[16384];
    for (;;) {
        const ssize_t got = ::pread(fd, chunk, sizeof chunk, off_t(bytes.size()));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            return bytes;
        bytes.append(chunk, qsizetype(got));
    }
}

// Writes `bytes` over the file from its start and cuts it to their length, each step checked;
// the bytes are on the disk before the cut.
bool WriteAndCut(int fd, const QByteArray& bytes) {
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t put = ::pwrite(fd, bytes.constData() + done, size_t(bytes.size() - done), off_t(done));
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        done += put;
    }
    // EINVAL: the file system has no sync for this file, and the bytes go as far as it takes them.
    if (::fdatasync(fd) != 0 && errno != EINVAL)
        return false;
    int cut = -1;
    do
        cut = ::ftruncate(fd, off_t(bytes.size()));
    while (cut != 0 && errno == EINTR);
    return cut == 0;
}

#endif

// The file that `path` names, to be written over in place: where the folder refuses the save
// file's temporary file for want of permission while the file itself exists and may be written.
// With FileAccess::OwnerOnly the file is closed to others here, its contents untouched. Empty
// where the file is not to be written in place.
QString InPlaceTarget(const QString& path, FileAccess access) {
#ifdef Q_OS_UNIX
    // The save file writes where a link leads; so does this.
    const QString target = QFileInfo(path).canonicalFilePath();
    if (target.isEmpty() || !RefusesNewFiles(target))
        return QString();
    const int fd = OpenExisting(target, O_WRONLY);
    if (fd < 0)
        return QString();
    const bool closedToOthers = access != FileAccess::OwnerOnly || ::fchmod(fd, S_IRUSR | S_IWUSR) == 0;
    ::close(fd);
    return closedToOthers ? target : QString();
#else
    Q_UNUSED(path);
    Q_UNUSED(access);
    return QString();
#endif
}

// Writes `bytes` over the file at `path`, which keeps its old contents until they are all
// written and only then is cut to their length. When that fails the old contents (read first,
// where the file may be read) are written back and the file cut to their length, never shorter;
// the result is then false.
bool WriteOver(const QString& path, const QByteArray& bytes) {
#ifdef Q_OS_UNIX
    int fd = OpenExisting(path, O_RDWR);
    if (fd < 0)
        fd = OpenExisting(path, O_WRONLY);
    if (fd < 0)
        return false;
    const std::optional<QByteArray> old = ContentsOf(fd);
    bool written = WriteAndCut(fd, bytes);
    if (!written && old)
        WriteAndCut(fd, *old);
    if (::close(fd) != 0)
        written = false;
    return written;
#else
    Q_UNUSED(path);
    Q_UNUSED(bytes);
    return false;
#endif
}

} // namespace

FolderItem::FolderItem(QString path) : path_(std::move(path)) {}

QString FolderItem::Name() const { return QFileInfo(path_).fileName(); }

bool FolderItem::Exists() const { return QFileInfo::exists(path_); }

bool FolderItem::Directory() const { return QFileInfo(path_).isDir(); }

FolderItemPtr FolderItem::Child(const QString& name) const {
    // A name from outside never reaches another folder.
    if (!IsPlainName(name))
        return nullptr;
    return std::make_shared<FolderItem>(QDir(path_).filePath(name));
}

FolderItemPtr FolderItem::Parent() const {
    QFileInfo info(path_);
    QString parent = info.absolutePath();
    if (parent == info.absoluteFilePath())
        return nullptr; // the root has none
    return std::make_shared<FolderItem>(parent);
}

bool FolderItem::Delete() const {
    if (Directory())
        return QDir().rmdir(path_);
    return QFile::remove(path_);
}

Picture::Picture(QByteArray encoded, QByteArray format) : encoded_(std::move(encoded)), format_(std::move(format)) {}

const QImage& Picture::Image() const {
    if (!encoded_.isEmpty()) {
        QBuffer buffer(&encoded_);
        QImageReader(&buffer, format_).read(&image_);
        encoded_.clear();
    }
    return image_;
}

PicturePtr FolderItem::OpenAsPicture() const {
    // The file is read once, here. A header that gives the picture's size is enough to take it;
    // a format whose header does not is decoded at once.
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    QByteArray bytes = file.readAll();
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer, QFileInfo(path_).suffix().toLatin1());
    if (!reader.canRead())
        return nullptr;
    if (reader.supportsOption(QImageIOHandler::Size)) {
        if (reader.size().isEmpty())
            return nullptr;
        const QByteArray format = reader.format();
        return std::make_shared<Picture>(std::move(bytes), format);
    }
    QImage image = reader.read();
    if (image.isNull())
        return nullptr;
    return std::make_shared<Picture>(std::move(image));
}

namespace SpecialFolder {

QString DocumentsPath() {
    return DocumentsOverride().isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                                         : DocumentsOverride();
}

FolderItemPtr Documents() {
    const QString path = MadeFolder(DocumentsPath());
    if (path.isEmpty())
        return nullptr;
    return std::make_shared<FolderItem>(path);
}

} // namespace SpecialFolder

FolderItemPtr GetFolderItem(const QString& name) {
    if (!IsPlainName(name))
        return nullptr;
    QString folder = DefaultFolderOverride().isEmpty()
                         ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                         : DefaultFolderOverride();
    folder = MadeFolder(folder);
    if (folder.isEmpty())
        return nullptr;
    return FolderItem(folder).Child(name);
}

FolderItemPtr ExecutableFile() {
    QString path = ExecutableOverride().isEmpty() ? QCoreApplication::applicationFilePath() : ExecutableOverride();
    if (path.isEmpty())
        return nullptr;
    return std::make_shared<FolderItem>(path);
}

void SetDocumentsFolder(const QString& path) { DocumentsOverride() = path; }
void SetDefaultFolder(const QString& path) { DefaultFolderOverride() = path; }
void SetExecutablePath(const QString& path) { ExecutableOverride() = path; }

// --- TextOutputStream -----------------------------------------------------------------------

std::unique_ptr<TextOutputStream> TextOutputStream::Create(const FolderItemPtr& item, FileAccess access) {
    if (!item)
        return nullptr;
    auto file = std::make_unique<QSaveFile>(item->Path());
    if (!file->open(QIODevice::WriteOnly)) {
        // A folder that refuses the new file beside the old one (read-only for its owner, as on a
        // managed desktop) while the file itself may be written: the text is kept here and
        // written over the file at Close, nothing touching the file before then.
        const QString target = InPlaceTarget(item->Path(), access);
        if (target.isEmpty())
            return nullptr;
        auto stream = std::make_unique<TextOutputStream>(std::make_unique<QBuffer>());
        stream->inPlace_ = target;
        return stream;
    }
    // Replaced whole: set on the new file before anything is written to it; the rename that
    // replaces the old file carries it over. A file that cannot be closed to others is not
    // written at all.
    if (access == FileAccess::OwnerOnly && !file->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return nullptr;
    return std::make_unique<TextOutputStream>(std::move(file));
}

TextOutputStream::TextOutputStream(std::unique_ptr<QIODevice> device) : device_(std::move(device)) {
    if (!device_ || (!device_->isOpen() && !device_->open(QIODevice::WriteOnly)))
        failed_ = true;
}

// A stream dropped without Close (an exception between two writes) keeps the old file: the
// save file removes what was written when it goes, and a file written in place is touched only
// at Close.
TextOutputStream::~TextOutputStream() {
    if (closed_ || !device_)
        return;
    if (auto* save = qobject_cast<QSaveFile*>(device_.get()))
        save->cancelWriting();
}

void TextOutputStream::Write(const QString& text) { WriteBytes(text.toUtf8()); }

void TextOutputStream::WriteLine(const QString& text) { Write(text + LineEnd()); }

void TextOutputStream::WriteLineBytes(const QByteArray& bytes) { WriteBytes(bytes + LineEnd().toLatin1()); }

void TextOutputStream::WriteBytes(const QByteArray& bytes) {
    if (closed_ || failed_ || bytes.isEmpty())
        return;
    if (device_->write(bytes) != bytes.size())
        failed_ = true; // the rest is skipped and the old file kept
}

bool TextOutputStream::Close() {
    if (closed_)
        return !failed_;
    closed_ = true;
    if (!device_)
        return false;
    if (!inPlace_.isEmpty()) {
        const QByteArray text = qobject_cast<QBuffer*>(device_.get())->data();
        device_->close();
        if (!failed_ && !WriteOver(inPlace_, text))
            failed_ = true;
    } else if (auto* save = qobject_cast<QSaveFile*>(device_.get())) {
        // A short file is still in Qt's buffer here, and commit() renames the file even when
        // writing it out fails: the last write is made and checked first.
        if (!failed_ && (!save->flush() || save->error() != QFileDevice::NoError))
            failed_ = true;
        // A file that was written only in part must not replace the old one.
        if (failed_)
            save->cancelWriting();
        if (!save->commit())
            failed_ = true;
    } else {
        device_->close();
    }
    return !failed_;
}

QString TextOutputStream::LineEnd() {
#ifdef Q_OS_WIN
    return QStringLiteral("\r\n");
#else
    return QStringLiteral("\n");
#endif
}

// --- TextInputStream ------------------------------------------------------------------------

std::unique_ptr<TextInputStream> TextInputStream::Open(const FolderItemPtr& item) {
    std::optional<QByteArray> read = FileBytes(item);
    if (!read)
        return nullptr;
    QByteArray bytes = std::move(*read);
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    // Lenient: bytes that are no UTF-8, a cut-off sequence at the end too, become U+FFFD; a later
    // U+FEFF is kept as a character.
    QStringDecoder decoder(QStringConverter::Utf8,
                           QStringConverter::Flag::ConvertInitialBom | QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes);
    return std::make_unique<TextInputStream>(std::move(text));
}

TextInputStream::TextInputStream(QString contents) : text_(std::move(contents)) {}

QString TextInputStream::ReadLine() { return NextLine(text_, pos_); }

QString TextInputStream::ReadAll() {
    QString rest = text_.mid(pos_);
    pos_ = text_.size();
    return rest;
}

bool TextInputStream::EOF() const { return pos_ >= text_.size(); }

void TextInputStream::Close() {
    text_.clear();
    pos_ = 0;
}

// --- ByteInputStream ------------------------------------------------------------------------

std::unique_ptr<ByteInputStream> ByteInputStream::Open(const FolderItemPtr& item, qint64 maxBytes) {
    std::optional<QByteArray> bytes = FileBytes(item, maxBytes);
    if (!bytes)
        return nullptr;
    return std::make_unique<ByteInputStream>(std::move(*bytes));
}

ByteInputStream::ByteInputStream(QByteArray contents) : bytes_(std::move(contents)) {}

QByteArray ByteInputStream::ReadLine() { return NextLine(bytes_, pos_); }

bool ByteInputStream::EOF() const { return pos_ >= bytes_.size(); }

void ByteInputStream::Close() {
    bytes_.clear();
    pos_ = 0;
}

} // namespace fw
