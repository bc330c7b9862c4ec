/*
 * Writes the given pairs to an INI file, then hands its path to the framework.
 */
#include "support/TempSettings.h"

#include <QSettings>
#include <gtest/gtest.h>

#include "framework/Settings.h"

TempSettings::TempSettings(std::initializer_list<std::pair<QString, QString>> values) {
    EXPECT_TRUE(folder_.isValid()) << "no temporary folder could be made";
    QSettings file(Path(), QSettings::IniFormat);
    for (const auto& [key, value] : values) file.setValue(key, value);
    // Forces the pending values to disk before the framework gets the path, and lets status()
    // report a failed write.
    file.sync();
    EXPECT_EQ(file.status(), QSettings::NoError);
    fw::SetSettingsFile(Path());
}

TempSettings::~TempSettings() { fw::SetSettingsFile(QString()); }

QString TempSettings::Path() const { return folder_.filePath(QStringLiteral("Settings.ini")); }
