#pragma once
// The program's bundle as the build lays it out beside the tests, <build>/bundle/{bin,Resources},
// and the order form removed between tests.

#include <QCoreApplication>
#include <QDir>
#include <QString>

#include "framework/Window.h"

inline QString BundleFolder() { return QDir(QCoreApplication::applicationDirPath() + "/../bundle").absolutePath(); }

// The executable's place in the bundle: the pictures and the settings file are found from it.
inline QString BundleExecutable() { return BundleFolder() + "/bin/OrvanelRelationshipTest"; }

// Drops the implicit order form, if there is one, without its Close event, and any window
// that a close left behind.
inline void RemoveOrderWindow() {
    delete fw::ImplicitWindows::Get(QStringLiteral("Order.Order"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
