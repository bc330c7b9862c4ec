// One customer's whole road through two runs of the program, by clicks and key presses: the
// test started, the info panel opened on a page with a book reference, the buy-now picture, page
// 1 typed in, the next button, the payment page, the submit button, the order at the server and
// the form hidden; the run ended, and the details back in the form at the next run.

#include <QComboBox>
#include <csignal>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>

#include "OrderFormFixture.h"
#include "app/App.h"
#include "framework/Application.h"
#include "framework/Text.h"
#include "questionnaire/TestWindow.h"
#include "support/OrderServer.h"
#include "support/DefaultEndSignals.h"

namespace ordersubmittest {
namespace {

QPoint Centre(const fw::RectControl& c) { return QPoint(c.Left() + c.Width() / 2, c.Top() + c.Height() / 2); }

// A click where the window shows the control, so that whatever lies on top takes it.
void ClickAt(fw::Window& w, const fw::RectControl& c) {
    QTest::mouseClick(w.windowHandle(), Qt::LeftButton, {}, Centre(c));
}

// Keys typed into a field that has the focus; the field left before loses it.
void Type(fw::TextField& field, const QString& keys) {
    field.SetFocus();
    QTest::keyClicks(field.Widget(), keys);
}
void Type(fw::ComboBox& combo, const QString& keys) {
    combo.Widget()->setFocus();
    QTest::keyClicks(combo.Widget(), keys);
}

// From the start page to the first page whose info reference names a page of the book,
// answering each page before it with its first option.
void ToAPageWithABookReference(TestWindow& t) {
    QTest::mouseClick(&t.Start_Button(), Qt::LeftButton);
    for (int guard = 0; guard < 20; ++guard) {
        const int page = fw::ToInt32(fw::Val(t.PageNum().Text()));
        const QString reference = Module1::Questions(page, Module1::InfoReference);
        if (!reference.isEmpty() && !reference.startsWith('*')) return;
        QTest::mouseClick(&t.OptionTick(0), Qt::LeftButton);
        QTest::mouseClick(&t.NextButton(), Qt::LeftButton);
    }
    FAIL() << "no page with a book reference";
}

class WholeRoadTest : public ::testing::Test {
protected:
    void SetUp() override { fw::SetExecutablePath(BundleExecutable()); }
    void TearDown() override { fw::SetExecutablePath(QString()); }

    // One run of the program: `road` runs once the questionnaire is on view and the framework
    // takes input again (the first activation's handler has returned);
    // the run ends when the road closes the last visible window, or at once when it failed.
    int Run(const std::function<void()>& road) {
        QObject callbacks; // no start after the run
        std::function<void()> start = [&] {
            if (fw::HandlerRunning()) return QTimer::singleShot(1, &callbacks, start);
            road();
            if (HasFailure()) QCoreApplication::exit(1);
        };
        return app::RunProgram([&] {
            app::MakeDefaultView();
            QTimer::singleShot(0, &callbacks, start);
        });
    }

    // Opens the info panel on a page with a book reference and clicks the buy-now picture in it.
    void BuyNow() {
        TestWindow& t = ::Test();
        ASSERT_NO_FATAL_FAILURE(ToAPageWithABookReference(t));
        QTest::mouseClick(&t.InfoButton(), Qt::LeftButton);
        ASSERT_TRUE(t.InfoPanel().Visible());
        EXPECT_TRUE(t.InfoText().Text().contains(QRegularExpression("on page [0-9]+\\.$")));
        boxes.Expect(QRegularExpression("^The Orvanel book will be available in the New Year."));
        QTest::mouseClick(&t.Image3(), Qt::LeftButton);
        ASSERT_TRUE(boxes.AllShown());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Order()));
    }

    // Page 1 as the customer types it: the paperback to the same address in the UK.
    static void TypePageOne(OrderWindow& f) {
        ClickAt(f, f.OrderCheck1());
        Type(f.NameTitle(), "Mrs");
        Type(f.FirstName(), "ann");
        Type(f.Surname(), "hollis");
        Type(f.HouseNumName(), "12");
        Type(f.StreetName(), "mill lane");
        Type(f.Town(), "kettlesby");
        Type(f.County(), "north yorkshire");
        Type(f.PostCode(), "yo62 4ht");
        Type(f.Country(), "United Kingdom");
        ClickAt(f, f.SameAddress());
    }
    static void TypePaymentPage(OrderWindow& f) {
        Type(f.CardType(), "Visa");
        Type(f.CardNumber(), "4929123456781234");
        Type(f.ExpiryDate(), "12/2026");
        Type(f.CVV(), "321");
        Type(f.EmailAddress(), "ann@hollis.example");
        ClickAt(f, f.Check1());
    }

    // Read between two runs, with the cipher's table of its own.
    QString SavedDetails() const {
        Module1::AllocateTables();
        const QString details = DecipheredLine(folders.DocumentsPath() + "/Order.dat");
        Module1::ReleaseTables();
        return details;
    }

    FixedClock clock{TestNow()};
    TempFolders folders;
    TempSettings settings{{QStringLiteral("OrderServerAddress"), QStringLiteral("127.0.0.1")}};
    OrderPorts ports;
    ScriptedMessageBoxes boxes;
};

