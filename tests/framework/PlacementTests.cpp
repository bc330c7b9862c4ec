// Where a window first appears: centred on the screen's available area, its title bar never
// above the top of it, unless the program placed the window itself before showing it.

#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

#include "framework/Application.h"
#include "framework/PropertyRecord.h"
#include "framework/Window.h"

inline void PrintTo(const QPoint& p, std::ostream* out) { *out << "(" << p.x() << ", " << p.y() << ")"; }

using fw::RecordBuilder;
using fw::RecordClass;

namespace {

class PlacedWindow : public fw::Window {
public:
    PlacedWindow(int width, int height, int placement, QPoint openPlace)
        : width_(width), height_(height), placement_(placement), openPlace_(openPlace) {}

protected:
    void Layout() override {
        ApplyWindowRecord(RecordBuilder(RecordClass::Window)
                              .Set("Placement", placement_).Set("Width", width_).Set("Height", height_)
                              .Set("Title", "Placed").Set("Visible", true).Set("Resizeable", false).Build());
    }
    void Event_Open() override {
        if (openPlace_.x() >= 0) SetLeft(openPlace_.x());
        if (openPlace_.y() >= 0) SetTop(openPlace_.y());
    }

private:
    int width_, height_, placement_;
    QPoint openPlace_;
};

TEST(WindowPlacement, FirstShowingCentresOnTheAvailableArea) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_EQ(screen, QRect(0, 0, 1280, 800)) << "the test platform's screen";
    constexpr QPoint kNotSet(-1, -1);
    struct Case {
        const char* name;
        fw::ScreenSize screenSize; // Width 0: the platform's screen
        int width, height;
        QPoint openPlace; // what Open sets, -1 for nothing
        QPoint expected;
    };
    const Case cases[] = {
        {"centred", {}, 400, 300, kNotSet, QPoint(440, 250)},
        {"an odd difference rounds half away from zero", {}, 629, 301, kNotSet, QPoint(326, 250)},
        {"taller than the area: the top stays at the area's top", {}, 629, 834, kNotSet, QPoint(326, 0)},
        {"on a smaller screen", {1024, 600}, 400, 300, kNotSet, QPoint(312, 150)},
        {"a small screen under a tall window", {800, 480}, 629, 834, kNotSet, QPoint(86, 0)},
        {"wider than the screen: centred, both sides cut", {800, 480}, 1000, 300, kNotSet, QPoint(-100, 90)},
        {"the program set Left and Top in Open", {}, 400, 300, QPoint(7, 9), QPoint(7, 9)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fw::SetScreenSize(c.screenSize);
        auto window = std::make_unique<PlacedWindow>(c.width, c.height, 0, c.openPlace);
        window->Build();
        ASSERT_TRUE(window->Visible());
        EXPECT_EQ(window->frameGeometry().topLeft(), c.expected);
        EXPECT_EQ(QPoint(window->Left(), window->Top()), c.expected) << "no frame on the test platform";
        fw::SetScreenSize({});
    }
}

TEST(WindowPlacement, OnlyTheFirstShowingPlaces) {
    auto window = std::make_unique<PlacedWindow>(400, 300, 0, QPoint(-1, -1));
    window->Build();
    ASSERT_EQ(QPoint(window->Left(), window->Top()), QPoint(440, 250));
    window->Hide();
    window->SetLeft(20);
    window->SetTop(30);
    window->Show();
    EXPECT_EQ(QPoint(window->Left(), window->Top()), QPoint(20, 30)) << "shown again where it was put";
}

} // namespace
