/*
 * Runs the folder items, the text and byte streams and the picture loading on real files in
 * temporary folders. Raw bytes are written and read with helpers that bypass the streams, so each
 * side of a round trip can be checked by itself. An output stream goes through Create, its writes
 * and Close, and the target gets its new contents only when Close succeeds. Several tests break
 * that sequence by a dropped stream, a full disk or a read-only folder, then check that the old
 * bytes are intact and that no extra file, hidden or not, is left beside them.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSaveFile>
#include <QTemporaryDir>
#include <optional>
#include <sys/stat.h>

#include "framework/Control.h"
#include "framework/Files.h"
#include "support/FullDisk.h"
#include "support/ReadOnlyFolder.h"
#include "support/TempFolders.h"

using namespace fw;

// Failure messages show texts as text.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

// The marker for a file that cannot be opened keeps it apart from an empty file, which gives an
// empty array.
QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<missing>";
    return file.readAll();
}

// A failed ASSERT here ends only this helper: the test is marked as failed but goes on. The bytes
// are sure to be in the file once the QFile is destroyed at the end, so a caller can read them
// back straight away.
void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// A save file whose writes fail once `limit` bytes have gone through, as on a full disk.
class FailingSaveFile : public QSaveFile {
public:
    FailingSaveFile(const QString& path, qint64 limit) : QSaveFile(path), left_(limit) {}

protected:
    // A request is passed on whole or refused whole. A refusal leaves left_ as it was, so a
    // smaller write after a failed one can still go through.
    qint64 writeData(const char* data, qint64 length) override {
        if (length > left_)
            return -1;
        left_ -= length;
        return QSaveFile::writeData(data, length);
    }

private:
    qint64 left_;
};

class FilesTest : public ::testing::Test {
protected:
    // Every file in the Documents folder, hidden ones (a temporary file) too.
    QStringList Entries() const { return QDir(documents->Path()).entryList(QDir::Files | QDir::Hidden); }

    // Must stay declared before documents: members are initialised in this order, and documents
    // asks for the Documents folder that this object has redirected. The other way round it would
    // be the user's real folder.
    TempFolders folders;
    FolderItemPtr documents = SpecialFolder::Documents();
};

TEST_F(FilesTest, DocumentsAndDefaultFolderFollowTheSeams) {
    ASSERT_TRUE(documents);
    EXPECT_EQ(documents->Path(), folders.DocumentsPath());
    EXPECT_TRUE(documents->Directory()); // made when missing

    EXPECT_FALSE(QDir(folders.DefaultFolderPath()).exists());
    FolderItemPtr bare = GetFolderItem("Progress.txt");
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->Path(), QDir(folders.DefaultFolderPath()).filePath("Progress.txt"));
    EXPECT_TRUE(QDir(folders.DefaultFolderPath()).exists()); // made on first use
    EXPECT_FALSE(bare->Exists());
}

TEST_F(FilesTest, RestoredSeamsGiveTheRealFolders) {
    // A null path takes the redirection away.
    SetDocumentsFolder(QString());
    SetDefaultFolder(QString());
    FolderItemPtr real = SpecialFolder::Documents();
    ASSERT_TRUE(real);
    EXPECT_NE(real->Path(), folders.DocumentsPath());
    FolderItemPtr bare = GetFolderItem("x.txt");
    ASSERT_TRUE(bare);
    // A bare name belongs to the application's own folder, not to whatever directory the process
    // was started in.
    EXPECT_NE(bare->Parent()->Path(), QDir::currentPath());
    EXPECT_NE(bare->Parent()->Path(), folders.DefaultFolderPath());
}

TEST_F(FilesTest, AFolderThatCannotBeHadGivesNothing) {
    // Nothing can be created below a plain file, so making either folder fails whatever
    // permissions the test runs with.
    const QString blocker = QDir(folders.DocumentsPath()).filePath("file");
    WriteBytes(blocker, "x");
    SetDocumentsFolder(QDir(blocker).filePath("Documents")); // below a plain file
    EXPECT_FALSE(SpecialFolder::Documents());
    SetDefaultFolder(QDir(blocker).filePath("AppData"));
    EXPECT_FALSE(GetFolderItem("a.txt"));
}

TEST_F(FilesTest, ChildRefusesNamesThatLeaveTheFolder) {
    // Backslashes are refused as well, although they are ordinary characters in a Unix file name.
    // The name "..x.txt" further down merely begins with two dots and stays inside the folder, so
    // it is accepted.
    for (const char* name : {"", ".", "..", "../x.txt", "a/b", "/etc/passwd", "..\\x", "a\\b"}) {
        EXPECT_FALSE(documents->Child(QString::fromUtf8(name))) << '"' << name << '"';
        EXPECT_FALSE(GetFolderItem(QString::fromUtf8(name))) << '"' << name << '"';
    }
    FolderItemPtr child = documents->Child("..x.txt");
    ASSERT_TRUE(child);
    EXPECT_EQ(child->Name(), "..x.txt");
    EXPECT_EQ(child->Parent()->Path(), documents->Path());
}

TEST_F(FilesTest, ExecutableFileFollowsItsSeam) {
    ASSERT_TRUE(ExecutableFile());
    EXPECT_EQ(ExecutableFile()->Path(), QCoreApplication::applicationFilePath());
    SetExecutablePath("/opt/ort/bin/program");
    EXPECT_EQ(ExecutableFile()->Path(), "/opt/ort/bin/program");
    SetExecutablePath(QString());
    EXPECT_EQ(ExecutableFile()->Path(), QCoreApplication::applicationFilePath());
}

TEST_F(FilesTest, StreamRoundTripKeepsLinesAndGivesEmptyPastTheEnd) {
    FolderItemPtr item = documents->Child("lines.txt");
    auto out = TextOutputStream::Create(item);
    ASSERT_TRUE(out);
    out->WriteLine("first £");
    // Write adds no line end, so "se" and the start of the next text become one line, "second".
    // The line end inside that text goes out unchanged, as \r\n on every platform, and the reader
    // splits there: four lines come back from three WriteLine calls and one Write.
    out->Write("se");
    out->WriteLine(QString("cond\r\nthird"));
    out->WriteLine("");
    ASSERT_TRUE(out->Close());

    const QByteArray end = TextOutputStream::LineEnd().toUtf8();
    EXPECT_EQ(ReadBytes(item->Path()), "first \xC2\xA3" + end + "second\r\nthird" + end + end); // no BOM

    auto in = TextInputStream::Open(item);
    ASSERT_TRUE(in);
    QStringList lines;
    while (!in->EOF())
        lines << in->ReadLine();
    // The empty string at the end comes from WriteLine(""). The line end that closes it does not
    // open a fifth line.
    EXPECT_EQ(lines, QStringList({"first £", "second", "third", ""}));
    EXPECT_EQ(in->ReadLine(), "");
    EXPECT_EQ(in->ReadLine(), "");
    EXPECT_TRUE(in->EOF());
}

TEST(TextInputStreamTest, LineEndsAndEndOfFile) {
    // A \r\n pair, a lone \r and a lone \n each end one line. So "\r\r\n\n" is \r, \r\n and \n,
    // three empty lines, while in "a\n\rb" the two characters are separate ends with an empty line
    // between them. An end at the very end of the text closes the last line without starting
    // another: "a\n" has one line, "a\n\n" two.
    struct Case {
        const char* contents;
        QStringList lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\n", {"a"}},
        {"a\n\n", {"a", ""}},
        {"a\r\nb\rc\nd", {"a", "b", "c", "d"}},
        {"\r\r\n\n", {"", "", ""}},
        {"a\n\rb", {"a", "", "b"}},
    };
    for (const Case& c : cases) {
        TextInputStream in(QString::fromUtf8(c.contents));
        QStringList lines;
        // The cap stops a reader that never reports its end from looping for ever. The longest
        // case has four lines, so such a reader fails the comparison instead.
        while (!in.EOF() && lines.size() < 10)
            lines << in.ReadLine();
        EXPECT_EQ(lines, c.lines) << '"' << c.contents << '"';

        // The byte reader must cut at the same places as the text reader.
        ByteInputStream bytes{QByteArray(c.contents)};
        QStringList byteLines;
        while (!bytes.EOF() && byteLines.size() < 10)
            byteLines << QString::fromLatin1(bytes.ReadLine());
        EXPECT_EQ(byteLines, c.lines) << "as bytes: \"" << c.contents << '"';
        EXPECT_EQ(bytes.ReadLine(), QByteArray());
    }
}

TEST(TextInputStreamTest, ReadAllGivesTheRest) {
    TextInputStream in("one\r\ntwo\nthree");
    EXPECT_EQ(in.ReadLine(), "one");
    // The \r\n was used up with the first line. What remains comes back with its own line ends,
    // not split or converted.
    EXPECT_EQ(in.ReadAll(), "two\nthree");
    EXPECT_TRUE(in.EOF());
    EXPECT_EQ(in.ReadAll(), "");
}

TEST_F(FilesTest, ReadsLenientlyAndSkipsTheByteOrderMark) {
    FolderItemPtr item = documents->Child("odd.txt");
    // The literal is split because b is a hexadecimal digit and would otherwise be read as part of
    // the \xFF escape. 0xFF never occurs in UTF-8, and 0xC3 starts a two-byte character whose
    // second byte is absent here. Each of them reads as one replacement character, U+FFFD, and the
    // text around them survives.
    WriteBytes(item->Path(), "\xEF\xBB\xBF" "a\xFF" "b\n\xC3");
    auto in = TextInputStream::Open(item);
    ASSERT_TRUE(in);
    EXPECT_EQ(in->ReadLine(), QString::fromUtf8("a\xEF\xBF\xBD" "b"));
    EXPECT_EQ(in->ReadLine(), QString(QChar(0xFFFD)));
    EXPECT_TRUE(in->EOF());
}

TEST_F(FilesTest, MissingOrUnreadableFilesOpenAsNothing) {
    EXPECT_FALSE(TextInputStream::Open(nullptr));
    // Child gives an item for a name that has no file yet, so it is Open that has to notice the
    // absence.
    EXPECT_FALSE(TextInputStream::Open(documents->Child("absent.txt")));
    EXPECT_FALSE(TextInputStream::Open(documents)); // a folder
    EXPECT_FALSE(ByteInputStream::Open(nullptr));
    EXPECT_FALSE(ByteInputStream::Open(documents->Child("absent.txt")));
    EXPECT_FALSE(ByteInputStream::Open(documents));
    EXPECT_FALSE(TextOutputStream::Create(nullptr));
    // The folder "absent" does not exist, and Create does not make it.
    EXPECT_FALSE(TextOutputStream::Create(documents->Child("absent")->Child("x.txt")));
    EXPECT_FALSE(TextOutputStream::Create(documents->Child("absent")->Child("x.txt"), FileAccess::OwnerOnly));
}

TEST_F(FilesTest, EnciphertextLinesRoundTripAsBytes) {
    // The line holds every code from 1 to 127 except 10 and 13, which would end it: 125 bytes.
    // Control characters have to pass through both streams unchanged.
    QByteArray line;
    for (int code = 1; code <= 127; ++code)
        if (code != 10 && code != 13) line += char(code);
    FolderItemPtr item = documents->Child("Order.dat");
    auto out = TextOutputStream::Create(item, FileAccess::OwnerOnly);
    ASSERT_TRUE(out);
    out->WriteLineBytes(line);
    ASSERT_TRUE(out->Close());
    EXPECT_EQ(ReadBytes(item->Path()), line + TextOutputStream::LineEnd().toLatin1());

    auto in = ByteInputStream::Open(item);
    ASSERT_TRUE(in);
    EXPECT_EQ(in->ReadLine(), line);
    EXPECT_TRUE(in->EOF());
}

TEST_F(FilesTest, BytesOfADamagedFileComeBackUndecoded) {
    FolderItemPtr item = documents->Child("damaged.ord");
    WriteBytes(item->Path(), "\xEF\xBB\xBF" "a\xFF\x80" "b\xC3\r\n\xE9\rlast");
    auto in = ByteInputStream::Open(item);
    ASSERT_TRUE(in);
    // Unlike the text reader, this one keeps the byte order mark and the invalid bytes. It only
    // cuts at line ends, here \r\n and then a lone \r.
    EXPECT_EQ(in->ReadLine(), QByteArray("\xEF\xBB\xBF" "a\xFF\x80" "b\xC3"));
    EXPECT_EQ(in->ReadLine(), QByteArray("\xE9"));
    EXPECT_EQ(in->ReadLine(), QByteArray("last"));
    EXPECT_TRUE(in->EOF());
}

TEST_F(FilesTest, ABoundedByteStreamEndsAtItsLimit) {
    FolderItemPtr item = documents->Child("lines.dat");
    WriteBytes(item->Path(), "first\r\nsecond\nthird");
    // The limit counts bytes from the start of the file, line ends included, and -1 means none.
    // With 6, the five letters of "first" and the \r are read; the \r alone ends the line and no
    // empty line follows. With 9, "first\r\n" takes 7 bytes and leaves 2 for "se".
    struct Case {
        const char* name;
        qint64 limit;
        QList<QByteArray> lines;
    } const cases[] = {
        {"no limit", -1, {"first", "second", "third"}},
        {"a limit past the end", 1000, {"first", "second", "third"}},
        {"the first line cut short", 3, {"fir"}},
        {"a line end cut in two", 6, {"first"}},
        {"the second line cut short", 9, {"first", "se"}},
        {"nothing", 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto in = ByteInputStream::Open(item, c.limit);
        ASSERT_TRUE(in);
        QList<QByteArray> lines;
        while (!in->EOF())
            lines << in->ReadLine();
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(in->ReadLine(), QByteArray()) << "past the limit as past the end";
    }
    EXPECT_FALSE(ByteInputStream::Open(documents, 10)) << "a folder";
    EXPECT_FALSE(ByteInputStream::Open(documents->Child("absent.dat"), 10));
}

// The permission bits of the file at `path`, or -1 when it cannot be examined.
int ModeOf(const QString& path) {
    struct stat info {};
    if (stat(QFile::encodeName(path).constData(), &info) != 0)
        return -1;
    // The mask drops the file type but keeps the set-user, set-group and sticky bits, so comparing
    // with 0600 also shows that none of those is set.
    return int(info.st_mode & 07777);
}

TEST_F(FilesTest, AnOwnerOnlyFileIsClosedToOthersAlsoWhenItReplacesAnOpenOne) {
    FolderItemPtr fresh = documents->Child("Order.dat");
    auto out = TextOutputStream::Create(fresh, FileAccess::OwnerOnly);
    ASSERT_TRUE(out);
    out->WriteLineBytes("new");
    ASSERT_TRUE(out->Close());
    EXPECT_EQ(ModeOf(fresh->Path()), 0600);

    FolderItemPtr open = documents->Child("1234.ord");
    WriteBytes(open->Path(), "old\n");
    // chmod is not subject to the process's umask, so the file is sure to start out open to
    // everyone.
    ASSERT_EQ(chmod(QFile::encodeName(open->Path()).constData(), 0666), 0);
    out = TextOutputStream::Create(open, FileAccess::OwnerOnly);
    ASSERT_TRUE(out);
    out->WriteLineBytes("replacement");
    EXPECT_EQ(ReadBytes(open->Path()), "old\n"); // replaced only at Close, as every file
    // Until Close the path still leads to the old file with its old mode. Contents and mode change
    // together, so the new text is never at this path under the wide permissions.
    EXPECT_EQ(ModeOf(open->Path()), 0666);
    ASSERT_TRUE(out->Close());
    EXPECT_EQ(ReadBytes(open->Path()), "replacement" + TextOutputStream::LineEnd().toLatin1());
    EXPECT_EQ(ModeOf(open->Path()), 0600);

    // Other files keep the permissions they had.
    ASSERT_EQ(chmod(QFile::encodeName(open->Path()).constData(), 0640), 0);
    // Without an access argument the mode of the replaced file carries over, here 0640 and not the
    // 0600 asked for earlier.
    out = TextOutputStream::Create(open);
    ASSERT_TRUE(out);
    out->WriteLine("usual");
    ASSERT_TRUE(out->Close());
    EXPECT_EQ(ModeOf(open->Path()), 0640);
    EXPECT_EQ(Entries(), QStringList({"1234.ord", "Order.dat"}));
}

TEST_F(FilesTest, CreateReplacesTheOldContents) {
    FolderItemPtr item = documents->Child("replace.txt");
    WriteBytes(item->Path(), "old contents that are longer\n");
    auto out = TextOutputStream::Create(item);
    ASSERT_TRUE(out);
    out->Write("new");
    EXPECT_EQ(ReadBytes(item->Path()), "old contents that are longer\n"); // nothing until Close
    ASSERT_TRUE(out->Close());
    EXPECT_EQ(ReadBytes(item->Path()), "new");
}

// A folder read-only for its owner, the files in it writable (a managed desktop's Documents):
// there is no room for a new file beside the old one, so the file is written over in place at
// Close, and until then it stays as it was, as a process ended before Close leaves it.
TEST_F(FilesTest, AFolderThatRefusesNewFilesHasItsWritableFilesWrittenInPlace) {
    for (const FileAccess access : {FileAccess::Usual, FileAccess::OwnerOnly}) {
        const bool ownerOnly = access == FileAccess::OwnerOnly;
        SCOPED_TRACE(ownerOnly ? "a file for its owner only" : "a usual file");
        FolderItemPtr item = documents->Child("Progress.dat");
        // With mode 0444 still set, WriteBytes might not be able to open the file. Removing it
        // works because the read-only folder object of the last round has gone out of scope.
        QFile::remove(item->Path()); // left read-only by the round before
        WriteBytes(item->Path(), "old contents that are longer\n");
        ASSERT_EQ(chmod(QFile::encodeName(item->Path()).constData(), 0644), 0);
        {
            const ReadOnlyFolder readOnly(documents->Path());
            // If the folder took new files after all, the checks below would be testing
            // replacement and not writing in place.
            ASSERT_TRUE(readOnly.Refuses());
            auto out = TextOutputStream::Create(item, access);
            ASSERT_TRUE(out);
            // In place there is no second file to carry the new mode, so an owner-only file is
            // narrowed already at Create, before any new text goes into it. A replaced file, in
            // contrast, keeps its old mode until Close.
            EXPECT_EQ(ModeOf(item->Path()), ownerOnly ? 0600 : 0644);
            out->WriteLine("new");
            EXPECT_EQ(ReadBytes(item->Path()), "old contents that are longer\n");
            EXPECT_TRUE(out->Close());
            // The new text is shorter than the old, so this also shows that the old tail is cut
            // off.
            EXPECT_EQ(ReadBytes(item->Path()), "new" + TextOutputStream::LineEnd().toLatin1());
            EXPECT_EQ(ModeOf(item->Path()), ownerOnly ? 0600 : 0644);
            // A file that is not there cannot be made, nor one that may not be written.
            EXPECT_FALSE(TextOutputStream::Create(documents->Child("Order.dat"), access));
            ASSERT_EQ(chmod(QFile::encodeName(item->Path()).constData(), 0444), 0);
            EXPECT_FALSE(TextOutputStream::Create(item, access));
            // A refused Create must not have narrowed the mode on its way to failing.
            EXPECT_EQ(ModeOf(item->Path()), 0444);
        }
        EXPECT_EQ(Entries(), QStringList({"Progress.dat"}));
    }
}

// How a save goes in a Documents folder that takes new files or, `refusing`, does not.
const char* FolderKind(bool refusing) { return refusing ? "written in place" : "replaced whole"; }

TEST_F(FilesTest, AStreamDroppedWithoutCloseKeepsTheOldFile) {
    FolderItemPtr item = documents->Child("dropped.txt");
    for (const bool refusing : {false, true}) {
        SCOPED_TRACE(FolderKind(refusing));
        WriteBytes(item->Path(), "old contents\n");
        {
            // Declared before the stream and so destroyed after it: the stream is dropped while
            // the folder still refuses new files.
            std::optional<ReadOnlyFolder> readOnly;
            if (refusing)
                readOnly.emplace(documents->Path());
            auto out = TextOutputStream::Create(item);
            ASSERT_TRUE(out);
            out->WriteLine("first half");
            // dropped here, as when an exception leaves the writer between two writes
        }
        EXPECT_EQ(ReadBytes(item->Path()), "old contents\n");
    }
    {
        // Here there is no old file to keep, so dropping the stream must leave nothing at all
        // under this name.
        auto out = TextOutputStream::Create(documents->Child("new.txt"));
        ASSERT_TRUE(out);
        out->WriteLine("never closed");
    }
    EXPECT_EQ(Entries(), QStringList({"dropped.txt"})); // no new file, no temporary file left
}

// The disk fills while the file is written. Replaced whole: with a short text the bytes wait in
// Qt's buffer and only the last write, inside Close, fails; a long one fails while it is written.
// In place, the text is written only at Close, over the old one, which is then written back.
TEST_F(FilesTest, AFullDiskKeepsTheOldFileAndCloseSaysSo) {
    // The old text is 13 bytes long. With room for 10, the first case runs out before even that
    // length is reached, which is the hard one in place, where old bytes have been overwritten by
    // then. The last case shows that the limit alone does not make a save fail.
    const struct {
        const char* name;
        qsizetype length;
        long long bytesLeft;
        bool fits;
    } cases[] = {
        {"short text, the disk full before the old text's length", 40, 10, false},
        {"long text", 100000, 1000, false},
        {"text that fits", 40, 4096, true},
    };
    FolderItemPtr item = documents->Child("Progress.dat");
    for (const bool refusing : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(FolderKind(refusing)) + ", " + c.name);
            WriteBytes(item->Path(), "old contents\n");
            const QString text(c.length, QChar('n'));
            std::optional<ReadOnlyFolder> readOnly;
            if (refusing)
                readOnly.emplace(documents->Path());
            // An ASSERT cannot be used in a function that returns a value, so the outcome comes
            // back as a number: 1 for a Close that succeeded, 0 for one that failed, 2 when Create
            // gave nothing. A 2 matches neither expectation, so a failed Create is not mistaken
            // for a failed Close.
            const int closed = RunOnAFullDisk(c.bytesLeft, [&] {
                auto out = TextOutputStream::Create(item);
                if (!out) return 2;
                out->WriteLine(text);
                return out->Close() ? 1 : 0;
            });
            readOnly.reset();
            EXPECT_EQ(closed, c.fits ? 1 : 0);
            // A failed save must give back exactly the old bytes, with no part of the new text.
            EXPECT_EQ(ReadBytes(item->Path()), c.fits ? (text + TextOutputStream::LineEnd()).toUtf8() : "old contents\n");
            EXPECT_EQ(Entries(), QStringList({"Progress.dat"}));
        }
    }
}

TEST_F(FilesTest, AWriteThatFailsHalfWayKeepsTheOldFile) {
    FolderItemPtr item = documents->Child("progress.txt");
    WriteBytes(item->Path(), "old\n");
    // Counting a line end as one byte, the first line takes 6 of the 8 and leaves 2. The second
    // needs 6 and is refused; the third needs exactly 2.
    auto device = std::make_unique<FailingSaveFile>(item->Path(), 8);
    ASSERT_TRUE(device->open(QIODevice::WriteOnly));
    // The stream takes over the device, which must already be open. Going past Create is what lets
    // the test choose where the writes fail.
    TextOutputStream out(std::move(device));
    out.WriteLine("12345"); // 6 bytes go through
    out.WriteLine("67890"); // fails past the limit
    out.WriteLine("1");     // would fit again, but the file is already spoilt
    EXPECT_FALSE(out.Close());
    // A second Close must go on reporting the failure, not take the finished stream for a saved
    // one.
    EXPECT_FALSE(out.Close());
    EXPECT_EQ(ReadBytes(item->Path()), "old\n");
    EXPECT_EQ(Entries(), QStringList({"progress.txt"}));
}

TEST_F(FilesTest, DeleteRemovesTheFile) {
    FolderItemPtr item = documents->Child("gone.txt");
    WriteBytes(item->Path(), "x");
    EXPECT_TRUE(item->Exists());
    EXPECT_TRUE(item->Delete());
    EXPECT_FALSE(item->Exists());
    // Deleting a file that is already gone counts as a failure.
    EXPECT_FALSE(item->Delete());
}

TEST_F(FilesTest, OpenAsPictureGivesNothingForAnUnreadableFile) {
    FolderItemPtr item = documents->Child("broken.png");
    WriteBytes(item->Path(), "not a picture");
    // The result is null, not an empty picture, so callers can test the pointer.
    EXPECT_FALSE(item->OpenAsPicture());
    EXPECT_FALSE(documents->Child("absent.png")->OpenAsPicture());
}

TEST_F(FilesTest, OpenAsPictureShowsTheFileAsItWasWhenOpened) {
    // The picture is the file's content when it was opened, however late it is first drawn.
    QImage first(7, 5, QImage::Format_RGB32);
    first.fill(Qt::red);
    // One pixel of another colour makes the comparison cover more than a plain fill. The second
    // picture differs in size as well as colour, so a mix-up shows in Width and Height too.
    first.setPixel(3, 2, qRgb(0, 0, 255));
    QImage second(9, 9, QImage::Format_RGB32);
    second.fill(Qt::green);
    for (const char* name : {"picture.png", "picture.jpg"}) {
        SCOPED_TRACE(name);
        FolderItemPtr item = documents->Child(name);
        ASSERT_TRUE(first.save(item->Path(), nullptr, 100));
        // Read back from disk because JPEG is lossy even at quality 100: comparing with first
        // itself could fail for the .jpg round.
        const QImage expected(item->Path());
        const PicturePtr picture = item->OpenAsPicture();
        ASSERT_TRUE(picture);
        // The file is overwritten before the picture is first asked for its size or pixels, so one
        // that loaded late would show 9 by 9 in green.
        ASSERT_TRUE(second.save(item->Path()));
        EXPECT_EQ(picture->Width(), 7);
        EXPECT_EQ(picture->Height(), 5);
        EXPECT_EQ(picture->Image(), expected);
        ASSERT_TRUE(item->Delete());
        // Asked once more with the file gone, the picture must not need it.
        EXPECT_EQ(picture->Image(), expected);
    }
}

} // namespace
