#include "framework/ControlSupport.h"

#include <QFile>
#include <QFontDatabase>
#include <QTimer>

#include "framework/Application.h"

namespace fw {

// "Tahoma" falls back to a close sans-serif where it is not installed; "System" is the
// platform's general font.
QFont FontFor(const QString& family, double size, bool bold) {
    static const bool substitutions = [] {
        // A metric-compatible Tahoma ships with Debian's fonts-wine, outside fontconfig's paths.
        if (!QFontDatabase::hasFamily(QStringLiteral("Tahoma")))
            for (const char* file : {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf"})
                if (QFile::exists(QString::fromLatin1(file))) QFontDatabase::addApplicationFont(QString::fromLatin1(file));
        QFont::insertSubstitutions(QStringLiteral("Tahoma"),
                                   {QStringLiteral("DejaVu Sans"), QStringLiteral("Verdana"),
                                    QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
        return true;
    }();
    (void)substitutions;
    QFont font;
    if (!family.isEmpty() && family.compare(QStringLiteral("System"), Qt::CaseInsensitive) != 0)
        font.setFamily(family);
    if (size > 0) font.setPointSizeF(size);
    font.setBold(bold);
    return font;
}

void RunWhenFree(QObject* context, std::function<void()> handler) {
    QTimer::singleShot(HandlerRunning() ? 10 : 0, context, [context, handler = std::move(handler)] {
        if (!RunHandler(handler)) RunWhenFree(context, handler);
    });
}

Qt::Alignment AlignmentFor(int code) {
    switch (code) {
    case 2: return Qt::AlignHCenter;
    case 3: return Qt::AlignRight;
    default: return Qt::AlignLeft;
    }
}

} // namespace fw
