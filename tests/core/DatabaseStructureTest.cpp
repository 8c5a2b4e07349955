// The backup's check catches the damage a walk of the file's structure can see, in a file whose
// schema order hides the free-page list from SQLite's quick check.
#include "core/DatabaseBackup.h"
#include "core/DatabaseBuilder.h"
#include "core/DatabaseCheck.h"
#include "core/DatabaseStructure.h"
#include "core/SettingsStore.h"
#include "platform/Connection.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace {

const QDateTime kNow(QDate(2026, 12, 28), QTime(10, 42));

quint32 read32(QFile& file, qint64 at)
{
    file.seek(at);
    const QByteArray b = file.read(4);
    return (quint32(quint8(b[0])) << 24) | (quint32(quint8(b[1])) << 16) | (quint32(quint8(b[2])) << 8) | quint8(b[3]);
}

void write32(QFile& file, qint64 at, quint32 value)
{
    file.seek(at);
    const char bytes[4] = {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
    file.write(bytes, 4);
}

void writeByte(QFile& file, qint64 at, char value)
{
    file.seek(at);
    file.write(&value, 1);
}

struct Layout {
    qint64 pageSize = 0;
    quint32 pages = 0;
    quint32 firstTrunk = 0;
    quint32 leafPage = 0;  // a table leaf page in the middle of the file
};

Layout layoutOf(QFile& file)
{
    Layout l;
    file.seek(16);
    const QByteArray size = file.read(2);
    l.pageSize = (qint64(quint8(size[0])) << 8) | quint8(size[1]);
    l.pages = read32(file, 28);
    l.firstTrunk = read32(file, 32);
    for (quint32 page = l.pages / 2; page > 1 && !l.leafPage; --page) {
        file.seek((page - 1) * l.pageSize);
        if (file.read(1) == QByteArray(1, '\x0d'))
            l.leafPage = page;
    }
    return l;
}

struct DamageCase {
    const char* name;
    std::function<void(QFile& file, const Layout& l)> damage;
    bool structural;  // false: no check of the structure can see it; named, not asserted
};

class DatabaseStructureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        tv::SettingsStore::useFile(QDir(dir.path()).filePath("settings.ini"));
        tv::setBackupClock([this] { return clock; });
        // Free pages, and a view written last to the schema: SQLite then begins its check with the
        // view and leaves the free-page list and the pages no table uses unread.
        good = QDir(dir.path()).filePath("good.db");
        tv::Connection c(good);
        c.open(true);
        c.execute("PRAGMA page_size = 1024");
        c.execute("CREATE TABLE amounts (id INTEGER PRIMARY KEY, figure TEXT)");
        tv::Transaction tx(c);
        for (int i = 0; i < 600; ++i)
            c.execute("INSERT INTO amounts (figure) VALUES (?)", {QStringLiteral("%1").arg(i * 1000.25, 200)});
        tx.commit();
        c.execute("DELETE FROM amounts WHERE id > 150");
        c.execute("CREATE VIEW amounts_shown AS SELECT figure FROM amounts");
    }
    void TearDown() override
    {
        tv::setBackupClock({});
        tv::SettingsStore::useFile({});
    }

    // A copy of the good file at `path`, damaged as the case says.
    void damagedCopy(const DamageCase& c, const QString& path)
    {
        QFile::remove(path);
        ASSERT_TRUE(QFile::copy(good, path));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        const Layout l = layoutOf(file);
        ASSERT_GT(l.firstTrunk, 0u);
        ASSERT_GT(l.leafPage, 1u);
        c.damage(file, l);
    }

    QTemporaryDir dir;
    QString good;
    QDateTime clock = kNow;
};

