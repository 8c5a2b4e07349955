#pragma once

#include <QSettings>
#include <QString>
#include <memory>

namespace tv {

// The per-user settings store: application "ZAV-QOR", section "Setting". Values are text.
class SettingsStore {
public:
    static QString get(const QString& key, const QString& defaultValue = {});
    static void save(const QString& key, const QString& value);
    static void remove(const QString& key);
    // The file the settings are kept in.
    static QString location();

    // Tests point the store at a file of their own; empty restores the user's store.
    static void useFile(const QString& iniFile);

private:
    static std::unique_ptr<QSettings> open();
};

} // namespace tv
