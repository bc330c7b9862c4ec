/*
 * Checks that two settings are taken from an INI file where it holds them and are built-in values
 * otherwise. The fixture writes a text to a temporary folder and points the settings at it with
 * SetSettingsFile. The last test compares the shipped file with the built-in values, then sets the
 * program's path instead, so that the file is found from there. Both paths outlive a test, so the
 * fixture resets them afterwards.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include "framework/Files.h"
#include "framework/Settings.h"
#include "support/Bundle.h"

using namespace fw;

namespace {

const QString kBuiltInAddress = QStringLiteral("127.0.0.1");
const QString kBuiltInDomain = QStringLiteral("ebooks.quorrinpublishing.example");


class SettingsTest : public ::testing::Test {
protected:
    // Runs even after a failed ASSERT, which merely returns from the test body, so the next test
    // does not inherit a path into this test's folder. The folder itself goes after this body,
    // when the members are destroyed.
    ~SettingsTest() override {
        SetSettingsFile(QString());
        SetExecutablePath(QString());
    }

    // Points the settings at a new file holding `text`; gives its path.
    QString UseFile(const QByteArray& text) {
        // The counter gives a new name per call (Settings1.ini, Settings2.ini), so a case never
        // meets the file of the case before it.
        const QString path = folder.filePath(QStringLiteral("Settings%1.ini").arg(++files));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_EQ(file.write(text), text.size());
        file.close();
        SetSettingsFile(path);
        return path;
    }

    QTemporaryDir folder;
    int files = 0;
};

TEST_F(SettingsTest, EachValueComesFromTheFileOrElseIsBuiltIn) {
    // A row with one key shows that the missing key falls back on its own. In the last row the
    // length 8 is given because the text starts with a null byte, at which a plain literal would
    // end.
    struct Case {
        const char* name;
        QByteArray text;
        QString address;
        QString domain;
    } const cases[] = {
        {"both keys", "[General]\nOrderServerAddress=192.0.2.7\nApprovedSenderDomain=mail.example.org\n", "192.0.2.7",
         "mail.example.org"},
        {"keys outside any section", "OrderServerAddress=orders.example.net\n", "orders.example.net", kBuiltInDomain},
        {"only the domain", "[General]\nApprovedSenderDomain=books.example\n", kBuiltInAddress, "books.example"},
        {"other keys only", "[General]\nSomethingElse=1\n", kBuiltInAddress, kBuiltInDomain},
        {"empty file", "", kBuiltInAddress, kBuiltInDomain},
        {"not a settings file", QByteArray("\x00\xff\xfe[[[=\n", 8), kBuiltInAddress, kBuiltInDomain},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseFile(c.text);
        EXPECT_EQ(Settings::OrderServerAddress(), c.address);
        EXPECT_EQ(Settings::ApprovedSenderDomain(), c.domain);
    }

    SetSettingsFile(folder.filePath(QStringLiteral("absent.ini")));
    EXPECT_EQ(Settings::OrderServerAddress(), kBuiltInAddress);
    EXPECT_EQ(Settings::ApprovedSenderDomain(), kBuiltInDomain);
}

TEST_F(SettingsTest, TheFileIsReadAgainAtEachUse) {
    const QString path = UseFile("[General]\nOrderServerAddress=192.0.2.1\n");
    EXPECT_EQ(Settings::OrderServerAddress(), "192.0.2.1");
    // Writes to the same path without another SetSettingsFile, so a value remembered from the
    // first read would fail the next check.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("[General]\nOrderServerAddress=198.51.100.22\n");
    file.close();
    EXPECT_EQ(Settings::OrderServerAddress(), "198.51.100.22");
    QFile::remove(path);
    EXPECT_EQ(Settings::OrderServerAddress(), kBuiltInAddress);
}

TEST_F(SettingsTest, TheBundleShipsTheBuiltInValues) {
    const QString shipped = BundleFolder() + "/Resources/Settings.ini";
    ASSERT_TRUE(QFile::exists(shipped)) << "no settings file in the bundle at " << shipped.toStdString();
    const QSettings file(shipped, QSettings::IniFormat);
    EXPECT_EQ(file.value(QStringLiteral("OrderServerAddress")).toString(), kBuiltInAddress);
    EXPECT_EQ(file.value(QStringLiteral("ApprovedSenderDomain")).toString(), kBuiltInDomain);

    // Without the seam the program finds the file in the Resources folder beside its bin folder.
    QTemporaryDir copy;
    ASSERT_TRUE(QDir().mkpath(copy.filePath("bin")) && QDir().mkpath(copy.filePath("Resources")));
    ASSERT_TRUE(QFile::copy(shipped, copy.filePath("Resources/Settings.ini")));
    // The temporary QSettings writes its change to disk when it is destroyed at the end of this
    // statement, before the settings are read below.
    QSettings(copy.filePath("Resources/Settings.ini"), QSettings::IniFormat)
        .setValue(QStringLiteral("ApprovedSenderDomain"), QStringLiteral("copy.example"));
    // No file is created at this path; its place in bin is enough to lead to Resources. The
    // changed domain proves that the copy is read and not the built-in value.
    SetExecutablePath(copy.filePath("bin/OrvanelRelationshipTest"));
    EXPECT_EQ(Settings::ApprovedSenderDomain(), "copy.example");
    EXPECT_EQ(Settings::OrderServerAddress(), kBuiltInAddress);

    QFile::remove(copy.filePath("Resources/Settings.ini"));
    EXPECT_EQ(Settings::ApprovedSenderDomain(), kBuiltInDomain);
}

} // namespace
