#pragma once

#include <QSettings>
#include <QString>
#include <memory>

namespace tv {

// The per-user settings store: application "ZAV-QOR", section "Setting". Values are text.
class SettingsStore {
public:
    static QString get(const QString& key, const QString& defaultValue = {});
    // False when the store could not be written (a read-only or unreachable settings file).
    static bool save(const QString& key, const QString& value);
    // The same in another section of the store, for what the program keeps beside its settings.
    static QString getIn(const QString& section, const QString& key);
    static bool saveIn(const QString& section, const QString& key, const QString& value);
    static void remove(const QString& key);
    // False when the store could not be written.
    static bool removeIn(const QString& section, const QString& key);
    // The file the settings are kept in.
    static QString location();

    // Tests point the store at a file of their own; empty restores the user's store.
    static void useFile(const QString& iniFile);

private:
    static std::unique_ptr<QSettings> open(const QString& section = {});
};

} // namespace tv
