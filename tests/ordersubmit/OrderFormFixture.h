#pragma once
// An opened order form for a test: folders in temporary places, the pictures from the built
// bundle, the order server at 127.0.0.1 on ports where nothing else listens, a fixed clock,
// Module1's tables allocated and message boxes scripted. Ways to fill the form as a customer
// would leave it, and to read back what the program wrote or sent, deciphered with its own table.

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include "bank/Module1.h"
#include "framework/Application.h"
#include "framework/Date.h"
#include "framework/Files.h"
#include "framework/Window.h"
#include "order/OrderWindow.h"
#include "ordersubmit/OrderSubmit.h"
#include "support/Bundle.h"
#include "support/Clocks.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/TempFolders.h"
#include "support/TempSettings.h"

#include "CipherFixture.h"
#include "OrderPorts.h"

namespace ordersubmittest {

// Processes events until `done` holds, for at most a few seconds of real time.
template <class F>
bool ProcessEventsUntil(F done) {
    return QTest::qWaitFor(done, 5000);
}

// Each field followed by "~", as the program writes its records.
inline QString Record(const QStringList& fields) {
    QString record;
    for (const QString& field : fields) record += field + "~";
    return record;
}

// The program's own cipher, as the reader of its orders and files holds it.
inline QByteArray Enciphered(const QString& text) {
    Module1::Load_Encryption_Fonts();
    return Module1::EncryptData(text);
}
inline QString Deciphered(const QByteArray& bytes) {
    Module1::Load_Encryption_Fonts();
    return Module1::DecryptData(bytes);
}

// The record inside an order frame, deciphered; empty when the bytes are not one whole frame.
inline QString RecordOfFrame(const QByteArray& frame) {
    if (!frame.startsWith("KTE-*") || !frame.endsWith("**") || frame.size() < 7 || (frame.size() - 7) % 2 != 0)
        return {};
    return Deciphered(frame.mid(5, frame.size() - 7));
}

// A file's bytes; empty when absent.
inline QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The deciphered first line of a file that the program wrote as one enciphered line.
inline QString DecipheredLine(const QString& path) {
    QByteArray bytes = FileBytes(path);
    if (bytes.endsWith("\n")) bytes.chop(1);
    return Deciphered(bytes);
}

inline bool OwnerOnly(const QString& path) {
    return QFileInfo(path).permissions() == (QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                            QFileDevice::ReadUser | QFileDevice::WriteUser);
}

// The 19 fields of the saved details as the form shows them, in the file's order.
inline QStringList SavedFieldsOf(const OrderWindow& w) {
    return {w.NameTitle().Text(),     w.FirstName().Text(),     w.Surname().Text(),     w.HouseNumName().Text(),
            w.StreetName().Text(),    w.Town().Text(),          w.County().Text(),      w.PostCode().Text(),
            w.Country().Text(),       w.HouseNumName2().Text(), w.StreetName2().Text(), w.Town2().Text(),
            w.County2().Text(),       w.PostCode2().Text(),     w.Country2().Text(),    w.CardType().Text(),
            w.CardNumber().Text(),    w.ExpiryDate().Text(),    w.EmailAddress().Text()};
}

// 5 March 2011, 14:07:09: the clock of every test here.
inline QDateTime TestNow() { return QDateTime(QDate(2011, 3, 5), QTime(14, 7, 9)); }

class OrderFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        RemoveOrderWindow();
        fw::SetExecutablePath(BundleExecutable());
        Module1::AllocateTables();
        Module1::Platform = QStringLiteral("Linux");
    }
    void TearDown() override {
        RemoveOrderWindow();
        Module1::ReleaseTables();
        fw::SetExecutablePath(QString());
    }

    // The order form through its accessor, opened (and shown) at the first use.
    static OrderWindow& Form() { return Order(); }

    // Page 1 and the payment page as a customer leaves them for an order that passes every check:
    // the paperback within the UK.
    static void FillForm(OrderWindow& w) {
        w.NameTitle().SetText(QStringLiteral("Mrs"));
        w.FirstName().SetText(QStringLiteral("Ann"));
        w.Surname().SetText(QStringLiteral("Hollis"));
        w.HouseNumName().SetText(QStringLiteral("12"));
        w.StreetName().SetText(QStringLiteral("Mill Lane"));
        w.Town().SetText(QStringLiteral("Kettlesby"));
        w.County().SetText(QStringLiteral("North Yorkshire"));
        w.PostCode().SetText(QStringLiteral("YO62 4HT"));
        w.Country().SetText(QStringLiteral("United Kingdom"));
        w.HouseNumName2().SetText(QStringLiteral("3"));
        w.StreetName2().SetText(QStringLiteral("Bank Street"));
        w.Town2().SetText(QStringLiteral("Malton"));
        w.County2().SetText(QString());
        w.PostCode2().SetText(QStringLiteral("YO17 7AA"));
        w.Country2().SetText(QStringLiteral("United Kingdom"));
        w.OrderCheck1().SetValue(true);
        w.OrderCheck2().SetValue(false);
        w.CardType().SetText(QStringLiteral("Visa"));
        w.CardNumber().SetText(QStringLiteral("4929123456781234"));
        w.ExpiryDate().SetText(QStringLiteral("12/2026"));
        w.CVV().SetText(QStringLiteral("321"));
        w.EmailAddress().SetText(QStringLiteral("ann@hollis.example"));
        w.Check1().SetValue(true);
    }

    // The next button's click, which brings the payment page into view once page 1 passes.
    static void ShowPaymentPage(OrderWindow& w) {
        ASSERT_TRUE(fw::RunHandler([&] { w.ONextButton_MouseDown(w.ONextButton(), 0, 0); }));
        ASSERT_FALSE(w.OrderPanel1().Visible()) << "page 1 passes its checks";
    }

    // The 20 fields of FillForm's customer, in the order record's order (the record adds the
    // items and the delivery charge).
    static QStringList FilledCustomerFields() {
        return {"Mrs",      "Ann",         "Hollis",         "12",     "Mill Lane", "Kettlesby",  "North Yorkshire",
                "YO62 4HT", "United Kingdom", "3",           "Bank Street", "Malton", "",        "YO17 7AA",
                "United Kingdom", "Visa", "4929123456781234", "12/2026", "321",     "ann@hollis.example"};
    }

    QString SavedDetailsPath() const { return folders.DocumentsPath() + "/Order.dat"; }
    // The order files written, by name.
    QStringList OrderFiles() const {
        return QDir(folders.DefaultFolderPath()).entryList({QStringLiteral("*.ord")}, QDir::Files, QDir::Name);
    }
    QString OrderFilePath(const QString& name) const { return folders.DefaultFolderPath() + "/" + name; }

    FixedClock clock{TestNow()};
    TempFolders folders;
    TempSettings settings{{QStringLiteral("OrderServerAddress"), QStringLiteral("127.0.0.1")}};
    OrderPorts ports;
    ScriptedMessageBoxes boxes;
};

} // namespace ordersubmittest
