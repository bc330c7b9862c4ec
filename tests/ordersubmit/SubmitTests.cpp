// The submit button: the payment page's checks, the order record that reaches the order server,
// the local order file, every way the server can answer, and what the form shows afterwards.

#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <set>

#include "OrderFormFixture.h"
#include "framework/Text.h"
#include "support/FastTicks.h"
#include "support/MadeInput.h"
#include "support/OrderServer.h"

using namespace std::chrono_literals;

namespace ordersubmittest {
namespace {

// Takes the line break as a parameter because the program chooses it by platform; two of them
// leave an empty line between the sentences.
QString SuccessMessage(const QString& cr) {
    return "Thank you for placing your order for Orvanel." + cr + cr +
           "Your order will be processed and if the card details provided are valid, will be despatched within "
           "two working days.";
}

QString FailureMessage(const QString& cr) {
    return "Your order could not be submitted" + cr + cr +
           "If your firewall asked you if you wanted to exclude this program from blocking then you should do "
           "that.  Alternatively, you can try again later.";
}

const QString kCrLf = QStringLiteral("\r\n");

// Starts each test on the payment page of a form that would pass every check, so that a test
// changes just what it is about. The tests call the handler directly, except where the delivery of
// a real click matters.
class SubmitTest : public OrderFormTest {
protected:
    void SetUp() override {
        // The base comes first, as it sets the clock and tables that the form works with. Filling
        // has to precede ShowPaymentPage, which asserts that page 1 passes its checks.
        OrderFormTest::SetUp();
        w = &Form();
        FillForm(*w);
        ShowPaymentPage(*w);
    }

    // One click on Submit, run as the framework runs a handler.
    void ClickSubmit() {
        ASSERT_TRUE(fw::RunHandler([this] { w->Submit_MouseDown(w->Submit(), 0, 0); }));
    }
    // The same on ticks that run fast, standing still while the socket is connected and the
    // server has yet to give its answer to its `connections`-th connection.
    void ClickSubmitOnFastTicks(const OrderServer& server, int connections = 1) {
        // The count is cumulative for the server, so a second attempt on the same server has to
        // wait for two settled connections. While no connection stands the ticks run on, which
        // lets the ports be tried quickly.
        FastTicks ticks([&] { return w->OrderSocket().IsConnected() && !server.Settled(connections); });
        ClickSubmit();
    }

    // The record of FillForm's customer with the paperback, delivered within the UK.
    static QString PaperbackRecord() {
        // Twenty customer fields, the items and the delivery charge make 22. An item is its name,
        // ":", its price and "^"; this record has 199 characters, so its frame has 405 bytes.
        return Record(FilledCustomerFields() << "Pellory pb:9.99^" << "FREE");
    }
    // Comparing a received frame with this one relies on the cipher giving the same bytes whenever
    // it is given the same text.
    static QByteArray FrameOf(const QString& record) { return "KTE-*" + Enciphered(record) + "**"; }