TEST_F(DatabaseStructureTest, EveryKindOfDamageTheWalkCanSeeIsRefusedAsABackupAndSkippedByTheOffer)
{
    const DamageCase cases[] = {
        {"a page size SQLite never writes", [](QFile& f, const Layout&) { writeByte(f, 16, 3); writeByte(f, 17, 0); }, true},
        {"an unknown file format version", [](QFile& f, const Layout&) { writeByte(f, 18, 7); }, true},
        {"a payload fraction", [](QFile& f, const Layout&) { writeByte(f, 21, 65); }, true},
        {"a page count beyond the file", [](QFile& f, const Layout& l) { write32(f, 28, l.pages + 3); }, true},
        {"the file cut by a page", [](QFile& f, const Layout& l) { f.resize((l.pages - 1) * l.pageSize); }, true},
        {"a zeroed page",
         [](QFile& f, const Layout& l) {
             f.seek((l.leafPage - 1) * l.pageSize);
             f.write(QByteArray(int(l.pageSize), '\0'));
         },
         true},
        {"a cell pointer out of its page", [](QFile& f, const Layout& l) { write32(f, (l.leafPage - 1) * l.pageSize + 8, 0xFFF0FFF0); },
         true},
        {"the free-page list leading out of the file", [](QFile& f, const Layout& l) { write32(f, 32, l.pages + 5); }, true},
        {"the free-page list's count", [](QFile& f, const Layout&) { write32(f, 36, read32(f, 36) + 1); }, true},
        {"a free-page trunk naming more pages than it holds",
         [](QFile& f, const Layout& l) { write32(f, (l.firstTrunk - 1) * l.pageSize + 4, 5000); }, true},
        {"a free page beyond the file",
         [](QFile& f, const Layout& l) { write32(f, (l.firstTrunk - 1) * l.pageSize + 8, l.pages + 9); }, true},
        // A figure changed inside a row is a well-formed row: no check of the structure sees it.
        {"a changed figure",
         [](QFile& f, const Layout& l) {
             f.seek(l.leafPage * l.pageSize - 40);
             f.write("9");
         },
         false},
    };
    ASSERT_EQ(tv::backupCheckFault(good), QString());
    // The schema order hides the free-page list from the quick check: the walk is what sees it.
    {
        const QString hidden = QDir(dir.path()).filePath("hidden.db");
        damagedCopy(cases[8], hidden);
        EXPECT_EQ(tvtest::sqliteQuickCheck(hidden), QString()) << "the quick check saw the free-page count";
        EXPECT_NE(tv::structureFault(hidden), QString());
    }
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString work = QDir(dir.path()).filePath(QStringLiteral("work %1").arg(c.name));
        QDir(work).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(work));
        const QString database = QDir(work).filePath("REZARA.db");
        damagedCopy(c, database);
        if (!c.structural)
            continue;
        EXPECT_NE(tv::backupCheckFault(database), QString());
        // Refused as a backup: the copy of such a file fails its check, and nothing is kept.
        const tv::BackupResult refused = tv::makeBackup(database, "before exit");
        EXPECT_FALSE(refused.made);
        EXPECT_TRUE(tv::listBackups(database).isEmpty());

        // Skipped by the offer: a good backup made before it is the one offered.
        ASSERT_TRUE(QFile::copy(good, QDir(work).filePath("good.db")));
        clock = kNow;
        const tv::BackupResult older = tv::makeBackup(QDir(work).filePath("good.db"), "before exit");
        ASSERT_TRUE(older.made) << older.reason.toStdString();
        const QString backups = tv::backupFolderOf(database);
        ASSERT_TRUE(QFile::copy(older.path, QDir(backups).filePath("REZARA 2026-12-28 09-00 before exit.db")));
        damagedCopy(c, QDir(backups).filePath("REZARA 2026-12-28 10-00 before exit.db"));
        const std::optional<tv::BackupEntry> offered = tv::newestGoodBackup(database);
        ASSERT_TRUE(offered.has_value());
        EXPECT_EQ(QFileInfo(offered->path).fileName(), "REZARA 2026-12-28 09-00 before exit.db");
    }
}

TEST_F(DatabaseStructureTest, TheWalkPassesTheProgramsOwnDatabases)
{
    const QString built = QDir(dir.path()).filePath("REZARA.db");
    tv::createDatabase(built, true);
    EXPECT_EQ(tv::structureFault(built), QString());
    EXPECT_EQ(tv::structureFault(good), QString());
}

} // namespace
