#pragma once
// Points the settings at a temporary Settings.ini holding the given values while it lives, and
// back at the bundle's file afterwards.

#include <QString>
#include <QTemporaryDir>

#include <initializer_list>
#include <utility>

class TempSettings {
public:
    TempSettings(std::initializer_list<std::pair<QString, QString>> values);
    ~TempSettings();
    TempSettings(const TempSettings&) = delete;
    TempSettings& operator=(const TempSettings&) = delete;

    QString Path() const;

private:
    QTemporaryDir folder_;
};