    // Not owned: the form belongs to its accessor and is removed by the base's TearDown. The
    // pointer stays good while the form is merely hidden, but not once it has closed.
    OrderWindow* w = nullptr;
};

TEST_F(SubmitTest, EachCheckStopsTheClickWithItsMessageAndNothingElse) {
    struct Case {
        const char* name;
        std::function<void(OrderWindow&)> change;
        const char* message;
    };
    auto expiry = [](const char* text) { return [text](OrderWindow& f) { f.ExpiryDate().SetText(text); }; };
    const Case cases[] = {
        {"no card type, and everything after it wrong too",
         [](OrderWindow& f) {
             f.CardType().SetText("");
             f.CardNumber().SetText("");
             f.ExpiryDate().SetText("");
             f.CVV().SetText("");
             f.EmailAddress().SetText("");
             f.Check1().SetValue(false);
         },
         "Please select a valid card payment type"},
        {"a card number of 15 digits", [](OrderWindow& f) { f.CardNumber().SetText("492912345678123"); },
         "Please enter a valid debit or credit card number"},
        {"a card number of 17 digits", [](OrderWindow& f) { f.CardNumber().SetText("49291234567812345"); },
         "Please enter a valid debit or credit card number"},
        {"an expiry of seven digits without a slash", expiry("1202026"),
         "Please enter a valid card expiry date in the format MM/YYYY"},
        {"an expiry of 12/26", expiry("12/26"), "Please enter a valid card expiry date in the format MM/YYYY"},
        {"an expiry month of 13", expiry("13/2026"), "Please enter a valid month from 01 to 12 in the card expiry date"},
        {"an expiry month of 00", expiry("00/2026"), "Please enter a valid month from 01 to 12 in the card expiry date"},
        {"an expiry year of 2017", expiry("12/2017"), "Please enter a valid year from 2018 in the card expiry date"},
        {"an expiry of 01/2018 passes, whatever the date; then a CVV of two digits",
         [](OrderWindow& f) {
             f.ExpiryDate().SetText("01/2018");
             f.CVV().SetText("32");
         },
         "Please enter a valid CVV security number (from the back of your card)"},
        {"an e-mail address of 6 characters with an at sign and a full stop",
         [](OrderWindow& f) { f.EmailAddress().SetText("a@b.cd"); }, "Please enter a valid email address"},
        {"an e-mail address of 11 characters without a full stop",
         [](OrderWindow& f) { f.EmailAddress().SetText("ann@example"); }, "Please enter a valid email address"},
        {"an e-mail address without an at sign",
         [](OrderWindow& f) { f.EmailAddress().SetText("ann.hollis.example"); }, "Please enter a valid email address"},
        {"the terms unticked, everything else right with an e-mail address of 8 characters",
         [](OrderWindow& f) {
             f.EmailAddress().SetText("ab@cd.ef");
             f.Check1().SetValue(false);
         },
         "Please tick the box to indicate that you have read the terms and conditions"},
    };
    OrderServer server;
    ASSERT_EQ(server.Listen(ports.First(), OrderServer::Reply("ACK")), ports.First());
    // A failed check leaves the line break as the click set it, on "Mac" too.
    Module1::Platform = QStringLiteral("Mac");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FillForm(*w);
        c.change(*w);
        w->Changed().SetText("Yes");
        boxes.Expect(QString::fromUtf8(c.message));
        ClickSubmit();
        EXPECT_TRUE(boxes.AllShown());
        EXPECT_EQ(boxes.Boxes().size(), size_t(&c - cases + 1)) << "one message a click";
        EXPECT_FALSE(w->SubmitPanel().Visible());
        EXPECT_EQ(w->DeliveryCharge().Caption(), QStringLiteral("DeliveryCharge"));
        EXPECT_EQ(w->Changed().Text(), QStringLiteral("Yes"));
        EXPECT_EQ(Module1::CR, kCrLf);
        EXPECT_TRUE(w->Visible());
    }
    EXPECT_TRUE(OrderFiles().isEmpty()) << "no order file";
    QCoreApplication::processEvents();
    EXPECT_TRUE(server.Connections().empty()) << "no server contacted";
}

TEST_F(SubmitTest, TheServerReceivesTheFormsTwentyTwoFieldsInOneFrame) {
    struct Case {
        const char* name;
        bool paperback, ebook;
        const char* country;
        const char* house;
        const char* email;
        const char* items;
        const char* delivery;
    } const cases[] = {
        {"paperback and e-book within the UK", true, true, "United Kingdom", "12", "ann@hollis.example",
         "Pellory pb:9.99^Pellory eb:6.99^", "FREE"},
        {"the e-book alone to France", false, true, "France", "12", "ann@hollis.example", "Pellory eb:6.99^",
         "3.80"},
        {"both items unticked on the payment page, to Ireland", false, false, "Ireland", "12",
         "ann@hollis.example", "", "4.75"},
        {"a \"~\" in the house name and in the e-mail address goes as it is", true, false, "United Kingdom",
         "12~14", "ann~h@hollis.example", "Pellory pb:9.99^", "FREE"},
    };
    OrderServer server;
    ASSERT_EQ(server.Listen(ports.First(), OrderServer::ReplyAfterFrame("ACK")), ports.First());
    int sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FillForm(*w);
        w->OrderCheck1().SetValue(c.paperback);
        w->OrderCheck2().SetValue(c.ebook);
        w->Country().SetText(c.country);
        w->HouseNumName().SetText(c.house);
        w->EmailAddress().SetText(c.email);
        w->KindleEmail().SetText("ann@kindle.example");
        QStringList fields = FilledCustomerFields();
        fields[3] = c.house;
        fields[8] = c.country;
        fields[19] = c.email;
        const QString record = Record(fields << c.items << c.delivery);

        boxes.Expect(SuccessMessage(kCrLf));
        ClickSubmit();
        ++sent;
        EXPECT_TRUE(boxes.AllShown());
        EXPECT_FALSE(w->Visible()) << "hidden after the order";
        EXPECT_EQ(w->DeliveryCharge().Caption(), QString::fromUtf8(c.delivery));
        EXPECT_EQ(w->Changed().Text(), QStringLiteral("No"));
        ASSERT_TRUE(server.WaitUntilClosedByPeer(sent));
        const QByteArray received = server.Connections()[size_t(sent - 1)].received;
        EXPECT_EQ(received.size(), 2 * record.size() + 7);
        EXPECT_EQ(received, FrameOf(record)) << "prefix, two bytes a character, suffix";
        EXPECT_EQ(RecordOfFrame(received), record);
        w->Show();
    }
    EXPECT_EQ(server.Connections().size(), std::size(cases));
}

