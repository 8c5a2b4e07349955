/*
 * Seals files in a temporary folder and opens them again, checks how costly a key derivation a
 * header may ask for, and checks what the settings file holds once secrets are stored. The first
 * two tests share the fixture's folder and reuse a few file names, so a leftover "opened" file is
 * removed wherever a later check depends on it not being there. The last one changes process-wide
 * environment variables and puts them back at its end.
 */
#include "exchange/ExchangeFile.h"
#include "exchange/SecretStore.h"

#include "core/SettingsStore.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// Truncate matters because names are reused: "flipped" is written five times for each size, and no
// bytes of an earlier round may remain behind the new ones.
void writeAll(const QString& path, const QByteArray& data)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(data);
}

class ExchangeFileTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

TEST_F(ExchangeFileTest, SealedFileOpensOnlyWithItsPasswordAndWhole)
{
    // Sizes around the 64 KiB chunk: empty, one short chunk, exactly one chunk, two chunks.
    for (int size : {0, 1000, 65536, 65536 * 2 + 7}) {
        SCOPED_TRACE(size);
        QByteArray plain(size, Qt::Uninitialized);
        for (int i = 0; i < size; ++i)
            plain[i] = char(i * 7);
        // The marker adds 19 bytes, so the lengths sealed are 19, 1019, 65555 and 131098, and it
        // gives the search of the sealed bytes a text to look for.
        plain.append("PLANTED-SECRET-TEXT");
        writeAll(path("plain"), plain);
        ExchangeFile::seal(path("plain"), path("sealed"), "WQX");
        const QByteArray sealed = readAll(path("sealed"));
        EXPECT_FALSE(sealed.contains("PLANTED-SECRET-TEXT"));
        // The length 8 is given because the eighth byte is a zero; taken as a plain C string the
        // prefix would end after seven characters.
        EXPECT_TRUE(sealed.startsWith(QByteArray("TVEXCHG\0", 8)));

        ExchangeFile::open(path("sealed"), path("opened"), "WQX");
        EXPECT_EQ(readAll(path("opened")), plain);
        QFile::remove(path("opened"));

        EXPECT_THROW(ExchangeFile::open(path("sealed"), path("opened"), "WQY"), std::runtime_error);
        for (qsizetype at : {qsizetype(12), qsizetype(30), qsizetype(50), sealed.size() / 2, sealed.size() - 1}) {
            // Each round starts from a fresh copy, so exactly one bit differs from the file that
            // opened above.
            QByteArray flipped = sealed;
            flipped[at] = char(flipped[at] ^ 0x01);
            writeAll(path("flipped"), flipped);
            EXPECT_THROW(ExchangeFile::open(path("flipped"), path("opened"), "WQX"), std::runtime_error) << at;
        }
        writeAll(path("cut"), sealed.left(sealed.size() - 1));
        EXPECT_THROW(ExchangeFile::open(path("cut"), path("opened"), "WQX"), std::runtime_error);
        writeAll(path("longer"), sealed + "x");
        EXPECT_THROW(ExchangeFile::open(path("longer"), path("opened"), "WQX"), std::runtime_error);
        EXPECT_FALSE(QFile::exists(path("opened"))) << "a refused file leaves nothing opened";
    }
}