TEST_F(WholeRoadTest, AnOrderPlacedThroughTheWindowsAndTheDetailsAtTheNextRun) {
    const QStringList details = {"Mrs",      "Ann",          "Hollis",         "12",
                                 "Mill Lane", "Kettlesby",   "North Yorkshire", "YO62 4HT",
                                 "United Kingdom", "12",     "Mill Lane",      "Kettlesby",
                                 "North Yorkshire", "YO62 4HT", "United Kingdom", "Visa",
                                 "4929123456781234", "12/2026", "ann@hollis.example"};
    OrderServer server;
    ASSERT_EQ(server.Listen(ports.First(), OrderServer::ReplyAfterFrame("ACK")), ports.First());

    const int first = Run([&] {
        ASSERT_NO_FATAL_FAILURE(BuyNow());
        OrderWindow& f = Order();
        TypePageOne(f);
        EXPECT_EQ(f.OrderTotal().Text(), QStringLiteral("Order total \u00A39.99"));

        ClickAt(f, f.ONextButton());
        ASSERT_FALSE(f.OrderPanel1().Visible()) << boxes.Shown().join(" | ").toStdString();
        TypePaymentPage(f);

        boxes.Expect(QRegularExpression("^Thank you for placing your order for Orvanel."));
        ClickAt(f, f.Submit());
        EXPECT_TRUE(boxes.AllShown());
        EXPECT_FALSE(f.Visible()) << "hidden after the order";

        ASSERT_TRUE(server.WaitUntilClosedByPeer(1));
        QStringList order = details;
        order.insert(18, "321");
        EXPECT_EQ(RecordOfFrame(server.Connections()[0].received), Record(order << "Pellory pb:9.99^" << "FREE"));

        // The questionnaire closed: the run ends with the order form hidden.
        ::Test().Close();
    });
    ASSERT_EQ(first, 0);
    EXPECT_TRUE(OwnerOnly(folders.DocumentsPath() + "/Order.dat"));

    // The unfinished test is offered for resuming at the start; it is started afresh instead.
    boxes.Expect(QRegularExpression("^Would you like to continue the test"), fw::kMsgBoxNo);
    const int second = Run([&] {
        ASSERT_TRUE(boxes.AllShown());
        ASSERT_NO_FATAL_FAILURE(BuyNow());
        OrderWindow& f = Order();
        EXPECT_EQ(SavedFieldsOf(f), details);
        EXPECT_TRUE(f.SameAddress().Value()) << "the billing address is the delivery address";
        EXPECT_EQ(f.CVV().Text(), QString());
        EXPECT_TRUE(f.OrderPanel1().Visible()) << "a new form, on page 1";
        ClickAt(f, f.Image1());
        ::Test().Close();
    });
    EXPECT_EQ(second, 0);
    EXPECT_TRUE(boxes.AllShown());
}

// The questionnaire closed while the form stays open; the order placed hides the form, the last
// window on view: the run ends, and the form's Close event keeps the details.
TEST_F(WholeRoadTest, TheRunEndsWhenTheOrderHidesTheLastWindowOnView) {
    OrderServer server;
    ASSERT_EQ(server.Listen(ports.First(), OrderServer::ReplyAfterFrame("ACK")), ports.First());
    QObject fallback;
    QTimer::singleShot(20000, &fallback, [] { QCoreApplication::exit(99); });
    const int status = Run([&] {
        ASSERT_NO_FATAL_FAILURE(BuyNow());
        ::Test().Close();
        OrderWindow& f = Order();
        ASSERT_TRUE(f.Visible()) << "the form stays when the questionnaire closes";
        TypePageOne(f);
        ClickAt(f, f.ONextButton());
        ASSERT_FALSE(f.OrderPanel1().Visible()) << boxes.Shown().join(" | ").toStdString();
        TypePaymentPage(f);
        boxes.Expect(QRegularExpression("^Thank you for placing your order for Orvanel."));
        ClickAt(f, f.Submit());
        EXPECT_TRUE(boxes.AllShown());
    });
    EXPECT_EQ(status, 0) << "the run ended by itself";
    EXPECT_TRUE(SavedDetails().startsWith("Mrs~Ann~Hollis~12~Mill Lane~Kettlesby~")) << SavedDetails().toStdString();
}

// SIGTERM (a logout, a shutdown) with the form open ends the run the orderly way: the form's
// Close event keeps what was typed.
TEST_F(WholeRoadTest, ASigtermWithTheFormOpenKeepsTheDetailsTyped) {
    const DefaultEndSignals endSignals;
    QObject fallback;
    QTimer::singleShot(20000, &fallback, [] { QCoreApplication::exit(99); });
    const int status = Run([&] {
        ASSERT_NO_FATAL_FAILURE(BuyNow());
        Type(Order().FirstName(), "ann");
        std::raise(SIGTERM);
    });
    EXPECT_EQ(status, 128 + SIGTERM);
    EXPECT_TRUE(SavedDetails().startsWith("~ann~")) << SavedDetails().toStdString();
}

} // namespace
} // namespace ordersubmittest
