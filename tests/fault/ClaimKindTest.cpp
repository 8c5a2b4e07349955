#include "Claimant.h"
#include "ProgramFolder.h"

#include "core/DatabaseBuilder.h"
#include "core/DatabaseLock.h"

#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <sqlite3.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using faulttest::Claimant;

// Another process's own reads and writes while the claim is held.
QString writeThroughSqlite(const QString& file)
{
    sqlite3* db = nullptr;
    QString failure;
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK
        || sqlite3_busy_timeout(db, 5000) != SQLITE_OK
        || sqlite3_exec(db, "INSERT INTO claim_probe VALUES (2)", nullptr, nullptr, nullptr) != SQLITE_OK
        || sqlite3_exec(db, "SELECT count(*) FROM claim_probe", nullptr, nullptr, nullptr) != SQLITE_OK)
        failure = QString::fromUtf8(db ? sqlite3_errmsg(db) : "out of memory");
    sqlite3_close(db);
    return failure;
}

struct Kind {
    const char* name;
    const char* told;  // statfs's kind as the claim is told it, or "disk" for the real one
    const char* claim;
};
const Kind kKinds[] = {
    {"the real disk", "disk", "FileLock"},
    {"NFS", "6969", "LockFile"},
    {"SMB/CIFS", "FF534D42", "LockFile"},
    {"SMB2", "FE534D42", "LockFile"},
};

class ClaimKindTest : public ::testing::TestWithParam<Kind> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        database = QDir(dir.path()).filePath("Data/REZARA.db");
        tv::createDatabase(database, false);
    }
    QTemporaryDir dir;
    QString database;
};

// On a network drive the lock on the file reached no other machine (NFS) or was made mandatory
// and refused SQLite's own reads and writes (SMB/CIFS), and on NFS it was refused outright.
TEST_P(ClaimKindTest, ASecondCopyIsRefusedAndSqliteReadsAndWritesUnderTheClaim)
{
    const Kind& kind = GetParam();
    const QString told = QLatin1String(kind.told);
    const QString lockFile = database + ".lock";
    {
        Claimant first(database, told);
        ASSERT_EQ(first.line(), QStringLiteral("claimed %1 checked").arg(kind.claim));
        EXPECT_EQ(first.line(), QStringLiteral("wrote 1"));
        EXPECT_EQ(writeThroughSqlite(database), QString());
        QFile lock(lockFile);
        ASSERT_TRUE(lock.open(QIODevice::ReadOnly)) << "the holder is named beside the file";
        EXPECT_TRUE(lock.readAll().contains("process=" + QByteArray::number(first.pid()) + "\n"));
        if (told != QLatin1String("disk")) {
            // No lock on the file itself: a network drive would drop it or make it mandatory.
            const int fd = ::open(QFile::encodeName(database).constData(), O_RDONLY);
            EXPECT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
            ::close(fd);
        }
        Claimant second(database, told);
        EXPECT_EQ(second.line(), QStringLiteral("refused %1 %2").arg(QSysInfo::machineHostName()).arg(first.pid()));
        EXPECT_EQ(second.exitCode(), 1);
        first.end();
    }
    EXPECT_FALSE(QFileInfo::exists(lockFile)) << "a copy that ends normally leaves no lock file";
    {
        // A copy that crashed leaves its claim; the next takes it over and is told to check.
        Claimant crashed(database, told);
        ASSERT_EQ(crashed.line(), QStringLiteral("claimed %1 checked").arg(kind.claim));
        EXPECT_EQ(crashed.line(), QStringLiteral("wrote 3"));
        crashed.end(true);
        Claimant next(database, told);
        EXPECT_EQ(next.line(), QStringLiteral("claimed %1 unchecked").arg(kind.claim));
        EXPECT_EQ(next.line(), QStringLiteral("wrote 4"));
        next.end();
    }
}

// Two copies that find the same gone holder's claim: exactly one takes it over, each round.
TEST_P(ClaimKindTest, TwoCopiesRacingForAGoneHoldersClaimLetExactlyOneIn)
{
    const QString told = QLatin1String(GetParam().told);
    auto holder = std::make_unique<Claimant>(database, told);
    ASSERT_TRUE(holder->line().startsWith(QLatin1String("claimed ")));
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE(round);
        holder->end(true);
        Claimant a(database, told);
        Claimant b(database, told);
        const QString saidA = a.line();
        const QString saidB = b.line();
        const bool aIn = saidA.startsWith(QLatin1String("claimed "));
        const bool bIn = saidB.startsWith(QLatin1String("claimed "));
        ASSERT_NE(aIn, bIn) << saidA.toStdString() << " / " << saidB.toStdString();
        Claimant& in = aIn ? a : b;
        EXPECT_EQ((aIn ? saidB : saidA), QStringLiteral("refused %1 %2").arg(QSysInfo::machineHostName()).arg(in.pid()));
        // The one that got in becomes the next round's gone holder.
        holder = std::make_unique<Claimant>(database, told);
        EXPECT_TRUE(holder->line().startsWith(QLatin1String("refused "))) << "one holds it";
        holder.reset();
        in.line();  // "wrote"
        in.end(true);
        holder = std::make_unique<Claimant>(database, told);
        ASSERT_TRUE(holder->line().startsWith(QLatin1String("claimed ")));
    }
}

