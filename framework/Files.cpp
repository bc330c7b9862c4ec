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
    // A folder that refuses the new file beside the old one (read-only for its owner, as on a
    // managed desktop) while the file itself may be written: the file is written in place.
    file->setDirectWriteFallback(true);
    if (!file->open(QIODevice::WriteOnly))
        return nullptr;
    // Set on the new file before anything is written to it; the rename that replaces the old
    // file carries it over. A file that cannot be closed to others is not written at all.
    if (access == FileAccess::OwnerOnly && !file->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return nullptr;
    return std::make_unique<TextOutputStream>(std::move(file));
}

TextOutputStream::TextOutputStream(std::unique_ptr<QIODevice> device) : device_(std::move(device)) {
    if (!device_ || (!device_->isOpen() && !device_->open(QIODevice::WriteOnly)))
        failed_ = true;
}

// A stream dropped without Close (an exception between two writes) keeps the old file: the
// save file removes what was written when it goes.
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
    if (auto* save = qobject_cast<QSaveFile*>(device_.get())) {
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
