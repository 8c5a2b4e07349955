#pragma once

#include <QString>

// Keeps passwords out of the settings in clear: in the system keyring when one answers on the
// running session bus, else sealed (libsodium secretbox) with a key held in a file beside the
// settings that only the user can read. Values are never logged.
class SecretStore {
public:
    // The stored secret, or the default when none was stored or it cannot be unsealed.
    static QString get(const QString& name, const QString& defaultValue = {});
    enum class Place { Keyring, Sealed };
    // Where the value went: the keyring, or sealed in the settings when no keyring answered.
    static Place set(const QString& name, const QString& value);
    static void remove(const QString& name);
    // The settings key a secret is stored under (tests look there for clear text).
    static QString settingKey(const QString& name);
    // The key file, beside the settings file.
    static QString keyFile();

    // The exchange-file password: shared by every installation that writes or reads exchange files.
    static QString exchangePassword();
};