// The fault: a check on a file this program had open closed a descriptor of it, and with it every
// lock SQLite held on the file through its own: another program could then write into a
// transaction of this one.
TEST_P(ClaimKindTest, ChecksOnAFileThisProgramHasOpenLeaveSqlitesLocksInPlace)
{
    const Kind& kind = GetParam();
    if (QLatin1String(kind.told) != QLatin1String("disk")) {
        const qint64 told = QString::fromLatin1(kind.told).toLongLong(nullptr, 16);
        tv::DatabaseLock::setFileSystemKindProbe([told](const QString&) { return std::optional<qint64>(told); });
    }
    Claimant holder(database, QLatin1String(kind.told));
    ASSERT_EQ(holder.line(), QStringLiteral("claimed %1 checked").arg(kind.claim));
    ASSERT_EQ(holder.line(), QStringLiteral("wrote 1"));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(database).constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    const auto othersWrite = [&] {
        QProcess other;
        other.start(QStringLiteral("sqlite3"), {QStringLiteral("-cmd"), QStringLiteral(".timeout 0"), database,
                                                QStringLiteral("BEGIN IMMEDIATE; ROLLBACK;")});
        other.waitForFinished(30000);
        return other.exitCode() == 0;
    };
    EXPECT_FALSE(othersWrite()) << "this program's transaction holds the write lock";
    for (int round = 0; round < 2; ++round) {
        EXPECT_TRUE(tv::DatabaseLock::heldByAnother(database));
        std::optional<tv::DatabaseHolder> named;
        EXPECT_FALSE(tv::DatabaseLock::acquire(database, &named));
        EXPECT_TRUE(named);
        EXPECT_FALSE(othersWrite()) << "round " << round << ": the write lock was dropped";
    }
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    tv::DatabaseLock::setFileSystemKindProbe({});
}

INSTANTIATE_TEST_SUITE_P(FileSystems, ClaimKindTest, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<Kind>& info) {
                             QString name = QLatin1String(info.param.name);
                             name.remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")));
                             return name.toStdString();
                         });

// A lock file left behind because no full check passed named this process, which ran on and so
// kept every other copy out of a file it no longer held.
TEST(ClaimKind, ALockFileLeftForTheNextCheckKeepsNoOtherCopyOut)
{
    QTemporaryDir dir;
    const QString database = QDir(dir.path()).filePath("REZARA.db");
    tv::createDatabase(database, false);
    tv::DatabaseLock::setFileSystemKindProbe([](const QString&) { return std::optional<qint64>(0x6969); });
    QFile left(database + ".lock");
    ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    left.write("user=ann\nmachine=" + QSysInfo::machineHostName().toUtf8() + "\nprocess=99999999\nsince=2003-11-04T09:00:00Z\n");
    left.close();
    {
        std::optional<tv::DatabaseHolder> holder;
        const auto lock = tv::DatabaseLock::acquire(database, &holder);
        ASSERT_TRUE(lock);
        EXPECT_TRUE(lock->uncheckedSinceUncleanEnd());
    }
    tv::DatabaseLock::setFileSystemKindProbe({});
    EXPECT_TRUE(QFileInfo::exists(database + ".lock")) << "the mark of the check still to come stays";
    Claimant next(database, QStringLiteral("6969"));
    EXPECT_EQ(next.line(), QStringLiteral("claimed LockFile unchecked"));
}

TEST(ClaimKind, NetworkFileSystemsAreToldFromLocalOnes)
{
    struct Case {
        qint64 kind;
        bool network;
        bool machineWide;  // every open of a file on this machine meets the lock on it
    };
    // FUSE (sshfs) keeps the lock on the file, but each mount its own.
    const Case cases[] = {
        {0x6969, true, false},      {0x517B, true, false},      {0xFF534D42, true, false}, {0xFE534D42, true, false},
        {0x5346414F, true, false},  {0x73757245, true, false},  {0x00C36400, true, false}, {0x01021997, true, false},
        {0xEF53, false, true},      {0x01021994, false, true},  {0x9123683E, false, true}, {0x58465342, false, true},
        {0x794C7630, false, true},  {0x65735546, false, false},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        EXPECT_EQ(tv::DatabaseLock::isNetworkFileSystem(c.kind), c.network) << std::hex << c.kind;
        tv::DatabaseLock::setFileSystemKindProbe([&c](const QString&) { return std::optional<qint64>(c.kind); });
        EXPECT_EQ(tv::DatabaseLock::fileLockIsMachineWide(dir.path()), c.machineWide) << std::hex << c.kind;
        tv::DatabaseLock::setFileSystemKindProbe({});
    }
    // The test's own temporary folder lies on a local disk.
    EXPECT_TRUE(tv::DatabaseLock::keepsFileLock(dir.path()));
}

} // namespace
