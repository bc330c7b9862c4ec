#pragma once
// Helpers shared by the control kinds; not for use outside the framework.

#include <QColor>
#include <QFont>
#include <QObject>
#include <QString>
#include <functional>

#include "framework/PropertyRecord.h"

class QWidget;

namespace fw {

inline QColor ToQColor(Color c) { return QColor(c.r, c.g, c.b); }

inline int IntOf(const PropertyEntry& e) { return std::get<int32_t>(e.value); }
inline bool BoolOf(const PropertyEntry& e) { return std::get<bool>(e.value); }
inline Color ColorOf(const PropertyEntry& e) { return std::get<Color>(e.value); }
inline const QString& TextOf(const PropertyEntry& e) { return std::get<QString>(e.value); }

// The font for a design's family name, size in points (0 for the toolkit's default size in
// that font) and weight. "Tahoma" and "Arial" map to installed fonts of the same metrics where
// there are some, "Fixedsys" to a monospaced font; "System" (or no name) is the platform's
// general font.
QFont FontFor(const QString& family, double size, bool bold);

// A control's font as its design gives it.
struct FontDesign {
    QString family;
    double size = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;

    QFont Font() const;
    // Takes TextFont, Bold, Italic and Underline; false for any other key.
    bool Apply(const PropertyEntry& entry);
};

// An event that the program's own call raises: inside a running handler it is part of that
// handler and runs at once, its exceptions going to the caller; outside any handler it runs as
// a handler of its own. Neither runs while the typed input is handed over at the run's end.
void RaiseEvent(const std::function<void()>& handler);
// An event raised from a Qt signal: from the user's input it runs as a handler of its own;
// inside a running handler (the program made the change) at once, with an exception handed to
// the unhandled-exception routine rather than thrown through Qt.
void RaiseSignalledEvent(const std::function<void()>& handler);

// A design alignment code as Qt's: 2 centre, 3 right, anything else left.
Qt::Alignment AlignmentFor(int code);

// The focus a design gives: none, by click only, or by click and the Tab key.
void SetTabStop(QWidget& widget, bool tabStop);
// UseFocusRing: whether the focused control shows the platform's focus frame.
void SetFocusRing(QWidget& widget, bool ring);

} // namespace fw
