#include "framework/ControlSupport.h"

#include <QFile>
#include <QFontDatabase>
#include <QWidget>

#include "framework/Application.h"

namespace fw {

namespace {

void InstallSubstitutions() {
    // A metric-compatible Tahoma ships with Debian's fonts-wine, outside fontconfig's paths.
    // Its bold face (tahomabd.ttf) draws no more ink than the plain one, only wider; without
    // it the font engine emboldens the plain face, which draws heavier in the same metrics.
    const QString tahoma = QStringLiteral("/usr/share/wine/fonts/tahoma.ttf");
    // An installed Tahoma is preferred; the file is loaded only where the family is unknown.
    if (!QFontDatabase::hasFamily(QStringLiteral("Tahoma")) && QFile::exists(tahoma))
        QFontDatabase::addApplicationFont(tahoma);
    // Qt turns to these names, in order, only when the family itself is missing.
    QFont::insertSubstitutions(QStringLiteral("Tahoma"),
                               {QStringLiteral("DejaVu Sans"), QStringLiteral("Verdana"),
                                QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    // Liberation Sans has Arial's metrics.
    QFont::insertSubstitutions(QStringLiteral("Arial"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                                QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Fixedsys"),
                               {QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Liberation Mono")});
}

} // namespace

QFont FontFor(const QString& family, double size, bool bold) {
    // The static's initialiser runs the installation once, on the first call. QFontDatabase needs
    // the application object, so no font may be asked for before that exists.
    static const bool substitutions = (InstallSubstitutions(), true);
    (void)substitutions;
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    if (!family.isEmpty() && family.compare(QStringLiteral("System"), Qt::CaseInsensitive) != 0) {
        font.setFamily(family);
        // The hint steers Qt to a typewriter face if neither the family nor its substitutes are
        // found.
        if (family.compare(QStringLiteral("Fixedsys"), Qt::CaseInsensitive) == 0)
            font.setStyleHint(QFont::TypeWriter);
    }
    // Qt rejects point sizes of zero or less, so such a size leaves the default.
    if (size > 0) font.setPointSizeF(size);
    font.setBold(bold);
    return font;
}

QFont FontDesign::Font() const {
    QFont font = FontFor(family, size, bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    return font;
}

// True tells the caller to set the rebuilt font on its widget; false lets it try the entry against
// its own keys.
bool FontDesign::Apply(const PropertyEntry& entry) {
    const QByteArray& k = entry.key;
    if (k == "TextFont") family = TextOf(entry);
    else if (k == "Bold") bold = BoolOf(entry);
    else if (k == "Italic") italic = BoolOf(entry);
    else if (k == "Underline") underline = BoolOf(entry);
    else return false;
    return true;
}

void RaiseEvent(const std::function<void()>& handler) {
    if (!handler) return;
    if (RaisedEventsRun()) handler();
    else RunHandler(handler);
}

void RaiseSignalledEvent(const std::function<void()>& handler) {
    if (!handler) return;
    if (!RaisedEventsRun()) {
        RunHandler(handler);
        return;
    }
    try {
        handler();
    } catch (...) {
        UnhandledException(std::current_exception());
    }
}

Qt::Alignment AlignmentFor(int code) {
    switch (code) {
    case 2: return Qt::AlignHCenter;
    case 3: return Qt::AlignRight;
    default: return Qt::AlignLeft;
    }
}

// Without a tab stop the widget still takes the focus by a click.
void SetTabStop(QWidget& widget, bool tabStop) { widget.setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus); }

void SetFocusRing(QWidget& widget, bool ring) { widget.setAttribute(Qt::WA_MacShowFocusRect, ring); }

} // namespace fw
