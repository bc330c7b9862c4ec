#pragma once
// An order form for a test: folders in temporary places, the pictures from the built bundle,
// Module1's tables allocated, message boxes scripted (an unexpected one fails the test); the
// window is removed again after the test. OpenOrderTest also opens the form and shows it.

#include <QCoreApplication>
#include <QPoint>
#include <QString>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>
#include <ostream>

#include "bank/Module1.h"
#include "framework/Application.h"
#include "framework/Files.h"
#include "framework/Window.h"
#include "order/OrderWindow.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/Bundle.h"
#include "support/TempFolders.h"

// Failure messages show texts and points as such.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QPoint& p, std::ostream* out) { *out << "(" << p.x() << ", " << p.y() << ")"; }

namespace order_tests {

class OrderTest : public ::testing::Test {
protected:
    void SetUp() override {
        RemoveOrderWindow();
        fw::SetExecutablePath(BundleExecutable());
        Module1::AllocateTables();
        // As the questionnaire leaves it when it first comes into view.
        Module1::Platform = fw::PlatformName();
    }
    void TearDown() override {
        RemoveOrderWindow();
        fw::SetExecutablePath(QString());
        Module1::Platform.clear();
    }

    ScriptedMessageBoxes boxes;

private:
    TempFolders folders_;
};

// The form opened through its accessor, as the buy-now click opens it, and on view.
class OpenOrderTest : public OrderTest {
protected:
    void SetUp() override {
        OrderTest::SetUp();
        Open();
    }

    // Opens the form anew: the old window, if any, is dropped without its Close event.
    void Open() {
        RemoveOrderWindow();
        w = &Order();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    }

    // A left click at the middle of a control, through the window system.
    void Click(const fw::RectControl& control) {
        const QPoint centre(control.Left() + control.Width() / 2, control.Top() + control.Height() / 2);
        QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {}, centre);
    }

    OrderWindow* w = nullptr;
};

// The window built from its design without its Open event, and not shown.
class DesignOnlyWindow : public OrderWindow {
public:
    void BuildDesign() {
        Layout();
        CreateControls();
    }
};

} // namespace order_tests