TEST_F(SubmitTest, EveryAttemptLeavesAnOwnerOnlyOrderFileWithTheLastFourCardDigits) {
    // No server: the attempt fails, and its order file is written all the same.
    boxes.Expect(FailureMessage(kCrLf));
    ClickSubmit();
    EXPECT_TRUE(w->Visible()) << "the form stays for another try";
    ASSERT_EQ(OrderFiles().size(), 1);

    OrderServer server;
    ASSERT_EQ(server.Listen(ports.First(), OrderServer::Reply("ACK")), ports.First());
    boxes.Expect(SuccessMessage(kCrLf));
    ClickSubmit();
    EXPECT_TRUE(boxes.AllShown());

    const QStringList files = OrderFiles();
    ASSERT_EQ(files.size(), 2) << "a new order number for the second attempt in the same second";
    QStringList copy = FilledCustomerFields() << "Pellory pb:9.99^" << "FREE";
    copy[16] = "1234";
    copy[18] = "";
    for (const QString& name : files) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(QRegularExpression("^KTE-05032011140709" "1234" "[0-9]{7}\\.ord$").match(name).hasMatch());
        const QByteArray bytes = FileBytes(OrderFilePath(name));
        EXPECT_EQ(bytes.count('\n'), 1);
        EXPECT_TRUE(bytes.endsWith('\n'));
        EXPECT_EQ(DecipheredLine(OrderFilePath(name)), Record(copy));
        EXPECT_TRUE(OwnerOnly(OrderFilePath(name)));
    }
}

TEST_F(SubmitTest, AnOrderFileThatCannotBeWrittenIsSkippedSilently) {
    // The default folder cannot be made: a file stands where it would be.
    ASSERT_TRUE(QDir().mkpath(folders.DocumentsPath()));
    QFile blocker(folders.DocumentsPath() + "/not-a-folder");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    fw::SetDefaultFolder(blocker.fileName() + "/AppData");

    OrderServer server;
    ASSERT_EQ(server.Listen(ports.First(), OrderServer::Reply("ACK")), ports.First());
    boxes.Expect(SuccessMessage(kCrLf));
    ClickSubmit();
    EXPECT_TRUE(boxes.AllShown());
    EXPECT_EQ(boxes.Boxes().size(), 1u) << "nothing but the outcome";
    ASSERT_TRUE(server.WaitUntilClosedByPeer(1));
    EXPECT_EQ(RecordOfFrame(server.Connections()[0].received), PaperbackRecord());
}

