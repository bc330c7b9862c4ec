// The customer's details in "Order.dat": written by every close of the order form, by each of
// its roads and at the end of the run, and restored when the form next opens.

#include <QFile>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>

#include "OrderFormFixture.h"
#include "app/App.h"
#include "questionnaire/TestWindow.h"
#include "support/FastTicks.h"
#include "support/FolderAtEveryYield.h"
#include "support/OrderServer.h"

namespace ordersubmittest {
namespace {

// Tests either put bytes in place with WriteSavedDetails and open the form, or fill the form,
// close it with CloseBy and read the file. The file has to be there before Form() first opens the
// window, because the opening is what restores it.
class SavedDetailsTest : public OrderFormTest {
protected:
    // FillForm's customer as saved: all but the security number.
    static QStringList FilledSavedFields() {
        QStringList fields = FilledCustomerFields();
        // Index 18 is the security number "321". Without it the 20 fields become 19, and the
        // e-mail address moves from index 19 to 18, as in SavedFieldsOf.
        fields.removeAt(18);
        return fields;
    }
    // What SavedFieldsOf gives for a form into which nothing was restored.
    static QStringList Blank() { return QStringList(19, QString()); }
    // What a line restores when its fifth field lacks its "~": "Mr", "Bob", "Smith", "7".
    static QStringList FirstFourRestored() {
        QStringList fields = Blank();
        fields[0] = "Mr";
        fields[1] = "Bob";
        fields[2] = "Smith";
        fields[3] = "7";
        return fields;
    }

