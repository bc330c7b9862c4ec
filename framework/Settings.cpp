/*
 * Looks up named settings in an INI file and falls back to built-in values. Each lookup works out
 * the path again, so a changed override takes effect at the next call.
 */
#include "framework/Settings.h"

#include <QSettings>

#include "framework/Files.h"

namespace fw {

namespace {

QString& SettingsFileOverride() {
    static QString path;
    return path;
}

// <bundle>/bin/<program> -> <bundle>/Resources/Settings.ini; empty when it cannot be had.
QString SettingsPath() {
    // An override is returned without an existence check; if its file is absent, no key is found
    // and built-in values result.
    if (!SettingsFileOverride().isEmpty()) return SettingsFileOverride();
    const auto program = ExecutableFile();
    const auto bin = program ? program->Parent() : nullptr;
    const auto bundle = bin ? bin->Parent() : nullptr;
    const auto resources = bundle ? bundle->Child(QStringLiteral("Resources")) : nullptr;
    const auto file = resources ? resources->Child(QStringLiteral("Settings.ini")) : nullptr;
    // An empty path makes Setting return the built-in value without opening QSettings.
    return file && file->Exists() ? file->Path() : QString();
}

} // namespace

QString Setting(const QString& key, const QString& builtIn) {
    const QString path = SettingsPath();
    if (path.isEmpty()) return builtIn;
    const QSettings settings(path, QSettings::IniFormat);
    const QVariant value = settings.value(key);
    // Only an absent key gives an invalid value; a key present with empty text returns that empty
    // text, not the built-in one.
    return value.isValid() ? value.toString() : builtIn;
}

namespace Settings {

QString OrderServerAddress() { return Setting(QStringLiteral("OrderServerAddress"), QStringLiteral("127.0.0.1")); }

QString ApprovedSenderDomain() {
    return Setting(QStringLiteral("ApprovedSenderDomain"), QStringLiteral("ebooks.quorrinpublishing.example"));
}

} // namespace Settings

void SetSettingsFile(const QString& path) { SettingsFileOverride() = path; }

} // namespace fw
