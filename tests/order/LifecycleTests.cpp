// The order form's life: built and opened at its first use, the same window while it is open
// (shown or hidden), gone after a close by either road, and built anew at the next use.

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <functional>
#include <gtest/gtest.h>

#include "OrderFixture.h"
#include "framework/Text.h"
#include "support/ScrollView.h"

namespace order_tests {
namespace {

class OrderLifecycleTest : public OrderTest {
protected:
    static void Flush() {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(OrderLifecycleTest, FirstUseShowsTheFirstPageCentredOnTheScreen) {
    OrderWindow& w = Order();
    EXPECT_TRUE(w.Visible());
    EXPECT_EQ(w.Width(), 629) << "the Open event's width";
    EXPECT_EQ(w.Height(), 834);
    EXPECT_EQ(w.Title(), QStringLiteral("Order Form"));
    EXPECT_TRUE(w.OrderPanel1().isVisible());
    EXPECT_GE(w.OrderPanel2().Left(), w.Width()) << "the payment page lies beyond the shown width";
    EXPECT_GE(w.Submit().Left(), w.Width());

    // The test screen is 1280 by 800: the 834 pixels tall form shows in a view as high as the
    // screen that scrolls up and down, centred across.
    ASSERT_EQ(QGuiApplication::primaryScreen()->availableGeometry(), QRect(0, 0, 1280, 800));
    ASSERT_NE(ScrollView(w), nullptr);
    EXPECT_TRUE(ScrollView(w)->verticalScrollBar()->isVisible());
    EXPECT_FALSE(ScrollView(w)->horizontalScrollBar()->isVisible());
    EXPECT_EQ(ScrollView(w)->viewport()->width(), 629) << "the form's width shown whole";
    const QRect frame = w.frameGeometry();
    EXPECT_EQ(frame.topLeft(), QPoint(fw::ToInt32((1280.0 - frame.width()) / 2), 0));
    EXPECT_EQ(frame.height(), 800);
}

TEST_F(OrderLifecycleTest, TwoUsesGiveOneWindowAndOneOpenEvent) {
    OrderWindow& first = Order();
    // A second Open event would set the width back to 629.
    first.SetWidth(700);
    OrderWindow& second = Order();
    EXPECT_EQ(&second, &first);
    EXPECT_EQ(second.Width(), 700);
}

TEST_F(OrderLifecycleTest, HiddenWindowIsShownAgainAsItWas) {
    OrderWindow& w = Order();
    w.SetWidth(700);
    w.FirstName().SetText(QStringLiteral("Ann"));
    w.OrderPanel1().SetVisible(false);
    w.OrderPanel2().SetLeft(20);
    w.OrderPanel2().SetTop(188);
    w.Hide();
    ASSERT_FALSE(w.Visible());

    OrderWindow& again = Order();
    EXPECT_EQ(&again, &w) << "a hidden window is still the instance";
    again.Show();
    EXPECT_TRUE(again.Visible());
    EXPECT_EQ(again.Width(), 700) << "no second Open event";
    EXPECT_EQ(again.FirstName().Text(), QStringLiteral("Ann"));
    EXPECT_FALSE(again.OrderPanel1().Visible());
    EXPECT_EQ(QPoint(again.OrderPanel2().Left(), again.OrderPanel2().Top()), QPoint(20, 188));
}

TEST_F(OrderLifecycleTest, AfterACloseTheNextUseBuildsAFreshWindowOnPageOne) {
    struct Road {
        const char* name;
        std::function<void(OrderWindow&)> close;
    };
    const Road roads[] = {
        {"closed by the program", [](OrderWindow& w) { w.Close(); }},
        {"closed by its close box", [](OrderWindow& w) { w.close(); }},
        {"closed while hidden", [](OrderWindow& w) {
             w.Hide();
             w.Close();
         }},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        OrderWindow& old = Order();
        old.KindleEmail().SetText(QStringLiteral("ann@kindle.example"));
        old.OrderPanel1().SetVisible(false);
        old.OrderPanel2().SetLeft(20);
        old.Submit().SetLeft(500);
        QPointer<OrderWindow> gone(&old);

        road.close(old);
        EXPECT_TRUE(old.Closed());
        EXPECT_EQ(fw::ImplicitWindows::Get(QStringLiteral("Order.Order")), nullptr) << "the instance is forgotten";
        Flush();
        EXPECT_TRUE(gone.isNull()) << "the window and its controls are gone";

        OrderWindow& fresh = Order();
        EXPECT_TRUE(fresh.Visible());
        EXPECT_EQ(fresh.Width(), 629) << "its Open event ran";
        EXPECT_TRUE(fresh.OrderPanel1().Visible());
        EXPECT_EQ(QPoint(fresh.OrderPanel2().Left(), fresh.OrderPanel2().Top()), QPoint(639, 185));
        EXPECT_EQ(QPoint(fresh.Submit().Left(), fresh.Submit().Top()), QPoint(1119, 723));
        // The Kindle address is not among the saved details.
        EXPECT_EQ(fresh.KindleEmail().Text(), QString()) << "nothing of the old window is kept";
        RemoveOrderWindow();
    }
}

} // namespace
} // namespace order_tests