TEST_F(ExchangeFileTest, HeaderAskingForAnUnboundedKeyDerivationIsRefused)
{
    // Files sealed with the right password but heavier derivation than our export writes (with
    // its margin): they would open, so only the bound refuses them, and it names the reason.
    writeAll(path("plain"), "rows");
    const ExchangeFile::KdfLimits bound = ExchangeFile::maxLimits();
    const ExchangeFile::KdfLimits ours = ExchangeFile::defaultLimits();
    EXPECT_GT(bound.opslimit, ours.opslimit);
    EXPECT_GT(bound.memlimit, ours.memlimit);
    EXPECT_LE(bound.memlimit, size_t(256) << 20);
    // Each refused case exceeds one limit and keeps the other small, so a check that looked at
    // just one of the two would let a case through.
    const struct {
        const char* name;
        ExchangeFile::KdfLimits limits;
        bool opens;
    } cases[] = {
        {"at the bound", {bound.opslimit, bound.memlimit / 8}, true},
        {"one pass more", {bound.opslimit + 1, 8192}, false},
        {"one KiB more", {1, bound.memlimit + 1024}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExchangeFile::seal(path("plain"), path("sealed"), "WQX", c.limits);
        // The case at the bound leaves an opened file behind, which would spoil the check after a
        // refusal.
        QFile::remove(path("opened"));
        if (c.opens) {
            EXPECT_NO_THROW(ExchangeFile::open(path("sealed"), path("opened"), "WQX"));
            continue;
        }
        try {
            ExchangeFile::open(path("sealed"), path("opened"), "WQX");
            ADD_FAILURE() << "opened";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("key derivation"), std::string::npos) << e.what();
        }
        EXPECT_FALSE(QFile::exists(path("opened")));
    }
    // A header asking for terabytes is refused by the same bound.
    ExchangeFile::seal(path("plain"), path("sealed"), "WQX");
    QByteArray sealed = readAll(path("sealed"));
    sealed[19 + 5] = char(0x7f);
    writeAll(path("greedy"), sealed);
    // The overwritten byte could also fail the open for another reason, so the message is checked
    // to show that the bound answered.
    try {
        ExchangeFile::open(path("greedy"), path("opened"), "WQX");
        ADD_FAILURE() << "opened";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("key derivation"), std::string::npos) << e.what();
    }
}

TEST_F(ExchangeFileTest, SecretsAreNeverInTheSettingsInClear)
{
    // Without a keyring that answers, the secrets are sealed in the settings: none on the session
    // bus, or a bus address where nothing listens (the keyring is asked and the seal takes over).
    const QByteArray savedBus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    const QByteArray savedOff = qgetenv("TV_NO_KEYRING");
    qunsetenv("TV_NO_KEYRING");
    const QString deadBus = "unix:path=" + path("no-bus");
    for (const QString& bus : {QString(), deadBus}) {
        SCOPED_TRACE(bus.toStdString());
        if (bus.isEmpty())
            qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        else
            qputenv("DBUS_SESSION_BUS_ADDRESS", bus.toUtf8());
        QFile::remove(path("settings.ini"));
        tv::SettingsStore::useFile(path("settings.ini"));
        EXPECT_EQ(SecretStore::exchangePassword(), "WQX") << "the built-in password is the default";
        SecretStore::set("ExchangePassword", "Quartz-Lantern-7");
        SecretStore::set("FTPPassword", "pass word");
        EXPECT_EQ(SecretStore::exchangePassword(), "Quartz-Lantern-7");
        EXPECT_EQ(SecretStore::get("FTPPassword"), "pass word");
        const QByteArray settings = readAll(tv::SettingsStore::location());
        // readAll gives an empty array for a file it can't open, and that would pass both searches
        // for clear text below.
        EXPECT_FALSE(settings.isEmpty());
        EXPECT_TRUE(settings.contains(SecretStore::settingKey("ExchangePassword").toUtf8())) << "sealed in the settings";
        EXPECT_FALSE(settings.contains("Quartz-Lantern-7"));
        EXPECT_FALSE(settings.contains("pass word"));
        // The mask keeps the read bits of the group and of others; zero means neither is set.
        EXPECT_EQ(QFile::permissions(SecretStore::keyFile()) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);
        // A sealed value under another key file does not open: the default comes back.
        QFile::remove(SecretStore::keyFile());
        EXPECT_EQ(SecretStore::exchangePassword(), "WQX");
        tv::SettingsStore::useFile({});
    }
    if (savedBus.isNull())
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    else
        qputenv("DBUS_SESSION_BUS_ADDRESS", savedBus);
    // The variable was unset at the start, so a null saved value needs nothing put back.
    if (!savedOff.isNull())
        qputenv("TV_NO_KEYRING", savedOff);
}

}  // namespace
