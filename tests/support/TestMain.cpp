#include <QApplication>
#include <QInputEvent>
#include <QTest>
#include <gtest/gtest.h>

#include "framework/InputGuard.h"
#include "support/DisplayEnvironment.h"

namespace {

// QTest stamps its mouse events with a counter of its own that runs ahead of the clock and
// then stands still, not with a time. Such an event is taken as made when it is sent, as one
// from a window system would be; events that a test stamps itself keep their time.
class QTestMouseTimes final : public QObject {
protected:
    bool eventFilter(QObject*, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
            type == QEvent::MouseButtonDblClick || type == QEvent::MouseMove) {
            auto* input = static_cast<QInputEvent*>(event);
            if (input->timestamp() != 0 && input->timestamp() <= quint64(QTest::lastMouseTimestamp))
                input->setTimestamp(0);
        }
        return false;
    }
};

} // namespace

int main(int argc, char** argv) {
    // Offscreen windows without frames, so a window stands exactly where the program puts it.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" ORT_OFFSCREEN_CONFIG);
    // At the configuration's scale and DPI, whatever the environment says.
    ClearDisplayEnvironment();
    QApplication app(argc, argv);
    // The filter installed last sees an event first: QTest's stamps are cleared before the
    // program's guard judges them.
    fw::InstallInputGuard();
    QTestMouseTimes qtestMouseTimes;
    app.installEventFilter(&qtestMouseTimes);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