TEST_F(SubmitTest, EachWayOfTheServerGivesItsOutcomeAndMessage) {
    OrderServer::Answer slowReader = OrderServer::ReplyAfterFrame("ACK");
    slowReader.readChunk = 16;
    slowReader.readPause = 1ms;
    struct Case {
        const char* name;
        quint16 port;
        OrderServer::Answer answer;
        bool placed;
        bool readsFrame; // reads until the program closes the connection
    } const cases[] = {
        {"ACK at once", ports.First(), OrderServer::Reply("ACK"), true, true},
        {"ACK inside a longer text", ports.First(), OrderServer::Reply("Order 4711 received: ACK\r\n"), true, true},
        {"AC, then K a moment later", ports.First(), OrderServer::Pieces({"AC", "K"}, 30ms), true, true},
        {"only the last port listening", ports.Last(), OrderServer::Reply("ACK"), true, true},
        {"reading the frame slowly, then ACK", ports.First(), slowReader, true, true},
        {"never answering", ports.First(), OrderServer::NoAnswer(), false, true},
        {"accepting and closing at once", ports.First(), OrderServer::HangUp(), false, false},
        {"answering without ACK", ports.First(), OrderServer::ReplyAfterFrame("NAK: card declined"), false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OrderServer server;
        ASSERT_EQ(server.Listen(c.port, c.answer), c.port);
        w->Show();
        boxes.Expect(c.placed ? SuccessMessage(kCrLf) : FailureMessage(kCrLf));
        ClickSubmitOnFastTicks(server);
        EXPECT_TRUE(boxes.AllShown());
        EXPECT_EQ(w->Visible(), !c.placed) << "hidden after an order, kept after a failure";
        EXPECT_FALSE(w->SubmitPanel().Visible());
        EXPECT_EQ(w->Changed().Text(), QStringLiteral("No"));
        ASSERT_EQ(server.Connections().size(), 1u);
        EXPECT_EQ(server.ConnectionsOn(c.port), 1);
        if (c.readsFrame) {
            ASSERT_TRUE(server.WaitUntilClosedByPeer(1));
            EXPECT_EQ(server.Connections()[0].received, FrameOf(PaperbackRecord()));
        }
    }
}

TEST_F(SubmitTest, OnMacTheMessagesSeparateTheirSentencesByTwoLineFeeds) {
    struct Case {
        const char* platform;
        bool serverListening;
        QString message;
        QString lineBreakAfter;
    } const cases[] = {
        {"Mac", true, SuccessMessage("\n"), "\n"},
        {"Mac", false, FailureMessage("\n"), "\n"},
        {"Windows", true, SuccessMessage(kCrLf), kCrLf},
        {"Linux", false, FailureMessage(kCrLf), kCrLf},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.platform) + (c.serverListening ? ", placed" : ", not placed"));
        OrderServer server;
        if (c.serverListening) {
            ASSERT_EQ(server.Listen(ports.First(), OrderServer::Reply("ACK")), ports.First());
        }
        Module1::Platform = c.platform;
        Module1::CR = "\n";
        w->Show();
        boxes.Expect(c.message);
        ClickSubmit();
        EXPECT_TRUE(boxes.AllShown());
        EXPECT_EQ(Module1::CR, c.lineBreakAfter);
    }
}

TEST_F(SubmitTest, ShownAgainAfterAnOrderTheFormPlacesASecondOrder) {
    OrderServer server;
    ASSERT_EQ(server.Listen(ports.First(), OrderServer::Reply("ACK")), ports.First());
    boxes.Expect(SuccessMessage(kCrLf));
    ClickSubmit();
    ASSERT_FALSE(w->Visible());

    OrderWindow& again = Form();
    ASSERT_EQ(&again, w) << "the hidden form is still the one";
    again.Show();
    EXPECT_EQ(again.CardNumber().Text(), QStringLiteral("4929123456781234")) << "every entry kept";
    boxes.Expect(SuccessMessage(kCrLf));
    ClickSubmit();
    EXPECT_TRUE(boxes.AllShown());
    ASSERT_TRUE(server.WaitUntilClosedByPeer(2));
    EXPECT_EQ(server.Connections().size(), 2u) << "each order connects anew";
    EXPECT_EQ(server.Connections()[1].received, FrameOf(PaperbackRecord()));
    EXPECT_EQ(OrderFiles().size(), 2);
}

