#pragma once
// Helpers shared by the control kinds; not for use outside the framework.

#include <QColor>
#include <QFont>
#include <QObject>
#include <QString>
#include <functional>

#include "framework/PropertyRecord.h"

namespace fw {

inline QColor ToQColor(Color c) { return QColor(c.r, c.g, c.b); }

inline int IntOf(const PropertyEntry& e) { return std::get<int32_t>(e.value); }
inline bool BoolOf(const PropertyEntry& e) { return std::get<bool>(e.value); }
inline Color ColorOf(const PropertyEntry& e) { return std::get<Color>(e.value); }
inline const QString& TextOf(const PropertyEntry& e) { return std::get<QString>(e.value); }

// The font for a design's family name, size (0 for the default) and weight.
QFont FontFor(const QString& family, double size, bool bold);

// Runs `handler` once no other handler runs: an event that must not be lost waits its turn.
void RunWhenFree(QObject* context, std::function<void()> handler);

// A design alignment code as Qt's: 2 centre, 3 right, anything else left.
Qt::Alignment AlignmentFor(int code);

} // namespace fw
