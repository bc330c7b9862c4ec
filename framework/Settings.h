#pragma once
// The program's settings, read from Resources/Settings.ini in the bundle at each use. A missing
// file or key gives the built-in value, which equals the shipped one.

#include <QString>

namespace fw {

// The value of `key`, or `builtIn` when the file or the key is missing.
QString Setting(const QString& key, const QString& builtIn);

namespace Settings {
// The order server's network address.
QString OrderServerAddress();
// The mail domain the e-books are sent from, as the e-book help names it after an at sign.
QString ApprovedSenderDomain();
} // namespace Settings

// Seam for tests: read the settings from the file at `path` (empty restores the bundle's file).
void SetSettingsFile(const QString& path);

} // namespace fw