// Clicks made during the exchange wait in the queue; the failure message's box stands over the
// form when they are handled, so they go nowhere: three more on Submit, and one on Cancel.
TEST_F(SubmitTest, ASecondClickOnSubmitDuringTheExchangePlacesNoSecondOrder) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    boxes.StandOnScreen();
    ManualInputClock input;
    input.Calibrate(*w);
    fw::Canvas& submit = w->Submit();
    // The first attempt fails, so the form stays on view for a second click to land on.
    OrderServer server;
    ASSERT_EQ(server.Listen(ports.First(), OrderServer::ReplyAfterFrame("NAK")), ports.First());
    bool clickedDuringTheExchange = false;
    QObject callbacks; // ends the deferred click with the test, should it not have run
    QTimer::singleShot(0, &callbacks, [&] {
        clickedDuringTheExchange = fw::HandlerRunning();
        for (fw::Canvas* button : {&submit, &submit, &submit, &w->Image1()}) {
            input.now += 100;
            PostClick(*button, input.now);
        }
        input.now += 100;
    });
    boxes.Expect(FailureMessage(kCrLf));
    {
        // The exchange waits for the answer until the second click has been made.
        FastTicks ticks([&] {
            return w->OrderSocket().IsConnected() && (!server.Settled(1) || !clickedDuringTheExchange);
        });
        QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {}, CentreInWindow(submit));
    }
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    ASSERT_TRUE(clickedDuringTheExchange);
    EXPECT_TRUE(boxes.AllShown());
    EXPECT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(server.Connections().size(), 1u);
    EXPECT_EQ(OrderFiles().size(), 1);
    EXPECT_TRUE(w->Visible()) << "the form stays for another try";

    // The same click made once the first has ended is a second attempt.
    boxes.Expect(FailureMessage(kCrLf));
    {
        FastTicks ticks([&] { return w->OrderSocket().IsConnected() && !server.Settled(2); });
        input.now += 100;
        PostClick(submit, input.now);
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(boxes.AllShown());
    EXPECT_EQ(server.Connections().size(), 2u);
}

// What the customer types while the order waits, with the caret at the end of the e-mail
// address, is in that field once the failure's box has been answered.
TEST_F(SubmitTest, KeysTypedDuringASubmissionThatFailsReachTheFieldAfterTheBox) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    boxes.StandOnScreen();
    ManualInputClock input;
    input.Calibrate(*w);
    QLineEdit& email = *w->EmailAddress().Widget();
    email.setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return email.hasFocus(); }, 2000));
    email.end(false);
    OrderServer server;
    ASSERT_EQ(server.Listen(ports.First(), OrderServer::ReplyAfterFrame("NAK")), ports.First());
    bool typedDuringTheExchange = false;
    QObject typing;
    QTimer::singleShot(0, &typing, [&] {
        typedDuringTheExchange = fw::HandlerRunning();
        for (char letter : {'a', 'b'}) PostLetter(*w, letter, input.now += 100);
    });
    boxes.Expect(FailureMessage(kCrLf));
    {
        FastTicks ticks([&] {
            return w->OrderSocket().IsConnected() && (!server.Settled(1) || !typedDuringTheExchange);
        });
        QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {}, CentreInWindow(w->Submit()));
    }
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    ASSERT_TRUE(typedDuringTheExchange);
    EXPECT_TRUE(boxes.AllShown());
    EXPECT_EQ(w->EmailAddress().Text(), QStringLiteral("ann@hollis.exampleab"));
}

// Watches the wait panel while the click runs.
class PanelWatch : public QObject {
public:
    // Only watches: the panel is not owned, and Qt drops the filter by itself when the watch is
    // destroyed. The server is kept by reference, so it has to outlive the watch.
    PanelWatch(fw::Canvas& panel, const OrderServer& server) : server_(server) { panel.installEventFilter(this); }
    bool paintedBeforeTheServer = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // A paint counts only inside the click's handler and before the server has a connection.
        // One that came later, during the exchange, would leave the flag false, and so would a
        // paint from before the click.
        if (event->type() == QEvent::Paint && fw::HandlerRunning() && server_.Connections().empty())
            paintedBeforeTheServer = true;
        // Passes the event on, so the panel is painted as usual.
        return false;
    }

