/*
 * Keeps named secrets in one of two places: the keyring, when the build includes it and it
 * answers, or the settings, sealed with the key from the key file. Reading and writing both try
 * the keyring first and fall back to the sealed form. The key file is made when sealing or
 * unsealing first needs it; if that fails, get and set throw std::runtime_error.
 */
#include "SecretStore.h"

#include "core/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <sodium.h>
#include <stdexcept>

#ifdef TV_HAVE_KEYCHAIN
#include "core/WaitScope.h"
#include "exchange/KeyringModule.h"
#include "platform/ProgramModule.h"

#include <QCoreApplication>

#include <optional>
#endif

namespace {

#ifdef TV_HAVE_KEYCHAIN
const QString kService = QStringLiteral("Tallyvane");

// Only a session bus that is already running is asked, so no keyring is started or unlocked on
// the user's behalf; one that does not answer in time counts as none. The keyring library is
// loaded only then, from the keyring module beside the program; without that module, none answers.
const tv::keyring::Functions* keyring()
{
    // An application object is required because the keyring answers through the event loop; a
    // non-empty TV_NO_KEYRING turns the keyring off.
    if (QCoreApplication::instance() == nullptr || qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")
        || !qEnvironmentVariableIsEmpty("TV_NO_KEYRING"))
        return nullptr;
    static tv::ProgramModule module(tv::keyring::kModuleName);
    const auto entry = reinterpret_cast<tv::keyring::Entry>(module.resolve(tv::keyring::kEntry));
    return entry ? entry(tv::keyring::kInterfaceVersion) : nullptr;
}

// The keyring answers through the event loop, for up to a few seconds: a wait like any other,
// so the windows hold what is typed and refuse presses meanwhile.
std::optional<QString> keyringRead(const QString& name)
{
    QString value;
    const tv::keyring::Functions* functions = keyring();
    if (!functions)
        return std::nullopt;
    tv::WaitScope waiting;
    if (functions->read(kService, name, &value))
        return value;
    // An empty optional sends get on to the sealed copy, whereas an empty string is a secret that
    // was found and is returned as it is.
    return std::nullopt;
}

bool keyringWrite(const QString& name, const QString& value)
{
    const tv::keyring::Functions* functions = keyring();
    if (!functions)
        return false;
    tv::WaitScope waiting;
    return functions->write(kService, name, value);
}

void keyringRemove(const QString& name)
{
    if (const tv::keyring::Functions* functions = keyring()) {
        tv::WaitScope waiting;
        functions->remove(kService, name);
    }
}
#endif

// Returns the key in the file, or stores a new one when the file cannot be opened or does not hold
// exactly crypto_secretbox_KEYBYTES bytes. A new key cannot open values sealed under an earlier
// one, so get gives its default for them.
QByteArray loadOrCreateKey()
{
    if (sodium_init() < 0)
        throw std::runtime_error("The cryptography library could not be started");
    const QString path = SecretStore::keyFile();
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray key = file.readAll();
        if (key.size() == crypto_secretbox_KEYBYTES)
            return key;
    }
    QByteArray key(crypto_secretbox_KEYBYTES, Qt::Uninitialized);
    crypto_secretbox_keygen(reinterpret_cast<unsigned char*>(key.data()));
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        throw std::runtime_error("The key file could not be written");
    // Set before the key is written, so that its bytes do not land in a file with wider
    // permissions.
    out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    out.write(key);
    // QSaveFile remembers a failed write and then refuses to commit, so this check covers the
    // write above as well.
    if (!out.commit())
        throw std::runtime_error("The key file could not be written");
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return key;
}

}  // namespace

QString SecretStore::keyFile()
{
    const QFileInfo settings(tv::SettingsStore::location());
    return settings.absoluteDir().filePath(settings.completeBaseName() + QStringLiteral(".key"));
}

QString SecretStore::settingKey(const QString& name)
{
    return QStringLiteral("Sealed_") + name;
}

QString SecretStore::get(const QString& name, const QString& defaultValue)
{
#ifdef TV_HAVE_KEYCHAIN
    if (const std::optional<QString> kept = keyringRead(name))
        return *kept;
#endif
    const QByteArray sealed = QByteArray::fromBase64(tv::SettingsStore::get(settingKey(name)).toLatin1());
    // The sealed bytes are the nonce (24), then the MAC (16) and the ciphertext. An absent setting
    // decodes to nothing and ends here, before a key file would be created; a sealed empty secret
    // has exactly 40 bytes and passes.
    if (sealed.size() < int(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES))
        return defaultValue;
    const QByteArray key = loadOrCreateKey();
    QByteArray plain(sealed.size() - crypto_secretbox_NONCEBYTES - crypto_secretbox_MACBYTES, Qt::Uninitialized);
    const auto* nonce = reinterpret_cast<const unsigned char*>(sealed.constData());
    // Fails when the MAC does not match, because of another key or altered bytes. For a 5-byte
    // secret, 45 bytes are stored, 21 go in after the nonce and 5 come out.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()),
                                   nonce + crypto_secretbox_NONCEBYTES,
                                   sealed.size() - crypto_secretbox_NONCEBYTES, nonce,
                                   reinterpret_cast<const unsigned char*>(key.constData()))
        != 0)
        return defaultValue;
    const QString value = QString::fromUtf8(plain);
    sodium_memzero(plain.data(), plain.size());
    return value;
}

SecretStore::Place SecretStore::set(const QString& name, const QString& value)
{
#ifdef TV_HAVE_KEYCHAIN
    if (keyringWrite(name, value)) {
        // Without this, get could return the older sealed value whenever the keyring does not
        // answer.
        tv::SettingsStore::remove(settingKey(name));
        return Place::Keyring;
    }
#endif
    const QByteArray key = loadOrCreateKey();
    QByteArray plain = value.toUtf8();
    QByteArray sealed(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size(), Qt::Uninitialized);
    auto* nonce = reinterpret_cast<unsigned char*>(sealed.data());
    // One key seals every secret, so each sealing needs a fresh nonce; it is stored in front
    // because unsealing needs the same one.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(plain.constData()),
                          plain.size(), nonce, reinterpret_cast<const unsigned char*>(key.constData()));
    sodium_memzero(plain.data(), plain.size());
    tv::SettingsStore::save(settingKey(name), QString::fromLatin1(sealed.toBase64()));
    return Place::Sealed;
}

void SecretStore::remove(const QString& name)
{
#ifdef TV_HAVE_KEYCHAIN
    // Both places are cleared, since the value may be in either, depending on whether the keyring
    // answered when it was set.
    keyringRemove(name);
#endif
    tv::SettingsStore::remove(settingKey(name));
}

QString SecretStore::exchangePassword()
{
    return get(QStringLiteral("ExchangePassword"), QStringLiteral("WQX"));
}
