#pragma once
// An order form for a test: folders in temporary places, the pictures from the built bundle,
// Module1's tables allocated; the window is removed again after the test.

#include <QCoreApplication>
#include <QDir>
#include <QPoint>
#include <QString>
#include <gtest/gtest.h>
#include <ostream>

#include "bank/Module1.h"
#include "framework/Files.h"
#include "framework/Window.h"
#include "order/OrderWindow.h"
#include "support/TempFolders.h"

// Failure messages show texts and points as such.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QPoint& p, std::ostream* out) { *out << "(" << p.x() << ", " << p.y() << ")"; }

namespace order_tests {

inline QString BundleFolder() {
    return QDir(QCoreApplication::applicationDirPath() + "/../bundle").absolutePath();
}

// Drops the implicit order form, if there is one, and any window that a close left behind.
inline void RemoveOrderWindow() {
    delete fw::ImplicitWindows::Get(QStringLiteral("Order.Order"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class OrderTest : public ::testing::Test {
protected:
    void SetUp() override {
        RemoveOrderWindow();
        fw::SetExecutablePath(BundleFolder() + "/bin/OrvanelRelationshipTest");
        Module1::AllocateTables();
    }
    void TearDown() override {
        RemoveOrderWindow();
        fw::SetExecutablePath(QString());
    }

private:
    TempFolders folders_;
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