    // The bytes go in as they are, so a caller enciphers the record and adds the line end itself.
    // The file is closed when the function returns, before any form opens.
    void WriteSavedDetails(const QByteArray& bytes) {
        ASSERT_TRUE(QDir().mkpath(folders.DocumentsPath()));
        QFile file(SavedDetailsPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    // Closes the form as its close road does, and waits until it has gone.
    static void CloseBy(const std::function<void(OrderWindow&)>& road) {
        // Form() gives the window that is already open, with what the test typed into it, and
        // opens one only if there is none.
        OrderWindow& w = Form();
        road(w);
        ASSERT_TRUE(ProcessEventsUntil([] { return !fw::ImplicitWindows::Get(QStringLiteral("Order.Order")); }));
        // Qt holds back deferred deletes while events are processed outside the loop they belong
        // to. Sending them here destroys the old window before the test goes on.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// The file holds 21 fields: the 19 of SavedFieldsOf, then the item charge and the delivery charge.
// The last reads "DeliveryCharge" until an order is placed, and "FREE" after the order for the
// paperback within the UK.
TEST_F(SavedDetailsTest, DetailsComeBackAfterEveryRoadOfClosing) {
    struct Road {
        const char* name;
        std::function<void(OrderWindow&)> close;
        const char* deliveryCharge; // field 21
    };
    const Road roads[] = {
        {"the cross button",
         [](OrderWindow& w) {
             // A click sent to a window that is not yet on the screen could be lost, and the form
             // would then stay open.
             ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
             const QPoint cross(w.Image1().Left() + 5, w.Image1().Top() + 5);
             QTest::mouseClick(w.windowHandle(), Qt::LeftButton, {}, cross);
         },
         "DeliveryCharge"},
        {"the close box", [](OrderWindow& w) { w.close(); }, "DeliveryCharge"},
        {"a close once an order has hidden the form",
         [this](OrderWindow& w) {
             OrderServer server;
             // The server lives only inside this lambda, which is long enough because the exchange
             // runs within the submit handler.
             ASSERT_EQ(server.Listen(ports.First(), OrderServer::Reply("ACK")), ports.First());
             ShowPaymentPage(w);
             boxes.Expect(QRegularExpression("^Thank you for placing your order"));
             fw::RunHandler([&] { w.Submit_MouseDown(w.Submit(), 0, 0); });
             ASSERT_FALSE(w.Visible());
             w.Close();
         },
         "FREE"},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        // A file left by the round before would let a road that saves nothing pass.
        QFile::remove(SavedDetailsPath());
        OrderWindow& w = Form();
        FillForm(w);
        // This address is not among the saved fields, and the reopened form has to show it empty.
        w.KindleEmail().SetText("ann@kindle.example");
        CloseBy(road.close);

        EXPECT_TRUE(OwnerOnly(SavedDetailsPath()));
        const QByteArray bytes = FileBytes(SavedDetailsPath());
        // The line end is the only newline because the cipher never yields code 10 as a
        // substitute, which is what lets the opening read the record as one line.
        EXPECT_EQ(bytes.count('\n'), 1);
        EXPECT_TRUE(bytes.endsWith('\n'));
        const QString saved = DecipheredLine(SavedDetailsPath());
        EXPECT_EQ(saved, Record(FilledSavedFields() << "ItemCharge" << road.deliveryCharge));
        EXPECT_FALSE(saved.contains("321")) << "the security number never reaches the file";

        OrderWindow& again = Form();
        ASSERT_NE(&again, &w);
        EXPECT_EQ(SavedFieldsOf(again), FilledSavedFields());
        EXPECT_EQ(again.CVV().Text(), QString());
        EXPECT_EQ(again.KindleEmail().Text(), QString());
        EXPECT_FALSE(again.OrderCheck1().Value());
        EXPECT_FALSE(again.Check1().Value());
        EXPECT_FALSE(again.SameAddress().Value()) << "the billing address differs";
        // Filling the fields from the file does not count as a change by the customer.
        EXPECT_EQ(again.Changed().Text(), QStringLiteral("No"));
        RemoveOrderWindow();
    }
}

TEST_F(SavedDetailsTest, AFormClosedWithNothingTypedIsSavedAsTheOpeningLeftIt) {
    // An earlier file, open to others, is replaced by an owner-only one.
    WriteSavedDetails("old");
    ASSERT_TRUE(QFile::setPermissions(SavedDetailsPath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                              QFileDevice::ReadGroup | QFileDevice::ReadOther));
    Form();
    CloseBy([](OrderWindow& w) { w.Close(); });
    // Nineteen empty fields leave nineteen "~" in a row, followed by the two charge texts. Nothing
    // of the "old" bytes has come back through the form.
    EXPECT_EQ(DecipheredLine(SavedDetailsPath()), QString(19, '~') + "ItemCharge~DeliveryCharge~");
    EXPECT_TRUE(OwnerOnly(SavedDetailsPath()));

    // However long the fields, one line.
    OrderWindow& w = Form();
    w.StreetName().SetText(QString(5000, 'x'));
    CloseBy([](OrderWindow& f) { f.Close(); });
    EXPECT_EQ(FileBytes(SavedDetailsPath()).count('\n'), 1);
    // The street alone takes 10,000 enciphered bytes, and the opening still has to read it whole.
    EXPECT_EQ(Form().StreetName().Text(), QString(5000, 'x'));
}

// The close enciphers the details before it starts the file: while the cipher yields, the
// Documents folder holds the old file alone, whole and not open. The run can end inside a yield,
// and a file open there stays half made.
TEST_F(SavedDetailsTest, NoFileIsOpenWhileTheCloseYields) {
    WriteSavedDetails("old\n");
    OrderWindow& w = Form();
    FillForm(w);
    {
        const FolderAtEveryYield watch(folders.DocumentsPath());
        w.Close();
        // Without a single look the next check would pass for want of anything to compare.
        EXPECT_GT(watch.Looks(), 0);
        EXPECT_TRUE(watch.Differences().isEmpty()) << watch.Differences().join(", ").toStdString();
    }
    // Read straight after Close(), with no events processed in between: the file has to be
    // complete when Close() returns.
    EXPECT_EQ(DecipheredLine(SavedDetailsPath()), Record(FilledSavedFields() << "ItemCharge" << "DeliveryCharge"));
}

TEST_F(SavedDetailsTest, TheOpeningRestoresTheTildeEndedFieldsInOrder) {
    // Indexes 9 to 11 are the billing house, street and town, compared with the delivery ones at 3
    // to 5 regardless of letter case. The post codes at 7 and 13 differ in this list and the next,
    // and the box is still ticked, so they take no part.
    QStringList inOtherCase = FilledSavedFields();
    inOtherCase[9] = "12";
    inOtherCase[10] = "MILL LANE";
    inOtherCase[11] = "kettlesby";
    QStringList otherPostCode = inOtherCase;
    otherPostCode[9] = "12";
    otherPostCode[10] = "Mill Lane";
    otherPostCode[11] = "Kettlesby";
    otherPostCode[13] = "YO1 1AA";
    // These fields have lists to choose from, yet a text outside the list has to come back
    // unchanged. This record also stops after 19 fields, which shows that the two charges are not
    // needed for a restore.
    QStringList unlisted = FilledSavedFields();
    unlisted[0] = "Dr";
    unlisted[8] = "Atlantis";
    unlisted[14] = "Narnia";
    unlisted[15] = "Amex";
    QStringList tildeInHouse = FilledSavedFields();
    tildeInHouse[3] = "12~14";
    // Read back, the house name is cut at its "~" and every later field moves one place on.
    QStringList shifted = FilledSavedFields();
    // Traced for "12~14": index 3 becomes "12", index 4 "14", and "Mill Lane" moves to 5. The
    // e-mail address would be the twentieth field and is dropped, so the expiry date "12/2026"
    // ends up in its place.
    shifted.insert(4, "14");
    shifted[3] = "12";
    shifted.removeLast();
    const QStringList firstFour = FirstFourRestored();

    // The lines end in a newline, in a carriage return and newline, or in nothing, and all three
    // have to read alike. In the last case the tags "a" and "z" lie outside "b" to "k", so the
    // line deciphers to nothing and the blank addresses count as the same.
    struct Case {
        const char* name;
        QByteArray line;
        QStringList restored;
        bool sameAddress;
    } const cases[] = {
        {"all 21 fields", Enciphered(Record(FilledSavedFields() << "ItemCharge" << "4.75")) + "\n",
         FilledSavedFields(), false},
        {"the fifth field without its \"~\"", Enciphered("Mr~Bob~Smith~7~Long Road") + "\n", firstFour, false},
        {"a \"~\" in the house name", Enciphered(Record(tildeInHouse << "ItemCharge" << "FREE")) + "\n", shifted,
         false},
        {"countries, title and card type that no list holds", Enciphered(Record(unlisted)) + "\n", unlisted, false},
        {"the delivery house, street and town in other letter case", Enciphered(Record(inOtherCase)), inOtherCase,
         true},
        {"the delivery house, street and town with another post code", Enciphered(Record(otherPostCode)) + "\r\n",
         otherPostCode, true},
        {"an empty file: the six compared fields are all empty", "", Blank(), true},
        {"pairs that match nothing", "a\x01z\x7F\n", Blank(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteSavedDetails(c.line);
        OrderWindow& w = Form();
        EXPECT_EQ(SavedFieldsOf(w), c.restored);
        EXPECT_EQ(w.SameAddress().Value(), c.sameAddress);
        EXPECT_EQ(w.Changed().Text(), QStringLiteral("No"));
        EXPECT_EQ(w.CVV().Text(), QString());
        // The next round needs a new opening, since a form that stays open would not read the new
        // file.
        RemoveOrderWindow();
    }
}

TEST_F(SavedDetailsTest, OnlyTheFirstLineIsReadAndAtMostTheStartOfIt) {
    // The longest details the form keeps: names and addresses as long as their capitals leave
    // them, the key filters' limits, the lists' longest entries, the longest e-mail address.
    QStringList longest;
    // Each field gets its own letter, "a" to "s", so a field restored in the wrong place shows up.
    for (int i = 0; i < 19; ++i) longest << QString(1001, QChar(u'a' + i));
    longest[0] = "Dame";
    longest[7] = longest[13] = "SW1A 1AA";
    longest[8] = longest[14] = "South Georgia and the South Sandwich Islands";
    longest[15] = "Mastercard";
    longest[16] = "4929123456781234";
    longest[17] = "12/2026";
    // 242 characters and the 12 of "@example.com" make 254.
    longest[18] = QString(242, 'e') + "@example.com";
    const QByteArray longestLine = Enciphered(Record(QStringList(longest) << "ItemCharge" << "DeliveryCharge"));
    // The record has 10,450 characters, two bytes each, so the line is 20,900 bytes long. The
    // check keeps the case meaningful should the fields above be shortened.
    ASSERT_GT(longestLine.size(), 20000);

    const QStringList filled = FilledSavedFields();
    const QByteArray filledLine = Enciphered(Record(QStringList(filled) << "ItemCharge" << "FREE"));
    QStringList other = filled;
    other[1] = "Bob";
    // The street's "~" comes after 100,015 characters, or 200,030 bytes. The cut therefore has to
    // fall beyond the 20,900 bytes of the longest details but before this point.
    QStringList hugeStreet = {"Mr", "Bob", "Smith", "7", QString(100000, 'x'), "Ely"};
    const QStringList firstFour = FirstFourRestored();

    // Where even the first field is cut, nothing is restored, and the empty addresses tick the
    // box. With four fields restored the delivery house is "7" and the billing house is empty, so
    // it stays clear.
    struct Case {
        const char* name;
        QByteArray bytes;
        QStringList restored;
        bool sameAddress;
    } const cases[] = {
        {"the longest details the form keeps", longestLine + "\n", longest, false},
        {"a second line of megabytes", filledLine + "\n" + QByteArray(4 << 20, '\xFF'), filled, false},
        {"a second line with other details", filledLine + "\r\n" + Enciphered(Record(other)) + "\n", filled, false},
        // The first line is cut: the field that runs past the cut has no "~" there.
        {"a first field of a million characters", Enciphered(QString(1000000, 'x') + "~" + Record(filled)), Blank(),
         true},
        {"a fifth field of 100,000 characters", Enciphered(Record(hugeStreet)) + "\n", firstFour, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteSavedDetails(c.bytes);
        OrderWindow& w = Form();
        EXPECT_EQ(SavedFieldsOf(w), c.restored);
        EXPECT_EQ(w.SameAddress().Value(), c.sameAddress);
        EXPECT_EQ(w.Changed().Text(), QStringLiteral("No"));
        RemoveOrderWindow();
    }
}

TEST_F(SavedDetailsTest, ARestoredDeliveryCountrySetsTheDeliveryRow) {
    QStringList france = FilledSavedFields();
    france[8] = "France";
    WriteSavedDetails(Enciphered(Record(france)) + "\n");
    OrderWindow& w = Form();
    // The restored country has to work through to the price shown, as a choice made by hand would.
    // Checking only the country's text would miss a row left at its old price.
    EXPECT_EQ(w.OrderPrice3().Caption(), QStringLiteral("\u00A33.80"));
    EXPECT_EQ(w.Changed().Text(), QStringLiteral("No")) << "the opening ends unchanged";
}

TEST_F(SavedDetailsTest, WithoutAUsableFileTheFormOpensAndClosesAsUsualAndSaysNothing) {
    struct Case {
        const char* name;
        std::function<void()> spoil;
    } const cases[] = {
        {"no Documents folder can be had",
         [this] {
             // A plain file stands where the parent folder should be, so no folder can be made
             // below it.
             QFile blocker(folders.DefaultFolderPath() + ".file");
             ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
             fw::SetDocumentsFolder(blocker.fileName() + "/Documents");
         }},
        {"Order.dat cannot be read or written", [this] { ASSERT_TRUE(QDir().mkpath(SavedDetailsPath())); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case points the program at an impossible folder. This brings back the usual
        // one, so that the second case fails only for its own reason: a folder named "Order.dat"
        // cannot be opened as a file.
        fw::SetDocumentsFolder(folders.DocumentsPath());
        c.spoil();
        OrderWindow& w = Form();
        EXPECT_EQ(SavedFieldsOf(w), Blank());
        // This tells a missing restore from an empty one: an empty file that can be read ticks the
        // box, because its blank addresses match.
        EXPECT_FALSE(w.SameAddress().Value()) << "no restore ran";
        FillForm(w);
        CloseBy([](OrderWindow& f) { f.Close(); });
        EXPECT_TRUE(Form().Visible()) << "and the next opening works";
        // The filled details could not be saved, so the new form starts blank.
        EXPECT_EQ(SavedFieldsOf(Form()), Blank());
        RemoveOrderWindow();
    }
    EXPECT_TRUE(boxes.Shown().isEmpty());
}

TEST_F(SavedDetailsTest, EndingTheRunSavesTheFormOpenOrHidden) {
    struct Case {
        const char* name;
        std::function<void()> end;
    } const cases[] = {
        {"the form hidden, the questionnaire closed",
         [] {
             // The leading colons in the next call are needed: inside a test body the plain name
             // means the gtest base class, not the function that gives the questionnaire.
             Order().Hide();
             ::Test().Close();
         }},
        {"the form on view when the event loop is ended", [] { QCoreApplication::exit(0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(SavedDetailsPath());
        // Starts as true so that the check after the run also fails if the callback never ran.
        bool closedInTheLoop = true;
        QObject callbacks; // ends the deferred ending with the case, should the loop not have run it
        const int status = app::RunProgram([&] {
            app::MakeDefaultView();
            FillForm(Order());
            // Qt ignores an exit asked for before its event loop runs, so the ending waits for the
            // loop's first turn, when the form is already filled.
            QTimer::singleShot(0, &callbacks, [&] {
                c.end();
                // Noted while the loop still runs: a form present here can only have been saved
                // afterwards, by the ending of the run itself.
                closedInTheLoop = !fw::ImplicitWindows::Get(QStringLiteral("Order.Order"));
            });
        });
        EXPECT_EQ(status, 0);
        EXPECT_FALSE(closedInTheLoop) << "the form was still there when the loop ended";
        // Deciphering needs Module1's tables, which are allocated anew once the run is over.
        // TearDown releases them again.
        Module1::AllocateTables();
        EXPECT_EQ(DecipheredLine(SavedDetailsPath()), Record(FilledSavedFields() << "ItemCharge" << "DeliveryCharge"));
        EXPECT_TRUE(OwnerOnly(SavedDetailsPath()));
    }
}

} // namespace
} // namespace ordersubmittest