private:
    const OrderServer& server_;
};

TEST_F(SubmitTest, TheWaitPanelIsOnScreenFromBeforeTheExchangeUntilItEnds) {
    ASSERT_TRUE(ProcessEventsUntil([&] { return w->windowHandle() && w->windowHandle()->isExposed(); }));
    OrderServer server;
    // The exchange goes on until the look during it has been taken.
    OrderServer::Answer ack = OrderServer::ReplyAfterFrame("ACK");
    ack.held = true;
    ASSERT_EQ(server.Listen(ports.First(), ack), ports.First());
    PanelWatch watch(w->SubmitPanel(), server);
    bool shownDuringTheExchange = false;
    QObject callbacks;
    QTimer::singleShot(0, &callbacks, [&] {
        shownDuringTheExchange = fw::HandlerRunning() && w->SubmitPanel().isVisible();
        server.Release();
    });
    boxes.Expect(SuccessMessage(kCrLf));
    ClickSubmitOnFastTicks(server);
    EXPECT_TRUE(watch.paintedBeforeTheServer) << "painted at once, before the connection";
    EXPECT_TRUE(shownDuringTheExchange);
    EXPECT_FALSE(w->SubmitPanel().Visible());
}

TEST_F(SubmitTest, AClosingAskedForDuringTheExchangeWaitsForTheClickToEnd) {
    OrderServer server;
    // The exchange goes on until the closing has been asked for.
    OrderServer::Answer ack = OrderServer::ReplyAfterFrame("ACK");
    ack.held = true;
    ASSERT_EQ(server.Listen(ports.First(), ack), ports.First());
    bool askedDuringTheClick = false;
    QObject callbacks;
    QTimer::singleShot(0, &callbacks, [&] {
        askedDuringTheClick = fw::HandlerRunning();
        Order().Close();
        server.Release();
    });
    boxes.Expect(SuccessMessage(kCrLf));
    ClickSubmitOnFastTicks(server);
    ASSERT_TRUE(askedDuringTheClick);
    EXPECT_FALSE(w->Closed()) << "no Close event inside the click";
    EXPECT_FALSE(QFile::exists(SavedDetailsPath()));

    // Then it closes, and saves the details with the order's delivery charge.
    ASSERT_TRUE(ProcessEventsUntil([&] { return QFile::exists(SavedDetailsPath()); }));
    EXPECT_TRUE(DecipheredLine(SavedDetailsPath()).endsWith("~ItemCharge~FREE~"));
    EXPECT_EQ(fw::ImplicitWindows::Get(QStringLiteral("Order.Order")), nullptr);
}

TEST(OrderNumberTest, DateTimeCardDigitsAndSevenRandomDigits) {
    struct Case {
        const char* name;
        QDateTime now;
        const char* card;
        const char* prefix;
    } const cases[] = {
        {"an afternoon in March", QDateTime(QDate(2011, 3, 5), QTime(14, 7, 9)), "4929123456781234",
         "KTE-050320111407091234"},
        {"just before midnight", QDateTime(QDate(2026, 12, 31), QTime(23, 59, 58)), "5500000000000004",
         "KTE-311220262359580004"},
        {"just after midnight", QDateTime(QDate(2027, 1, 1), QTime(0, 0, 1)), "5500000000009876",
         "KTE-010120270000019876"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FixedClock clock(c.now);
        std::set<QString> numbers;
        for (int i = 0; i < 200; ++i) {
            const QString number = Module1::OrderNumber(c.card);
            ASSERT_EQ(number.size(), 29);
            ASSERT_TRUE(number.startsWith(c.prefix)) << number.toStdString();
            ASSERT_TRUE(QRegularExpression("^[0-9]{7}$").match(number.mid(22)).hasMatch()) << number.toStdString();
            numbers.insert(number);
        }
        EXPECT_GE(numbers.size(), 195u) << "the random part tells attempts in one second apart";
    }
}

} // namespace
} // namespace ordersubmittest
