/*
 * Changes the offscreen platform's screen through the configuration functions that the platform
 * offers by name. The constructor reads the whole configuration, applies a copy with another first
 * screen and checks the result; the destructor applies the one it read. After either change the
 * queued window system events are delivered, so that Qt's screen objects follow at once.
 */
#include "support/MainScreen.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QScreen>
#include <gtest/gtest.h>
#include <qpa/qplatformnativeinterface.h>
#include <qpa/qwindowsysteminterface.h>

namespace {

// The offscreen platform's own configuration functions.
using GetConfiguration = QJsonObject (*)(QPlatformNativeInterface*);
using SetConfiguration = void (*)(const QJsonObject&, QPlatformNativeInterface*);

// `Function` must be the true type of what `name` stands for, since the cast checks nothing. A
// null result has already failed the test.
template <class Function>
Function PlatformFunction(const char* name) {
    QPlatformNativeInterface* platform = QGuiApplication::platformNativeInterface();
    void* function = platform ? platform->nativeResourceForIntegration(name) : nullptr;
    if (!function) ADD_FAILURE() << "the platform cannot be configured: " << name;
    return reinterpret_cast<Function>(function);
}

void Configure(const QJsonObject& configuration) {
    if (auto set = PlatformFunction<SetConfiguration>("setConfiguration")) {
        set(configuration, QGuiApplication::platformNativeInterface());
        DeliverWindowSystemEvents();
    }
}

} // namespace

MainScreenAt::MainScreenAt(QRect geometry) {
    auto get = PlatformFunction<GetConfiguration>("configuration");
    // `configured_` stays empty here, which tells the destructor that there is nothing to restore.
    if (!get) return;
    configured_ = get(QGuiApplication::platformNativeInterface());
    QJsonArray screens = configured_.value(QStringLiteral("screens")).toArray();
    QJsonObject main = screens.at(0).toObject();
    main[QStringLiteral("x")] = geometry.x();
    main[QStringLiteral("y")] = geometry.y();
    main[QStringLiteral("width")] = geometry.width();
    main[QStringLiteral("height")] = geometry.height();
    // `main` and `screens` are copies of JSON values, so each has to be put back into its
    // container; `configured_` itself stays as it was read.
    screens[0] = main;
    QJsonObject moved = configured_;
    moved[QStringLiteral("screens")] = screens;
    Configure(moved);
    EXPECT_EQ(QGuiApplication::primaryScreen()->geometry(), geometry) << "the main screen moved";
}

MainScreenAt::~MainScreenAt() {
    if (!configured_.isEmpty()) Configure(configured_);
}

void DeliverWindowSystemEvents() {
    QWindowSystemInterface::flushWindowSystemEvents(QEventLoop::ExcludeUserInputEvents);
}
